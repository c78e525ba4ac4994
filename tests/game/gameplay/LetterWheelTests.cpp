/*
 * Drives the letter wheel with a pretend finger and checks the words it hands on, the layout of
 * its tiles, the intro, shuffling and the tutorial hand. Most tests start a level, which also
 * plays the intro, then drag over tile indices and compare what the listener heard with the
 * wheel's own state. The tutorial preference matters throughout: while it is unfinished, letters
 * stay in level order, so tile i sits in slot i and positions can be predicted. The last test
 * needs no scene and checks the wheel's data file and its parser.
 */
#include "game/gameplay/LetterWheel.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/core/WordData.h"
#include "game/gameplay/UILine.h"
#include "tests/game/gameplay/LetterWheelFixture.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace PTQ {
namespace {

using engine::Vec2;

bool Near(Vec2 a, Vec2 b, float tolerance = 0.01f) { return (a - b).Length() <= tolerance; }

// The letters read around the circle, slot by slot from the top.
std::string LettersBySlot(const LetterWheel& wheel) {
    // Slots are matched by position, so a tile on its way between two slots adds nothing and the
    // string comes out short. Read it only when the letters have come to rest.
    const std::vector<Vec2> slots = wheel.GetLetterPositions(static_cast<int>(wheel.LetterUIs().size()));
    std::string letters;
    for (const Vec2 slot : slots) {
        for (const LetterUI* letter : wheel.LetterUIs()) {
            if (Near(letter->RectT().AnchoredPosition(), slot)) {
                letters += letter->Letter();
            }
        }
    }
    return letters;
}

class LetterWheelTest : public LetterWheelFixture {};

// Going back to the letter before the last one takes the last one off, and this can be repeated:
// a, ab, abc, then ab, then a, and a move to c gives ac. Any other letter already chosen is
// ignored. A word needs at least two letters; a release on one reports an empty string to clear
// the display, while a longer word is handed on with no such update.
TEST_F(LetterWheelTest, DragPathsChooseAndHandOnWords) {
    struct Case {
        const char* name;
        // Tile indices: a press on the first, a drag over the rest; -1 presses between tiles.
        std::vector<int> path;
        // Words are what the release hands on; updates are the letters reported after each change
        // along the way.
        std::vector<std::string> words;
        std::vector<std::string> updates;
    };
    const std::vector<Case> cases = {
        {"forward", {0, 1, 2}, {"abc"}, {"a", "ab", "abc"}},
        {"back onto the letter before takes the last one back", {0, 1, 2, 1}, {"ab"}, {"a", "ab", "abc", "ab"}},
        {"back-tracking one step at a time, then on again",
         {0, 1, 2, 1, 0, 2},
         {"ac"},
         {"a", "ab", "abc", "ab", "a", "ac"}},
        {"over a chosen letter that is not the one before", {0, 1, 2, 0}, {"abc"}, {"a", "ab", "abc"}},
        {"a release on one letter hands nothing on", {3}, {}, {"d", ""}},
        {"a press between tiles chooses nothing", {-1, 0, 1, 2}, {}, {}},
    };
    StartLevel("abcde");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.words.clear();
        listener.updates.clear();
        // The centre of the wheel is out of reach of the tiles. A press that hits no letter starts
        // no word, so the moves over tiles after it choose nothing.
        const auto at = [&](int index) { return index < 0 ? WheelScreen({0, 0}) : TileScreen(index); };
        Press(at(c.path.front()));
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            MoveTo(at(c.path[i]));
        }
        // Checked while the finger is still down: the flag is true in the cases that chose a
        // letter and false for the press between tiles.
        EXPECT_EQ(GameConstants::isWordForming, !wheel->SelectedLetterUIs().empty());
        Release(at(c.path.back()));
        EXPECT_EQ(listener.words, c.words);
        EXPECT_EQ(listener.updates, c.updates);
        EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
        EXPECT_TRUE(wheel->uiLine->LinePoints().empty());
        EXPECT_FALSE(GameConstants::isWordForming);
        EXPECT_EQ(wheel->CurrentState(), LetterWheel::State::Idle);
        for (const LetterUI* letter : wheel->LetterUIs()) {
            EXPECT_FALSE(letter->IsShownSelected());
        }
    }
}

TEST_F(LetterWheelTest, ChosenTilesShowTheirStateAndTheLineRunsOnToTheFinger) {
    StartLevel("abcde");
    Drag({0, 1}, false);
    EXPECT_TRUE(Tile(0).IsShownSelected());
    EXPECT_TRUE(Tile(1).IsShownSelected());
    EXPECT_FALSE(Tile(2).IsShownSelected());
    EXPECT_EQ(Tile(0).letterText->GetColor(), wheel->selectedTextColor);
    EXPECT_EQ(Tile(2).letterText->GetColor(), wheel->normalTextColor);
    // With the finger on a chosen tile the line has one point for each letter and no extra end.
    EXPECT_EQ(wheel->uiLine->LinePoints().size(), 2u);

    // Out of every letter's reach the finger becomes the line's last point.
    const Vec2 between = (Tile(1).RectT().LocalPosition() + Tile(2).RectT().LocalPosition()) * 0.5f;
    MoveTo(WheelScreen(between));
    ASSERT_EQ(wheel->uiLine->LinePoints().size(), 3u);
    // The tolerance is wider here because the point went to window coordinates and back.
    EXPECT_TRUE(Near(wheel->uiLine->LinePoints().back(), between, 1.0f));
    EXPECT_GT(wheel->uiLine->Built().TriangleCount(), 0u);
    // Where the finger lets go does not matter: the letters chosen so far are still handed on.
    Release(WheelScreen(between));
    EXPECT_EQ(listener.words, std::vector<std::string>{"ab"});
}

// The point lies half a chord from both tiles, inside the reach of 0.6 chords, while the next tile
// on a six-letter circle is about 1.3 chords away. Starting from d, the wheel adds a and then b,
// which gives "dab". The unfinished tutorial keeps tiles 0 and 1 next to each other.
TEST_F(LetterWheelTest, LettersWithinReachAreConsideredInWheelOrder) {
    Preferences::SetIsTutorialCompleted(false);
    StartLevel("abcdef");
    // Reach far enough that a point between the first two tiles touches both, and no more.
    const float chord = (Tile(0).RectT().LocalPosition() - Tile(1).RectT().LocalPosition()).Length();
    wheel->selectThreshold = chord * 0.6f;
    const Vec2 between = (Tile(0).RectT().LocalPosition() + Tile(1).RectT().LocalPosition()) * 0.5f;
    Press(TileScreen(3));
    MoveTo(WheelScreen(between));
    Release(WheelScreen(between));
    EXPECT_EQ(listener.words, std::vector<std::string>{"dab"});
}

TEST_F(LetterWheelTest, NoLetterIsAddedWhileTheTutorialIsPausedOrTheLevelIsFinished) {
    StartLevel("abcde");
    GameConstants::isTutorialPaused = true;
    Drag({0, 1, 2});
    GameConstants::isTutorialPaused = false;
    bool finished = true;
    // The callback reads the local variable by reference, so setting it to false below opens the
    // wheel again without a new callback.
    wheel->isLevelFinished = [&finished] { return finished; };
    Drag({0, 1, 2});
    EXPECT_TRUE(listener.words.empty());
    EXPECT_TRUE(listener.updates.empty());
    finished = false;
    Drag({0, 1});
    EXPECT_EQ(listener.words, std::vector<std::string>{"ab"});
}

// The event comes while the finger is still down, so the wheel has to give up its letters, its
// line and the shared flag without waiting for a release.
TEST_F(LetterWheelTest, ClearSelectedLetterEventDropsTheWordBeingFormed) {
    StartLevel("abcde");
    Drag({0, 1, 2}, false);
    GameEvents::ClearSelectedLetters();
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
    EXPECT_FALSE(GameConstants::isWordForming);
    EXPECT_TRUE(wheel->uiLine->LinePoints().empty());
}

// Five letters are 72 degrees apart on a circle whose radius is half the wheel's size. Slot 1
// falls at about (-190.2, 61.8), to the left of the top, which is what makes the order
// counter-clockwise.
TEST_F(LetterWheelTest, SlotsStartAtTheTopAndGoCounterClockwise) {
    // Set before the first StartLevel, because that is when the wheel is created from this data.
    data.scaleInfos = {{5, 1.0f, 400.0f}};
    Preferences::SetIsTutorialCompleted(false);
    StartLevel("abcde");
    EXPECT_EQ(wheel->RectT().Size(), Vec2(400, 400));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float angle = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
        const Vec2 expected{-200.0f * std::sin(angle), 200.0f * std::cos(angle)};
        // In the tutorial letter i sits in slot i.
        EXPECT_TRUE(Near(Tile(i).RectT().AnchoredPosition(), expected));
        EXPECT_NEAR(Tile(i).RectT().AnchoredPosition().Length(), 200.0f, 0.01f);
    }
    EXPECT_FLOAT_EQ(Tile(0).RectT().LocalScale().x, 1.0f);
}

TEST_F(LetterWheelTest, LayoutFollowsTheNumberOfLetters) {
    struct Case {
        const char* letters;
        float size;
        float scale;
    };
    // The fields are the letter count, the tile scale and the wheel size. "кот" is six bytes in
    // UTF-8 but three code points, so it must take the first entry; counting bytes would give it
    // the last.
    data.scaleInfos = {{3, 1.3f, 300.0f}, {4, 1.2f, 350.0f}, {5, 1.1f, 420.0f}};
    // Seven letters have no layout of their own and take the last one; letters count code points.
    for (const Case& c : {Case{"кот", 300.0f, 1.3f}, Case{"mãos", 350.0f, 1.2f}, Case{"abcdefg", 420.0f, 1.1f}}) {
        SCOPED_TRACE(c.letters);
        StartLevel(c.letters);
        EXPECT_EQ(wheel->RectT().Size(), Vec2(c.size, c.size));
        EXPECT_FLOAT_EQ(Tile(0).RectT().LocalScale().x, c.scale);
        EXPECT_EQ(wheel->LetterUIs().size(), engine::CodePoints::Length(c.letters));
    }
}

TEST_F(LetterWheelTest, IntroShowsTheCircleThenTheLetters) {
    BuildScene();
    StartLevel("abc");
    level = std::make_unique<LevelData>(R"({"id":"en_0002","type":1,"letters":"wxyz","rowCount":0,"colCount":0,"words":[]})");
    // Setup is called directly, since Play would run on past the end of the intro. The earlier
    // level has already played its own, so this also shows that a second level starts again from
    // zero scale.
    wheel->Setup(LevelOnItsOwn(*level).InPlay());
    EXPECT_FALSE(wheel->IsIntroFinished());
    EXPECT_FLOAT_EQ(wheel->circleImage->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Tile(0).RectT().LocalScale().x, 0.0f);
    // The pool hands the same tiles out again: only the most ever in use at once exist.
    EXPECT_EQ(wheel->LetterUIs().size(), 4u);
    // After 1.0 second the circle is still growing and after 1.6 it is done. The letters need
    // longer and are checked at 2.2 seconds.
    Run(1.0);
    EXPECT_FALSE(wheel->IsIntroFinished());
    Run(0.6);
    EXPECT_TRUE(wheel->IsIntroFinished());
    EXPECT_FLOAT_EQ(wheel->circleImage->LocalScale().x, 1.0f);
    Run(0.6);
    EXPECT_FLOAT_EQ(Tile(3).RectT().LocalScale().x, wheel->CurrentScaleInfo()->letterScale);
    // The level spells its letters in lower case; the tile shows them in upper case.
    EXPECT_EQ(Tile(0).letterText->GetText(), "W");
}

// The double l makes sure that equal letters are neither merged nor lost. Eight rounds are run
// because a plain random order would now and then leave the first tile where it was, and a shuffle
// has to move it every time.
TEST_F(LetterWheelTest, ShuffleKeepsTheLettersAndMovesThem) {
    StartLevel("sllit");
    const std::string before = LettersBySlot(*wheel);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const Vec2 first = Tile(0).RectT().AnchoredPosition();
        wheel->Scramble();
        EXPECT_TRUE(wheel->IsAnimatingLetters());
        // The small extra time lets the tiles settle exactly on their slots, which LettersBySlot
        // needs.
        Run(LetterWheel::shuffleSeconds + 0.05);
        EXPECT_FALSE(wheel->IsAnimatingLetters());
        std::string after = LettersBySlot(*wheel);
        // Every slot holds exactly one letter, and the letters are the level's.
        ASSERT_EQ(after.size(), before.size());
        std::string sortedBefore = before;
        std::sort(sortedBefore.begin(), sortedBefore.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, sortedBefore);
        EXPECT_FALSE(Near(Tile(0).RectT().AnchoredPosition(), first, 1.0f));
    }
    EXPECT_EQ(Preferences::ShuffleUnlockState(), UnlockState::Normal);
}

// Each refusal has its own cause, so each case gets its own scene: a held finger or a callback
// left from one case would otherwise refuse the shuffle in the next.
TEST_F(LetterWheelTest, ShuffleIsRefusedWhenItWouldDisturbPlay) {
    struct Case {
        const char* name;
        std::function<void(LetterWheelTest&)> arrange;
    };
    const std::vector<Case> cases = {
        {"while a word is being formed", [](LetterWheelTest& t) { t.Drag({0, 1}, false); }},
        {"while the player picks a bullseye cell",
         [](LetterWheelTest& t) { t.wheel->isPlayerSelectingHint = [] { return true; }; }},
        {"once the level is finished", [](LetterWheelTest& t) { t.wheel->isLevelFinished = [] { return true; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wheel = nullptr;
        StartLevel("abcde");
        c.arrange(*this);
        // Read after the case is arranged, so only the shuffle itself could change the order.
        const std::string before = LettersBySlot(*wheel);
        wheel->Scramble();
        Run(0.5);
        EXPECT_EQ(LettersBySlot(*wheel), before);
        engine::GameObject::Destroy(*root);
        // The frame lets the destroyed scene go before the next one is built. Input and the
        // forming flag are static and must be reset as well, since the first case never releases
        // its finger.
        app.RunFrames(1);
        engine::Input::Reset();
        GameConstants::isWordForming = false;
    }
}

// With one letter there is no other slot to go to. During the tutorial neither the layout nor a
// shuffle request may change the order, and the preference takes effect on a wheel that already
// exists.
TEST_F(LetterWheelTest, OneLetterAndTutorialWheelsKeepTheirOrder) {
    StartLevel("a");
    const Vec2 only = Tile(0).RectT().AnchoredPosition();
    wheel->Scramble();
    Run(0.5);
    EXPECT_TRUE(Near(Tile(0).RectT().AnchoredPosition(), only));

    Preferences::SetIsTutorialCompleted(false);
    StartLevel("abcd");
    wheel->Scramble();
    Run(0.5);
    EXPECT_EQ(LettersBySlot(*wheel), "abcd");
}

TEST_F(LetterWheelTest, FingerIsIgnoredWhileTheLettersMove) {
    StartLevel("abcde");
    wheel->Scramble(true);
    // The whole drag takes four frames, about 0.06 seconds, so the letters are still moving when
    // the finger lifts. The same drag is accepted once they have stopped.
    Drag({0, 1, 2});
    EXPECT_TRUE(listener.words.empty());
    Run(0.5);
    Drag({0, 1, 2});
    EXPECT_EQ(listener.words.size(), 1u);
}

// Hiding the wheel in the middle of an animation must clear the state that animation holds;
// otherwise the wheel would go on ignoring the finger, as it does while letters move.
TEST_F(LetterWheelTest, WheelHiddenMidShuffleOrMidHandIsNotLeftStuck) {
    Preferences::SetIsTutorialCompleted(false);
    StartLevel("abc");
    wheel->AnimateTutorialhand(WordData::FromJson(nlohmann::json{{"word", "cab"}, {"awardCoins", false}}, false));
    // The hand is started with the tutorial unfinished, but a shuffle is refused in that state, so
    // the preference changes between the two calls to have both running.
    Preferences::SetIsTutorialCompleted(true);
    wheel->Scramble(true);
    Run(0.1);
    wheel->gameObject().SetActive(false);
    app.RunFrames(1);
    wheel->gameObject().SetActive(true);
    // No frame runs between showing the wheel again and these checks, so the state has to be clear
    // already and not only after a later update.
    EXPECT_FALSE(wheel->IsAnimatingLetters());
    EXPECT_FALSE(wheel->IsTutorialAnimRunning());
    EXPECT_FALSE(wheel->tutorialHandRect->gameObject().ActiveSelf());
    Run(0.5);
    Drag({0, 1});
    EXPECT_EQ(listener.words, std::vector<std::string>{"ab"});
}

// The letters are t, a, c, so the hand has to visit tiles 2, 1 and 0. Its request is made during
// the intro and is held until that ends, before 1.6 seconds. With two steps of one second, "cat"
// is complete by about 3.6 seconds, and the check at 4.1 finds all three letters chosen.
TEST_F(LetterWheelTest, TutorialHandSpellsTheWordUntilThePlayerTakesOver) {
    Preferences::SetIsTutorialCompleted(false);
    level = std::make_unique<LevelData>(
        R"({"id":"en_0000","type":1,"letters":"tac","rowCount":0,"colCount":0,"words":[{"word":"cat","awardCoins":false}]})");
    BuildScene();
    wheel->Setup(LevelOnItsOwn(*level).InPlay());
    engine::LogCapture log;
    wheel->AnimateTutorialhand(level->Words().front());
    // The hand waits for the intro, then drags from c to a to t, one second a step.
    Run(1.0);
    EXPECT_FALSE(wheel->IsTutorialAnimRunning());
    Run(1.0 + 2.1);
    EXPECT_TRUE(wheel->IsTutorialAnimRunning());
    EXPECT_TRUE(wheel->tutorialHandRect->gameObject().ActiveSelf());
    EXPECT_EQ(wheel->GetSelectedWord(), "cat");
    EXPECT_EQ(wheel->uiLine->LinePoints().size(), 3u);
    // The hand's letters are no player's: nothing is reported and no word is forming.
    EXPECT_TRUE(listener.updates.empty());
    EXPECT_FALSE(GameConstants::isWordForming);
    EXPECT_TRUE(log.Contains("[Tutorial]AnimateTutorialHand cat"));

    // One press does two things: it stops the hand and drops its letters, and it starts the
    // player's own word with t. If the hand's letters stayed, the word would not begin afresh.
    Press(TileScreen(0));
    EXPECT_FALSE(wheel->IsTutorialAnimRunning());
    EXPECT_FALSE(wheel->tutorialHandRect->gameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("[Tutorial] stop hand animation"));
    EXPECT_EQ(wheel->GetSelectedWord(), "t");
    MoveTo(TileScreen(1));
    Release(TileScreen(1));
    EXPECT_EQ(listener.words, std::vector<std::string>{"ta"});
    EXPECT_EQ(wheel->CurrentState(), LetterWheel::State::Idle);
}

TEST(LetterWheelDataTest, ShippedFileAndBadFiles) {
    const std::optional<LetterWheelData> shipped = LetterWheelData::Load(DataDir() / "config/letter_wheel.json");
    ASSERT_TRUE(shipped);
    // Every wheel the levels use has a layout of its own, and no two reaches overlap.
    for (int letters = 3; letters <= 7; ++letters) {
        SCOPED_TRACE(letters);
        const auto info = std::find_if(shipped->scaleInfos.begin(), shipped->scaleInfos.end(),
                                       [letters](const ScaleInfo& i) { return i.letterCount == letters; });
        ASSERT_NE(info, shipped->scaleInfos.end());
        const float radius = info->rectTransformSize / 2.0f;
        // Neighbours on a circle of n letters are 2 * radius * sin(pi / n) apart; for six letters
        // that is the radius itself. While twice the reach is less than this, no point touches two
        // neighbours, so a finger passing between them can't choose both.
        const float between = 2.0f * radius * std::sin(3.14159265f / static_cast<float>(letters));
        EXPECT_LT(2.0f * shipped->selectThreshold, between);
    }
    struct Case {
        const char* json;
        bool valid;
    };
    // An empty object is accepted, and missing top-level parts keep their defaults. A zero reach,
    // a layout entry without its size, a value of the wrong type and text that is not JSON each
    // refuse the whole description, with a log line that names the source passed to Parse.
    for (const Case& c : {Case{R"({})", true}, Case{R"({"selectThreshold": 0})", false},
                          Case{R"({"scaleInfos": [{"letterCount": 3, "letterScale": 1}]})", false},
                          Case{R"({"line": {"thickness": "wide"}})", false}, Case{"not json", false}}) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        EXPECT_EQ(LetterWheelData::Parse(c.json, "test").has_value(), c.valid);
        EXPECT_EQ(log.Contains("[LetterWheel] test is not a wheel description"), !c.valid);
    }
}

} // namespace
} // namespace PTQ
