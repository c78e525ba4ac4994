/*
 * Turns a drag across a ring of letter tiles into a word. Initialize makes the tile pool, then
 * Setup fills the ring for a level; pointer events pass through TrackPoint to
 * UpdateSelectedLetters, which grows or shrinks the chosen list, and releasing the pointer raises
 * the word. The tutorial hand feeds the same selection code with a moving point in place of a
 * finger. The flags for shuffling and for the hand are shared between the routines and the input
 * methods, so stopping a routine early also means resetting its flag.
 */
#include "game/gameplay/LetterWheel.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/sound/SoundHandler.h"
#include "game/core/WordData.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/UILine.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {

constexpr float introDelay = 1.0f;
constexpr float introSeconds = 0.5f;
constexpr float handStepSeconds = 1.0f;
constexpr float handRestSeconds = 1.0f;
constexpr int poolSize = 3;
// Material Icons "touch_app": a pointing hand.
constexpr const char* handIcon = "\uE913";

float Distance(engine::Vec2 a, engine::Vec2 b) { return (a - b).Length(); }

engine::Vec2 CentreOf(const LetterUI& letter) { return letter.RectT().LocalPosition(); }

} // namespace

LetterWheel& LetterWheel::Create(engine::GameObject& parent, const LetterWheelData& data) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder wheel = engine::UIBuilder(parent).Child("LetterWheel");
    engine::Image& circle = wheel.Child("Circle")
                                .Stretch({-data.circleMargin, -data.circleMargin, -data.circleMargin, -data.circleMargin})
                                .AddCircle(theme.Palette("tileEmpty"));
    const engine::UIBuilder line = wheel.Child("Line");
    line.Stretch();
    UILine& finger = line.Object().AddComponent<UILine>();
    finger.thickness = data.lineThickness;
    finger.lineRoundness = data.lineRoundness;
    finger.cubicSpline = data.lineCubicSpline;
    finger.cubicSplinePoints = data.lineCubicSplinePoints;
    finger.SetColor(theme.Palette(data.lineColor));
    finger.SetRaycastTarget(false);
    const engine::UIBuilder hand = wheel.Child("TutorialHand");
    // The pivot is the point that lands on a letter when the hand is moved: on a 170 by 170 hand
    // it lies 71.4 and 149.6 units from the rectangle's origin.
    hand.Pivot({0.42f, 0.88f}).Size({170, 170});
    engine::Text& handIconText = hand.AddLabel(handIcon, "icon");
    handIconText.SetFontSize(160);
    handIconText.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    handIconText.SetShadow(true, {0, 6}, theme.ShadowOf("text").color);
    handIconText.SetRaycastTarget(false);
    hand.Object().SetActive(false);

    LetterWheel& letterWheel = wheel.Object().AddComponent<LetterWheel>();
    letterWheel.uiLine = &finger;
    letterWheel.circleImage = &circle.transform();
    letterWheel.tutorialHandRect = &hand.Object().transform();
    letterWheel.letterUIPrefab = LetterUI::MakeTemplate(data);
    letterWheel.selectThreshold = data.selectThreshold;
    letterWheel.lineFollowsFinger = data.lineFollowsFinger;
    letterWheel.normalTextColor = theme.Palette(data.normalTextColor);
    letterWheel.selectedTextColor = theme.Palette(data.selectedTextColor);
    letterWheel.scaleInfos = data.scaleInfos;
    return letterWheel;
}

void LetterWheel::Awake() {
    GameEvents::OnClearSelectedLetter.Add(this, &LetterWheel::OnClearSelectedLetter);
}

void LetterWheel::OnDisable() {
    // Routines end with the disable; nothing may stay blocked or frozen behind them.
    isAnimatingLetters = false;
    isTutorialAnimRunning = false;
    if (tutorialHandRect != nullptr) {
        tutorialHandRect->gameObject().SetActive(false);
    }
}

void LetterWheel::OnDestroy() {
    GameEvents::OnClearSelectedLetter.Remove(this, &LetterWheel::OnClearSelectedLetter);
}

void LetterWheel::OnClearSelectedLetter() { ClearSelectedLetters(); }

// Has to run before Setup, which refuses to work without the pool. Both lists are emptied because
// their pointers would lead to tiles of an earlier pool.
void LetterWheel::Initialize() {
    engine::GameObject& container = ObjectPool::CreatePoolContainer(&gameObject(), "pool_container");
    letterUIPool = std::make_unique<ObjectPool>(letterUIPrefab, poolSize, &container);
    letterUIs.clear();
    selectedLetterUIs.clear();
}

void LetterWheel::Setup(const ActiveLevel& level) {
    const LevelData* data = level.Level();
    if (letterUIPool == nullptr || data == nullptr) {
        engine::Log::Error("[LetterWheel] Setup needs Initialize and a level");
        return;
    }
    // A stopped shuffle does not reach its last line, so its flag is lowered here; left up, it
    // would block dragging and shuffling in the new level.
    StopRoutine(shuffling);
    isAnimatingLetters = false;
    for (LetterUI* letter : letterUIs) {
        // Tiles are reused, so an old animation still running could move or scale one after it has
        // been given to the new level.
        engine::Tween::Kill(letter->gameObject());
        UIAnimation::DestroyAllAnimations(letter->gameObject());
    }
    ClearSelectedLetters();
    letterUIPool->ReturnAllObjectsToPool();
    letterUIs.clear();
    state = State::Idle;
    draggingFromLetter = false;

    // Splits by code point, not by byte, so a letter such as É, two bytes in UTF-8, gets one tile.
    const std::vector<std::string> letters = engine::CodePoints::Split(data->Letters());
    currentScaleInfo.reset();
    for (const ScaleInfo& info : scaleInfos) {
        if (info.letterCount == static_cast<int>(letters.size())) {
            currentScaleInfo = info;
            break;
        }
    }
    // With entries for 3 to 6 letters, a 7-letter level finds no match and takes the last entry,
    // so the list's order matters.
    if (!currentScaleInfo && !scaleInfos.empty()) {
        currentScaleInfo = scaleInfos.back();
    }
    // The size has to be set before PlaceLetters, which takes the ring's radius from it.
    if (currentScaleInfo) {
        RectT().SetSizeDelta({currentScaleInfo->rectTransformSize, currentScaleInfo->rectTransformSize});
    }

    const engine::LifetimeToken wheelLife = Token();
    for (const std::string& letter : letters) {
        LetterUI* tile = letterUIPool->GetObject<LetterUI>(gameObject());
        tile->SetLetter(letter);
        tile->UpdateFont();
        tile->ShowSelected(false, normalTextColor);
        tile->RectT().SetLocalScale({0, 0});
        tile->CallbackMouseDown = [this, wheelLife] {
            if (wheelLife.Alive()) {
                draggingFromLetter = true;
            }
        };
        letterUIs.push_back(tile);
    }
    if (tutorialHandRect != nullptr) {
        tutorialHandRect->gameObject().SetAsLastSibling();
    }
    isTutorialActive = !Preferences::IsTutorialCompleted();
    PlayIntro();
    // Placed at once whatever the state of play, so a new level never starts with its letters heaped.
    PlaceLetters(false);
}

void LetterWheel::PlayIntro() {
    isIntroFinished = false;
    if (circleImage == nullptr) {
        isIntroFinished = true;
        return;
    }
    engine::GameObject& circle = circleImage->gameObject();
    engine::Tween::Kill(circle);
    circleImage->SetLocalScale({0, 0});
    const float letterScale = currentScaleInfo ? currentScaleInfo->letterScale : 1.0f;
    // The circle waits 1 second and grows for 0.5, and the letters then grow for another 0.5,
    // ending at 2 seconds. isIntroFinished goes up at 1.5, as the letters start, and releases a
    // waiting tutorial hand.
    engine::Tween::Scale(circle, 1.0f, introSeconds)
        .SetDelay(introDelay)
        .SetEase(engine::Ease::OutBack)
        .SetLink(Token())
        .OnComplete([this, letterScale] {
            for (LetterUI* letter : letterUIs) {
                engine::Tween::Scale(letter->gameObject(), letterScale, introSeconds).SetEase(engine::Ease::OutBack);
            }
            isIntroFinished = true;
        });
}

// Spaces the slots evenly on a circle whose radius is half the shorter side, beginning at (0,
// radius). For 4 letters in a 400 by 400 wheel the slots are (0, 200), (-200, 0), (0, -200) and
// (200, 0). A count of zero gives an empty list without dividing.
std::vector<engine::Vec2> LetterWheel::GetLetterPositions(int count) const {
    std::vector<engine::Vec2> slots;
    const engine::Vec2 size = RectT().Size();
    const float radius = std::min(size.x, size.y) / 2.0f;
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
        slots.push_back({-radius * std::sin(angle), radius * std::cos(angle)});
    }
    return slots;
}

void LetterWheel::OnPointerDown(const engine::PointerEvent& event) {
    // The tile's callback raises draggingFromLetter, so the check below lets through a drag that
    // began on a tile; one that began between tiles is ignored.
    if (LetterUI* letter = TileAt(event.pressedObject)) {
        letter->OnMouseDown();
    }
    if (!draggingFromLetter) {
        return;
    }
    state = State::Selecting;
    TrackPoint(event.position, true);
}

void LetterWheel::OnDrag(const engine::PointerEvent& event) {
    if (!draggingFromLetter) {
        return;
    }
    TrackPoint(event.position, false);
}

void LetterWheel::OnPointerUp(const engine::PointerEvent&) {
    if (!draggingFromLetter) {
        return;
    }
    draggingFromLetter = false;
    state = State::Idle;
    const std::string word = GetSelectedWord();
    // While the hand is moving, the chosen tiles are its own and must not be raised as the
    // player's word.
    if (isTutorialAnimRunning) {
        return;
    }
    if (selectedLetterUIs.size() >= 2) {
        OnWordSelected.Raise(word);
    } else if (!selectedLetterUIs.empty()) {
        // A single letter is no word: the display lets it go instead of waiting for a verdict.
        OnSelectedLettersUpdated.Raise(std::string());
    }
    ClearSelectedLetters();
}

// A press can land on a child of the tile, such as its face, so the search climbs the parents and
// stops at the wheel. A tile that is not in the current ring gives null.
LetterUI* LetterWheel::TileAt(engine::GameObject* pressed) const {
    for (engine::GameObject* object = pressed; object != nullptr && object != &gameObject(); object = object->Parent()) {
        if (LetterUI* letter = object->GetComponent<LetterUI>()) {
            return std::find(letterUIs.begin(), letterUIs.end(), letter) != letterUIs.end() ? letter : nullptr;
        }
    }
    return nullptr;
}

void LetterWheel::TrackPoint(engine::Vec2 screen, bool pointerDown) {
    // Tile centres move during a shuffle, so a point could pick letters just passing by.
    if (isAnimatingLetters) {
        return;
    }
    const std::optional<engine::Vec2> local = RectT().ScreenToLocal(screen);
    if (!local) {
        return;
    }
    UpdateSelectedLetters(*local, false, pointerDown);
    if (lineFollowsFinger && !isTutorialAnimRunning) {
        // Comes after the update, whose own redraw ends the line at the last tile.
        RedrawLine(*local);
    }
}

// Tests one point of a drag against the tiles within selectThreshold. A tile not yet chosen is
// added; going back to the last but one takes the last away. With C, A, T chosen, returning to A
// leaves C, A, while touching C changes nothing.
void LetterWheel::UpdateSelectedLetters(engine::Vec2 point, bool animating, bool pointerDown) {
    for (LetterUI* letter : letterUIs) {
        if (Distance(CentreOf(*letter), point) > selectThreshold) {
            continue;
        }
        // The hand's letters have to go before the search below, because StopHandAnimation empties
        // the list and would leave the found iterator dangling.
        if (pointerDown && isTutorialActive) {
            StopHandAnimation();
        }
        const auto chosen = std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter);
        if (chosen == selectedLetterUIs.end()) {
            AddLetter(*letter, animating);
        } else if (selectedLetterUIs.size() >= 2 && selectedLetterUIs[selectedLetterUIs.size() - 2] == letter) {
            RemoveLastLetter();
        }
    }
}

void LetterWheel::AddLetter(LetterUI& letter, bool animating) {
    if (GameConstants::isTutorialPaused || LevelFinished()) {
        return;
    }
    selectedLetterUIs.push_back(&letter);
    letter.ShowSelected(true, selectedTextColor);
    RedrawLine(std::nullopt);
    // The hand's demonstration stops here: the tile lights up, but no event, sound or word-forming
    // mark follows, so listeners do not take it for play.
    if (animating) {
        return;
    }
    OnSelectedLettersUpdated.Raise(GetSelectedWord());
    GameConstants::isWordForming = true;
    // The sound index is the number of letters before this one: 0 for the first, 2 for the third.
    SoundHandler::PlayLetterConnectSound(static_cast<int>(selectedLetterUIs.size()) - 1);
}

void LetterWheel::RemoveLastLetter() {
    LetterUI* last = selectedLetterUIs.back();
    selectedLetterUIs.pop_back();
    last->ShowSelected(false, normalTextColor);
    RedrawLine(std::nullopt);
    SoundHandler::PlayLetterConnectSound(static_cast<int>(selectedLetterUIs.size()) - 1);
    OnSelectedLettersUpdated.Raise(GetSelectedWord());
}

// Lowers isWordForming as well, which otherwise would keep Scramble blocked. It raises no event,
// so OnPointerUp has to tell its listeners before calling it.
void LetterWheel::ClearSelectedLetters() {
    for (LetterUI* letter : selectedLetterUIs) {
        letter->ShowSelected(false, normalTextColor);
    }
    selectedLetterUIs.clear();
    GameConstants::isWordForming = false;
    RedrawLine(std::nullopt);
}

void LetterWheel::RedrawLine(std::optional<engine::Vec2> finger) {
    if (uiLine == nullptr) {
        return;
    }
    linePoints.clear();
    for (const LetterUI* letter : selectedLetterUIs) {
        linePoints.push_back(CentreOf(*letter));
    }
    // The loose end is drawn once the finger is further from the last tile than selectThreshold;
    // an empty selection gets no line even with a finger down.
    if (finger && !linePoints.empty() && Distance(*finger, linePoints.back()) > selectThreshold) {
        linePoints.push_back(*finger);
    }
    uiLine->SetPoints(linePoints);
}

std::string LetterWheel::GetSelectedWord() const {
    std::string word;
    for (const LetterUI* letter : selectedLetterUIs) {
        word += letter->Letter();
    }
    return word;
}

void LetterWheel::Scramble() {
    if (isPlayerSelectingHint && isPlayerSelectingHint()) {
        return;
    }
    Scramble(true);
    Preferences::SetShuffleUnlockState(UnlockState::Normal);
    GameEvents::CloseHintOverlay();
}

void LetterWheel::Scramble(bool animate) {
    // The checks keep tiles from moving under a selection and keep two shuffles from driving the
    // same tiles at once.
    if (LevelFinished() || GameConstants::isWordForming || state == State::Selecting || isAnimatingLetters) {
        return;
    }
    PlaceLetters(animate);
}

void LetterWheel::PlaceLetters(bool animate) {
    const std::vector<engine::Vec2> slots = GetLetterPositions(static_cast<int>(letterUIs.size()));
    // The target at index i belongs to the tile at index i. Until the tutorial is completed the
    // letters stay in the level's order.
    const std::vector<engine::Vec2> targets = Preferences::IsTutorialCompleted() ? ShuffledSlots(slots) : slots;
    if (animate) {
        shuffling = StartRoutine(AnimateLetters(targets));
        return;
    }
    for (std::size_t i = 0; i < letterUIs.size(); ++i) {
        letterUIs[i]->RectT().SetAnchoredPosition(targets[i]);
    }
}

std::vector<engine::Vec2> LetterWheel::ShuffledSlots(const std::vector<engine::Vec2>& slots) const {
    const int count = static_cast<int>(slots.size());
    std::vector<engine::Vec2> shuffled = slots;
    if (count < 2) {
        return shuffled;
    }
    for (int i = 0; i < 10 * count; ++i) {
        std::swap(shuffled[engine::Random::Range(0, count)], shuffled[engine::Random::Range(0, count)]);
    }
    // Tile 0 always moves, so the player sees the shuffle did something.
    if (Distance(shuffled[0], CentreOf(*letterUIs[0])) < 1.0f) {
        // Starting at 1 leaves out slot 0 itself; the other slots lie elsewhere on the ring, so
        // tile 0 does move.
        std::swap(shuffled[0], shuffled[engine::Random::Range(1, count)]);
    }
    return shuffled;
}

engine::Routine LetterWheel::AnimateLetters(std::vector<engine::Vec2> targets) {
    isAnimatingLetters = true;
    for (std::size_t i = 0; i < letterUIs.size(); ++i) {
        UIAnimation& x = UIAnimation::PositionX(letterUIs[i]->RectT(), targets[i].x, shuffleSeconds);
        x.style = engine::Ease::OutCubic;
        x.Play();
        UIAnimation& y = UIAnimation::PositionY(letterUIs[i]->RectT(), targets[i].y, shuffleSeconds);
        y.style = engine::Ease::OutCubic;
        y.Play();
    }
    // Waits as long as the animations run, so dragging comes back when the tiles have arrived.
    co_await engine::WaitForSeconds(shuffleSeconds);
    isAnimatingLetters = false;
}

void LetterWheel::AnimateTutorialhand(const WordData& word) {
    Debugger::Log("[Tutorial]AnimateTutorialHand " + word.Word());
    StopRoutine(E_AnimatingTutorialHand);
    std::vector<LetterUI*> path;
    // The whole path is found before the routine starts, so a word the wheel cannot spell is
    // logged and starts no hand movement.
    for (std::size_t k = 0; k < word.LetterCount(); ++k) {
        LetterUI* match = nullptr;
        for (LetterUI* letter : letterUIs) {
            if (engine::TextCase::EqualsIgnoreCase(letter->Letter(), word.Letter(k))) {
                match = letter;
            }
        }
        if (match == nullptr) {
            engine::Log::Error("[LetterWheel] the wheel cannot spell the tutorial word " + word.Word());
            return;
        }
        path.push_back(match);
    }
    E_AnimatingTutorialHand = StartRoutine(AnimateTutorialHand(std::move(path)));
}

engine::Routine LetterWheel::AnimateTutorialHand(std::vector<LetterUI*> path) {
    // The tiles stay at zero scale until then, and the hand would point at nothing.
    co_await engine::WaitUntil([this] { return isIntroFinished; });
    if (tutorialHandRect != nullptr) {
        tutorialHandRect->gameObject().SetActive(true);
    }
    isTutorialAnimRunning = true;
    // Repeats until the routine is stopped. A 3-letter word takes two steps of 1 second and a rest
    // of 1 second, about 3 seconds a round; the clear at the top starts each round with no tile
    // chosen.
    while (true) {
        ClearSelectedLetters();
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            state = State::Selecting;
            const engine::Vec2 from = CentreOf(*path[k]);
            const engine::Vec2 to = CentreOf(*path[k + 1]);
            float elapsed = 0.0f;
            while (true) {
                // Clamped so that a long frame ends on the tile: an elapsed time of 1.03 gives
                // 1.0, not a point beyond it.
                const engine::Vec2 at = engine::Vec2::Lerp(from, to, std::min(elapsed / handStepSeconds, 1.0f));
                if (tutorialHandRect != nullptr) {
                    tutorialHandRect->SetAnchoredPosition(at);
                }
                UpdateSelectedLetters(at, true, false);
                RedrawLine(at);
                if (elapsed >= handStepSeconds) {
                    break;
                }
                co_await engine::NextFrame{};
                elapsed += engine::Time::deltaTime;
            }
        }
        co_await engine::WaitForSeconds(handRestSeconds);
    }
}

void LetterWheel::StopHandAnimation() {
    Debugger::Log("[Tutorial] stop hand animation");
    StopRoutine(E_AnimatingTutorialHand);
    isTutorialAnimRunning = false;
    if (tutorialHandRect != nullptr) {
        tutorialHandRect->gameObject().SetActive(false);
    }
    // The hand held the wheel in its selecting state; a player's press still in progress keeps it.
    if (!draggingFromLetter) {
        state = State::Idle;
    }
    // Removes the hand's letters, so the player's selection starts empty.
    ClearSelectedLetters();
}

} // namespace PTQ
