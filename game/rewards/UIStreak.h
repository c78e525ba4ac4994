#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "game/core/SingletonComponent.h"
#include "game/gameplay/StreakPanelState.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

class ObjectPool;

// The points widget, one in the "Game" scene on a canvas above the pages: a panel with a counter
// and an icon that slides in while the player scores, gathers the point icons flying from the
// board into its counter, and on the end pages sends the points one by one to their counter.
// Play drives it through the streak events; the end pages reach it through Instance().
class UIStreak : public SingletonComponent<UIStreak>, public StreakPanelState {
public:
    static constexpr int kPoolSize = 10;
    static constexpr float kSlideSeconds = 0.3f;
    // Over the pages and the HUD bar (order 0 of the same layer), under the popups.
    static constexpr int kSortingOrder = 1;

    // Authored parts.
    engine::RectTransform* streakRect = nullptr;
    engine::Text* txtStreak = nullptr;
    engine::RectTransform* streakIconRect = nullptr;
    engine::Template txtAwardedStreakPrefab;
    engine::GameObject* txtAwardParent = nullptr;
    engine::RectTransform* streakAwardFromRect = nullptr;
    engine::GameObject* powerplayPanel = nullptr;
    engine::Template streakIcon;
    engine::GameObject* poolParent = nullptr;
    engine::GameObject* activePool = nullptr;
    // The panel's hidden and shown anchored positions.
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    engine::GameObject* streakParticleParent = nullptr;

    // The widget with its panel hidden; make it a child of the scene's root.
    static engine::Template MakeTemplate();

    ~UIStreak() override;

    // The end pages' own slides; they leave IsStreakPanelActive as it is.
    void ShowStreakPanel();
    void HideStreakPanel();
    // Sends the points from `from` to `to` one by one from the panel's icon to target, counting
    // the panel down to 0; perPoint hears each value reached (from + 1 ... to) as its icon lands.
    // The caller awaits the handle; it ends when the last icon has landed.
    engine::RoutineHandle RemoveStreakAnimation(engine::RectTransform& target, int from, int to,
                                                std::function<void(int)> perPoint);

    // Shown for play: from the first scoring step of a run until its collection has finished.
    bool IsStreakPanelActive() const override { return isStreakPanelActive; }
    // Point icons spawned by scoring and not yet sent to the counter.
    int ActiveStreaks() const { return static_cast<int>(activeStreaks.size()); }
    // The counter as a whole number (0 when it shows none).
    int CounterValue() const;

private:
    struct Flying {
        engine::GameObject* icon;
        engine::LifetimeToken life;
    };

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
#ifdef GLYPHSTEAD_DEVTOOLS
    void Update() override;
#endif

    void OnStreakChanged(int start, int end, engine::RectTransform* from, const std::function<void(int, bool)>& progress);
    void IncreaseParticleSpeed();
    void OnStreakBroken();
    void OnStreakValueUpdated(int value);
    void UpdateStreakText(int value);
    void SetParticles(bool on);

    void SlidePanel(engine::Vec2 from, engine::Vec2 to);
    engine::Routine AnimateStreakPanelMovement(engine::Vec2 from, engine::Vec2 to);
    void ShowAward(int points);
    void SpawnIcon(engine::RectTransform* from);
    engine::Routine AddStreakAnim(engine::RectTransform* target, int end);
    engine::Routine CountUp(int end);
    engine::Routine MovePoints(engine::RectTransform* target, int from, int to, std::function<void(int)> perPoint);

    std::vector<engine::ParticleSystem*> streakParticles;
    engine::Vec2 startScale{1.0f, 1.0f};
    engine::Vec2 endScale{1.2f, 1.2f};
    std::vector<Flying> activeStreaks;
    std::unique_ptr<ObjectPool> streakTextPool;
    std::unique_ptr<ObjectPool> streakIconPool;
    int streakScore = 0;
    bool isStreakPanelActive = false;
    engine::RoutineHandle addStreakAnim;
    engine::RoutineHandle animateStreakPanelMovement;
};

} // namespace PTQ
