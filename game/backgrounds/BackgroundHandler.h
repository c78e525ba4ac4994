#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "game/backgrounds/BackgroundLooks.h"
#include "game/backgrounds/BackgroundVariantKind.h"
#include "game/backgrounds/MaterialColorSetter.h"
#include "game/core/DayState.h"
#include "game/core/TimeArrayData.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace PTQ {

class DynamicBackgroundController;
class GameController;

// The living scene behind every page of "Game": the chapter's background over a sky, a sun and
// stars, all coloured by a day cycle that starts at the device's time of day. Keeps one
// instance per chapter, slides the whole background down and up to change it, and lets the
// chapter unlock pan it. One per scene, reached through Instance.
class BackgroundHandler : public engine::Component {
public:
    // The game's handler, or one of the capture configurations of the developer builds.
    struct Variant {
        using Kind = BackgroundVariantKind;
        Kind kind = Kind::Regular;
        // Authored cycle length in minutes and start phase (the captures do not ask the remote
        // configuration).
        float totalTimeInterval = 24.0f;
        float currentTime = 0.0f;
        // The clock's hour bounds while the configuration runs.
        TimeArrayData timeArray;
        // Screenshot: the templates captured, in order, by name.
        std::vector<std::string> bgList;
        // Campaign: the background shown at once.
        std::string selectedKey;
        std::string selectedBG;
    };

    // World units the background slides down by to change or to make way.
    static constexpr float kHiddenDepth = -15.0f;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kFadeHoldSeconds = 0.5f;
    static constexpr float kPanSeconds = 2.0f;
    static constexpr float kOnlineSwitchDelay = 5.0f;

    static BackgroundHandler* Instance() { return instance; }

    // The handler's object on the "Background" sorting layer: sky, sun, stars and the parent of
    // the chapter backgrounds. Make it after the gameplay controller, whose chapters it reads.
    static engine::Template MakeTemplate(BackgroundLooks looks, GameController* gameController, Variant variant);

    GameController* gameController = nullptr;
    engine::GameObject* sunObject = nullptr;
    engine::ParticleSystem* starsParticle = nullptr;
    engine::GameObject* bgParent = nullptr;
    std::vector<MaterialColorSetter> skyMaterialGradients;

    void ChangeBG(const std::string& chapterKey, const engine::Template& bgPrefab);
    void CameraPan(bool moveUp);
    void FadeInOutBG(const std::string& chapterKey, const std::string& bgPrefab);
    // Colours of the background and the sky at a phase of the cycle (0..1).
    void ApplyPhase(float phase);
    // The sun's turn at a phase of the cycle.
    void SetSunPhase(float phase);

    const std::string& ActiveChapter() const { return activeChapter; }
    engine::GameObject* ActiveBG() const { return activeBG; }
    DynamicBackgroundController* ActiveBGController() const { return activeBGController; }
    const std::map<std::string, engine::GameObject*>& SpawnedBG() const { return spawnedBG; }
    float TotalTimeInterval() const { return totalTimeInterval; }
    float CurrentTime() const { return currentTime; }
    bool StarsOn() const { return starsOn; }
    const Variant& Configuration() const { return variant; }

#ifdef GLYPHSTEAD_DEVTOOLS
    // Shows each template of the list and saves "{name}-{0,25,50,75}.png" of it, one second
    // apart. Only the screenshot configuration starts it.
    engine::Routine StartTakingScreenshots();
#endif

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnRemoteDataFetched();
    void ReadRemoteConfiguration();
    void SetCycleLength(float minutes);
    void SwitchToActiveChapterBackground();
    void OnProgressFetched();
    engine::Routine WaitAndShowDefaultBackground();
    engine::Routine FadeRoutine(std::string chapterKey, engine::Template bgPrefab);
    engine::Routine CycleRoutine();
    engine::Routine SunRoutine();
    void MoveTo(float worldY, float seconds);
    bool FollowsTarget() const;

    static inline BackgroundHandler* instance = nullptr;

    Variant variant;
    std::map<std::string, engine::GameObject*> spawnedBG;
    std::map<DayState, float> dayStateTimeMapping;
    engine::Template defaultBG;
    std::string defaultChapterName;
    std::string activeChapter;
    engine::GameObject* activeBG = nullptr;
    DynamicBackgroundController* activeBGController = nullptr;
    float totalTimeInterval = 0.0f;
    float currentTime = 0.0f;
    bool starsOn = false;
    engine::RoutineHandle cycleRoutine;
    engine::RoutineHandle sunRoutine;
    engine::RoutineHandle fadeRoutine;
    engine::Tween move;
    // The phase the screenshot configuration captures.
    float targetVal = 0.0f;
#ifdef GLYPHSTEAD_DEVTOOLS
    int tmpPackCounter = 0;
    std::string currBGName;
    engine::RoutineHandle screenshotRoutine;
#endif
};

} // namespace PTQ
