/*
 * Runs the chapter-unlock transition on the fixture's page and compares its requests, captions,
 * sounds and confetti with what each moment should bring. Start returns a handle that keeps
 * running until the clip's AnimationFinished event arrives, so the tests step frames until that
 * handle stops. One transition and one log in heard serve a whole test, so a test with several
 * runs switches the transition off between them. The card test needs no run and fills a single
 * card directly.
 */
#include <cstdint>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageType.h"
#include "game/localization/LocalizationHandler.h"
#include "game/rewards/ChapterUnlockItemUI.h"
#include "game/rewards/ChapterUnlockTransitionLayout.h"
#include "game/ui/AnimationCallback.h"
#include "tests/game/rewards/ChapterUnlockTransitionFixture.h"

namespace PTQ {
namespace {

using ChapterUnlockTransitionTest = ChapterUnlockTransitionFixture;
using Tormelin::Localization::LanguageType;

TEST_F(ChapterUnlockTransitionTest, ARunTellsTheHudBannerAndBackgroundsInTurnAndEndsOnTheClipsLastEvent) {
    PackInfo& meadow = Chapter("Morning Meadow", 1, 4);
    PackInfo& brook = Chapter("Quiet Brook", 5, 9);
    engine::RoutineHandle run = Start(meadow, brook);

    // The HUD and banner requests are already in the log when Start returns, before the test steps
    // a frame of its own.
    EXPECT_EQ(heard, (std::vector<std::string>{"hide btn_coins", "banner off"}));
    EXPECT_EQ(Played(SoundType::CHAPTER_TRANSITION), 1);
    EXPECT_EQ(Caption(), "Completed!");
    // Alpha, interaction and raycasts are checked separately: a button that is only transparent
    // could still take a tap during the clip.
    EXPECT_EQ(transition->btnNextCG->Alpha(), 0.0f);
    EXPECT_FALSE(transition->btnNextCG->Interactable());
    EXPECT_FALSE(transition->btnNextCG->BlocksRaycasts());
    EXPECT_EQ(transition->activeItem->txtChapterName->GetText(), "Morning Meadow");
    EXPECT_EQ(transition->unlockedItem->txtChapterName->GetText(), "Quiet Brook");
    EXPECT_EQ(transition->unlockedItem->txtLevelsLabel->GetText(), "Levels 5 - 9");

    ASSERT_TRUE(RunUntilCaption("Unlocked!", 3.0));
    // The comparison covers the whole log, so the unlock may add just these two lines, the
    // background change ahead of the camera pan.
    EXPECT_EQ(heard, (std::vector<std::string>{"hide btn_coins", "banner off", "ChangeBG Quiet Brook quietbrook_bg",
                                               "CameraPan back"}));
    EXPECT_FALSE(ConfettiPlaying());

    ASSERT_TRUE(app.RunUntil([&] { return heard.back() == "CameraPan up"; }, 4.0));
    EXPECT_TRUE(ConfettiPlaying());
    EXPECT_TRUE(run.IsRunning());

    ASSERT_TRUE(app.RunUntil([&] { return !run.IsRunning(); }, 4.0));
    // Five lines are two from the start, two from the unlock and one from the pan up. The end of
    // the run adds none.
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(transition->btnNextCG->Alpha(), 0.0f);
}

TEST_F(ChapterUnlockTransitionTest, AClipThatNeverReportsItsEndKeepsThePageWaiting) {
    // The clip takes the layout's clip name and has the unlock and pan events but no
    // AnimationFinished, so nothing in it can end the run.
    engine::AnimationClip endless(ChapterUnlockTransitionLayout::kClipName);
    endless.AddEvent(1.6f, "ChapterUnlocked");
    endless.AddEvent(4.0f, "StartCameraPanUp");
    endless.SetLength(6.2f);
    transition->GetComponent<engine::Animator>()->AddClip(std::move(endless));
    engine::RoutineHandle run = Start(Chapter("Morning Meadow", 1, 4), Chapter("Quiet Brook", 5, 9));

    // Sixty seconds is far past the clip's 6.2, which shows that the run waits for the event and
    // not for the clip's length.
    Run(60.0);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_EQ(Caption(), "Unlocked!");

    // Sending the missing event by hand through the callback component releases the run, and one
    // frame is enough for the handle to stop.
    transition->GetComponent<AnimationCallback>()->AnimationEvent("AnimationFinished");
    app.RunFrames(1);
    EXPECT_FALSE(run.IsRunning());
}

// A length of the fireworks effect and the number of bangs it should give: the whole seconds in
// it, with the fraction dropped.
struct FireworksCase {
    float seconds;
    int bangs;
};

TEST_F(ChapterUnlockTransitionTest, FireworksBangOncePerWholeSecondFromTheUnlockOn) {
    const FireworksCase cases[] = {{0.9f, 0}, {1.0f, 1}, {3.7f, 3}};
    for (const FireworksCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s of fireworks");
        transition->fireworksFX->duration = c.seconds;
        // The count of sounds played goes on growing across the cases, so each case measures from
        // its own starting value.
        const int before = Played(SoundType::FIREWORKS_USE);
        const auto bangs = [&] { return Played(SoundType::FIREWORKS_USE) - before; };
        engine::RoutineHandle run = Start(Chapter("Morning Meadow", 1, 4), Chapter("Quiet Brook", 5, 9));

        ASSERT_TRUE(RunUntilCaption("Unlocked!", 3.0));
        // The first bang comes together with the caption, not a second later. An effect shorter
        // than one second gives none.
        EXPECT_EQ(bangs(), c.bangs > 0 ? 1 : 0);
        // Pins the spacing to one second. With 3.7 s the loop runs twice: still 1 bang after 0.9 s
        // and 2 after 1.0 s, then still 2 and finally 3.
        for (int heardSoFar = 1; heardSoFar < c.bangs; ++heardSoFar) {
            Run(0.9);
            EXPECT_EQ(bangs(), heardSoFar);
            Run(0.1);
            EXPECT_EQ(bangs(), heardSoFar + 1);
        }
        ASSERT_TRUE(app.RunUntil([&] { return !run.IsRunning(); }, 8.0));
        // The count has to hold to the end of the run, so the remaining 0.7 s of the 3.7 s case
        // adds no fourth bang.
        EXPECT_EQ(bangs(), c.bangs);
        // Start switches the transition on, so it has to be off again before the next case.
        transition->gameObject().SetActive(false);
    }
}

// The page switches the transition off after each chapter end and on again at the next, in the
// language in force then.
TEST_F(ChapterUnlockTransitionTest, EveryChapterEndStartsOverFromTheFinishedChapterCaption) {
    PackInfo& meadow = Chapter("Morning Meadow", 1, 4);
    PackInfo& brook = Chapter("Quiet Brook", 5, 9);
    PackInfo& hollow = Chapter("Pine Hollow", 10, 14);
    // The badge object stays the same across both runs: the first run hides it, and the second has
    // to bring it back.
    engine::GameObject& lock = *transition->unlockedItem->gameObject().FindChild("Badge");

    engine::RoutineHandle first = Start(meadow, brook);
    EXPECT_TRUE(lock.ActiveSelf());
    ASSERT_TRUE(app.RunUntil([&] { return !first.IsRunning(); }, 8.0));
    EXPECT_FALSE(lock.ActiveSelf());
    transition->gameObject().SetActive(false);

    Tormelin::Localization::LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    // The log is emptied so that the final comparison holds the second run's five lines alone.
    heard.clear();
    engine::RoutineHandle second = Start(brook, hollow);
    EXPECT_EQ(Caption(), "Пройдено!");
    EXPECT_TRUE(lock.ActiveSelf());
    // Quiet Brook was the unlocked card in the first run and is now the finished one, so its range
    // appears on the other card, with the label in the new language.
    EXPECT_EQ(transition->activeItem->txtLevelsLabel->GetText(), "Уровни 5 - 9");
    ASSERT_TRUE(RunUntilCaption("Открыто!", 3.0));
    ASSERT_TRUE(app.RunUntil([&] { return !second.IsRunning(); }, 6.0));
    EXPECT_EQ(heard, (std::vector<std::string>{"hide btn_coins", "banner off", "ChangeBG Pine Hollow pinehollow_bg",
                                               "CameraPan back", "CameraPan up"}));
}

// A chapter's data and what its card should show. The picture is hidden only for the row that
// names an asset bundle but no thumbnail; with neither of them, as in the row without levels, it
// stays on.
struct CardCase {
    const char* name;
    int first;
    int last;
    const char* assetBundle;
    const char* thumbnail;
    const char* levelsLabel;
    bool thumbnailShown;
};

TEST_F(ChapterUnlockTransitionTest, ACardShowsTheChaptersNameRangeAndThumbnailAsTheChapterListDoes) {
    const CardCase cases[] = {
        {"Morning Meadow", 1, 4, "", "morningmeadow_thumb", "Levels 1 - 4", true},
        {"Harbour Lights", 41, 48, "chapters_coast", "harbourlights_thumb", "Levels 41 - 48", true},
        {"Misty Cove", 49, 52, "chapters_coast", "", "Levels 49 - 52", false},
        {"Empty", 1, 0, "", "", "THERE ARE NO LEVELS IN THIS CHAPTER!", true},
    };
    // A wide picture on a card taller than wide: its middle shows, undistorted.
    struct LoadedArt {
        // The order of clean-up matters: the library drops its textures while their renderer is
        // still registered, then the loader lets go of the renderer, and the member itself is
        // destroyed last.
        engine::NullRenderer renderer;
        LoadedArt() { engine::TextureLoader::UseRenderer(&renderer); }
        ~LoadedArt() {
            engine::AssetLibrary::Clear();
            engine::TextureLoader::UseRenderer(nullptr);
        }
    } art;
    engine::NullRenderer& renderer = art.renderer;
    // Four bytes for each pixel of an 800 by 400 picture, which is twice as wide as high.
    const std::vector<std::uint8_t> pixels(800 * 400 * 4, 255);
    const engine::TextureId wide = renderer.CreateTexture(800, 400, pixels);
    engine::AssetLibrary::AddTexture("morningmeadow_thumb", wide);
    engine::AssetLibrary::AddTexture("harbourlights_thumb", renderer.CreateTexture(800, 400, pixels));

    // The same card takes every row in turn, so anything left over from the row before would show
    // up in the checks.
    ChapterUnlockItemUI& card = *transition->unlockedItem;
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackInfo& chapter = Chapter(c.name, c.first, c.last);
        chapter.assetBundleName = c.assetBundle;
        chapter.thumbnailTexture = c.thumbnail;
        card.SetupChapter(chapter);
        EXPECT_EQ(card.txtChapterName->GetText(), c.name);
        EXPECT_EQ(card.txtLevelsLabel->GetText(), c.levelsLabel);
        EXPECT_EQ(card.chapterThumbImage->gameObject().ActiveSelf(), c.thumbnailShown);
        EXPECT_EQ(card.chapterThumbImage->Sprite(), engine::AssetLibrary::Texture(c.thumbnail));
    }

    EXPECT_EQ(card.chapterThumbImage->Uv(), (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f})) << "the last card had no picture";
    PackInfo& meadow = Chapter("Morning Meadow", 1, 4);
    meadow.thumbnailTexture = "morningmeadow_thumb";
    card.SetupChapter(meadow);
    const engine::Vec2 frame = card.chapterThumbImage->transform().Size();
    const engine::Rect shown = card.chapterThumbImage->Uv();
    // The cropping below goes by width only if the frame is narrower than the 2:1 picture, so this
    // is checked first.
    ASSERT_LT(frame.x, frame.y * 2.0f);
    EXPECT_EQ(card.chapterThumbImage->Sprite(), wide);
    EXPECT_FLOAT_EQ(shown.height, 1.0f);
    // The full height shows, and the visible share of the width is the frame's ratio divided by
    // the picture's 2. A frame with a ratio of 0.8 would show 0.4 of the width, from 0.3 to 0.7.
    EXPECT_NEAR(shown.width, (frame.x / frame.y) / 2.0f, 1e-4f);
    EXPECT_NEAR(shown.x + shown.width / 2.0f, 0.5f, 1e-4f);
}

} // namespace
} // namespace PTQ
