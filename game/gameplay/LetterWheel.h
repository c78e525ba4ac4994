#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "game/core/ActiveLevel.h"
#include "game/core/MulticastEvent.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/ScaleInfo.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

class LetterUI;
class UILine;
class WordData;
struct LetterWheelData;

// The circle of letter tiles the player drags across to spell a word. A press must begin on a
// tile; a letter is added when the finger comes within reach of it and the last one is taken
// back when the finger returns to the letter before. The finger line follows, every change of
// the letters chosen is reported, and the word goes out when the finger is lifted. It also
// shuffles the letters and, in the tutorial, shows a hand spelling the current word.
class LetterWheel : public UIControlBase,
                    public engine::PointerDownHandler,
                    public engine::DragHandler,
                    public engine::PointerUpHandler {
public:
    enum class State { Idle = 0, Selecting = 1 };

    static constexpr float shuffleSeconds = 0.35f;

    UILine* uiLine = nullptr;
    engine::Template letterUIPrefab;
    // Greatest distance, in the wheel's own units, between the finger and a letter's centre
    // for the letter to count as touched.
    float selectThreshold = 80.0f;
    // While dragging, the line runs on from the last letter to the finger.
    bool lineFollowsFinger = true;
    engine::Color normalTextColor = engine::Color::Black();
    engine::Color selectedTextColor = engine::Color::White();
    std::vector<ScaleInfo> scaleInfos;
    engine::RectTransform* tutorialHandRect = nullptr;
    engine::RectTransform* circleImage = nullptr;
    // What the level in play says; the gameplay controller sets them. Unset reads as false.
    std::function<bool()> isLevelFinished;
    std::function<bool()> isPlayerSelectingHint;

    // The word formed, when the finger is lifted over two letters or more.
    MulticastEvent<const std::string&> OnWordSelected;
    // The letters chosen so far, after each add or removal by the player; empty when a
    // release hands no word on.
    MulticastEvent<const std::string&> OnSelectedLettersUpdated;

    // A wheel under parent in the authored looks: the circle, the finger line, the tile
    // template and the tutorial hand. Initialize it before the first Setup.
    static LetterWheel& Create(engine::GameObject& parent, const LetterWheelData& data);

    void Initialize();
    // Lays out the level's letters for a new level.
    void Setup(const ActiveLevel& level);
    // The shuffle button.
    void Scramble();
    void Scramble(bool animate);
    void ClearSelectedLetters();
    void AnimateTutorialhand(const WordData& word);
    void StopHandAnimation();
    // The chosen letters joined in order of choice, as the level spells them.
    std::string GetSelectedWord() const;

    // The n slots on the circle, from straight above the centre, counter-clockwise.
    std::vector<engine::Vec2> GetLetterPositions(int count) const;

    const std::vector<LetterUI*>& LetterUIs() const { return letterUIs; }
    const std::vector<LetterUI*>& SelectedLetterUIs() const { return selectedLetterUIs; }
    State CurrentState() const { return state; }
    bool IsAnimatingLetters() const { return isAnimatingLetters; }
    bool IsIntroFinished() const { return isIntroFinished; }
    bool IsTutorialAnimRunning() const { return isTutorialAnimRunning; }
    const std::optional<ScaleInfo>& CurrentScaleInfo() const { return currentScaleInfo; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClearSelectedLetter();
    LetterUI* TileAt(engine::GameObject* pressed) const;
    void TrackPoint(engine::Vec2 screen, bool pointerDown);
    void UpdateSelectedLetters(engine::Vec2 point, bool animating, bool pointerDown);
    void AddLetter(LetterUI& letter, bool animating);
    void RemoveLastLetter();
    void RedrawLine(std::optional<engine::Vec2> finger);
    void PlayIntro();
    void PlaceLetters(bool animate);
    std::vector<engine::Vec2> ShuffledSlots(const std::vector<engine::Vec2>& slots) const;
    engine::Routine AnimateLetters(std::vector<engine::Vec2> targets);
    engine::Routine AnimateTutorialHand(std::vector<LetterUI*> path);
    bool LevelFinished() const { return isLevelFinished && isLevelFinished(); }

    std::unique_ptr<ObjectPool> letterUIPool;
    std::vector<LetterUI*> letterUIs;
    std::vector<LetterUI*> selectedLetterUIs;
    std::vector<engine::Vec2> linePoints;
    State state = State::Idle;
    bool isAnimatingLetters = false;
    std::optional<ScaleInfo> currentScaleInfo;
    bool isIntroFinished = false;
    bool draggingFromLetter = false;
    bool isTutorialActive = false;
    bool isTutorialAnimRunning = false;
    engine::RoutineHandle E_AnimatingTutorialHand;
    engine::RoutineHandle shuffling;
};

} // namespace PTQ
