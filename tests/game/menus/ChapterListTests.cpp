/*
 * Covers the chapter list, from the state of one item to scrolling and taps. The first tests drive
 * a single PackItemUI with hand-made chapters, while the later ones build a whole catalogue
 * through the fixture and open the "chapter" screen. Where the next level falls within a chapter's
 * range decides whether it is locked, active or completed, and that state drives the panels, the
 * scroll target and what a tap does. Animations advance only through Run, so the timed checks
 * depend on the order of those calls.
 */
#include <deque>
#include <string>
#include <fmt/format.h>
#include <vector>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/ChapterListLayout.h"
#include "tests/game/menus/MenuListsFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;

// Makes chapters with an English and a Russian name each. The name table has six rows, so count
// must not exceed 6. With the default of four levels, the chapters cover 1 to 4, 5 to 8, 9 to 12
// and so on.
std::vector<AuthoredChapter> SomeChapters(int count, int levelsEach = 4) {
    const char* names[][2] = {{"Meadow", "Луг"},   {"Brook", "Ручей"},  {"Hollow", "Лощина"},
                              {"Orchard", "Сад"},  {"Hill", "Холм"},    {"Harbour", "Гавань"}};
    std::vector<AuthoredChapter> chapters;
    for (int i = 0; i < count; ++i) {
        chapters.push_back({names[i][0], names[i][1], std::vector<std::string>(levelsEach, "read")});
    }
    return chapters;
}

// A chapter of levels first..last on its own, as the catalogue numbers them.
PackInfo ChapterOf(int first, int last) {
    PackInfo chapter;
    chapter.packName = "Meadow";
    chapter.displayName = "Meadow";
    std::vector<LevelData> levels;
    for (int number = first; number <= last; ++number) {
        levels.emplace_back("{}");
        // The number belongs to the whole game, not to the chapter, so a chapter can start at 5 or
        // 10.
        levels.back().SetGameLevelNumber(number);
    }
    chapter.SetLevelDatas(std::move(levels));
    return chapter;
}

struct ChapterStateCase {
    int next;
    int first;
    int last;
    const char* state;
};

TEST_F(MenuListsFixture, ChapterStateFollowsTheNextLevelAcrossItsRange) {
    // The rows sit on the edges of the range. For levels 5 to 9, a next level of 3 is locked, 5
    // and 9 are both still active, and 10 is completed.
    const ChapterStateCase cases[] = {
        {0, 1, 4, "locked"},    {3, 5, 9, "locked"},    {5, 5, 9, "active"}, {7, 5, 9, "active"},
        {9, 5, 9, "active"},    {10, 5, 9, "completed"}, {42, 1, 4, "completed"},
    };
    // One item serves all rows, so each Setup must also clear the panels and the animation of the
    // state before.
    engine::GameObject& item = ChapterListLayout::Item().Instantiate(nullptr);
    PackItemUI& pack = *item.GetComponent<PackItemUI>();
    // A deque keeps its elements in place when one is added at the end, so a chapter handed to the
    // item earlier stays valid. A vector could move them.
    std::deque<PackInfo> shown;
    for (const ChapterStateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "next " << c.next << " in " << c.first << ".." << c.last);
        PackInfo& chapter = shown.emplace_back(ChapterOf(c.first, c.last));
        pack.Setup(chapter, c.next);
        const std::string state = c.state;
        EXPECT_EQ(pack.IsPackLocked(), state == "locked");
        EXPECT_EQ(pack.IsPackActive(), state == "active");
        for (engine::GameObject* panel : pack.lockPanels) {
            EXPECT_EQ(panel->ActiveSelf(), state == "locked");
        }
        EXPECT_EQ(pack.activePanel->ActiveSelf(), state == "active");
        EXPECT_EQ(pack.completedPanel->ActiveSelf(), state == "completed");
        // Completed chapters share the unlocked colour; only the locked state has its own.
        EXPECT_EQ(pack.numberOfLevelsText->GetColor(),
                  state == "locked" ? pack.lockedColorLevelText : pack.unlockedColorLevelText);
        EXPECT_EQ(pack.displayNameText->GetText(), "Meadow");
        EXPECT_EQ(pack.numberOfLevelsText->GetText(), fmt::format("Levels {} - {}", c.first, c.last));

        // Every state waits half a second, then grows in; the active one past its size.
        EXPECT_EQ(item.transform().LocalScale().x, 0.0f);
        Run(0.5);
        EXPECT_NEAR(item.transform().LocalScale().x, 0.0f, 0.05f);
        Run(0.5);
        if (state == "active") {
            // The active item keeps pulsing after it has grown in: 1.2 at 1.5 seconds, 1.0 at 3.5
            // and 1.2 again at 5.5. The other states stay at 1.0.
            Run(0.5);
            EXPECT_NEAR(item.transform().LocalScale().x, 1.2f, 1e-3f);
            Run(2.0);
            EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-3f);
            Run(2.0);
            EXPECT_NEAR(item.transform().LocalScale().x, 1.2f, 1e-3f);
        } else {
            EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-3f);
            Run(3.0);
            EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-3f);
        }
    }
}

TEST_F(MenuListsFixture, AChapterWithoutLevelsSaysSo) {
    engine::GameObject& item = ChapterListLayout::Item().Instantiate(nullptr);
    PackInfo empty;
    empty.packName = "Empty";
    item.GetComponent<PackItemUI>()->Setup(empty, 3);
    EXPECT_EQ(item.GetComponent<PackItemUI>()->numberOfLevelsText->GetText(), "THERE ARE NO LEVELS IN THIS CHAPTER!");
}

TEST_F(MenuListsFixture, ArtArrivingWhileListedSwapsTheLoadingPanelForTheThumbnail) {
    engine::GameObject& item = ChapterListLayout::Item().Instantiate(nullptr);
    PackItemUI& pack = *item.GetComponent<PackItemUI>();
    PackInfo chapter = ChapterOf(5, 9);
    // A named asset bundle without a picture yet is what makes the item show its loading panel, so
    // it is set before Setup.
    chapter.assetBundleName = "chapters_meadows";
    pack.Setup(chapter, 5);
    EXPECT_TRUE(pack.IsLoading());
    EXPECT_FALSE(pack.thumbnailImg->gameObject().ActiveSelf());

    // The texture and the chapter's fields must be ready before the event is raised, because the
    // item looks them up in response to it.
    engine::AssetLibrary::AddTexture("meadow_thumb", 21);
    chapter.bgPrefab = "meadow_bg";
    chapter.thumbnailTexture = "meadow_thumb";
    chapter.OnAssetUnpacked.Raise();
    EXPECT_FALSE(pack.IsLoading());
    EXPECT_TRUE(pack.thumbnailImg->gameObject().ActiveSelf());
    EXPECT_EQ(pack.thumbnailImg->Sprite(), 21u);

    // The pool hands the item to a chapter without a picture: the placeholder, not the meadow.
    PackInfo brook = ChapterOf(10, 14);
    pack.Setup(brook, 5);
    EXPECT_EQ(pack.thumbnailImg->Sprite(), engine::NoTexture);
    // The asset library is static, so its texture would otherwise remain for later tests.
    engine::AssetLibrary::Clear();
}

TEST_F(MenuListsFixture, TheListShowsEveryChapterAfterTheTutorialAndScrollsToTheActiveOne) {
    // Level 10 lies in Hollow, the third chapter, which is index 2 in the list. The tutorial is
    // not listed and does not shift that index.
    Build(SomeChapters(6), 10);
    screens->Show("chapter");
    EXPECT_EQ(titles.back(), "Chapters");
    ASSERT_EQ(ListedChapters().size(), 6u);
    EXPECT_EQ(ListedChapters()[2], &ChapterItem("Hollow"));
    EXPECT_TRUE(ChapterItem("Hollow").IsPackActive()); // levels 9..12
    EXPECT_EQ(Chapters().ScrollTarget(), 2);
    EXPECT_EQ(backgrounds.back(), "Hollow");
    EXPECT_FALSE(Logged("chapter_screen_buffering"));

    // The scroll settles on the active chapter's stop after jumping near it.
    Run(2.0);
    EXPECT_NEAR(Chapters().packListContainer->transform().AnchoredPosition().y,
                Chapters().StoppingPositions()[2].y, 0.5f);
}

struct ScrollStopsTest : MenuListsFixture, ::testing::WithParamInterface<int> {};

TEST_P(ScrollStopsTest, StopsEndWhereTheLastThreeChaptersFillTheView) {
    const int count = GetParam();
    Build(SomeChapters(count));
    screens->Show("chapter");
    const std::vector<engine::Vec2>& stops = Chapters().StoppingPositions();
    ASSERT_EQ(stops.size(), static_cast<std::size_t>(count));
    // One step is the height of an item plus the gap between items, the distance from one chapter
    // to the next.
    const float step = Chapters().contentLayoutGroup->spacing + ListedChapters()[0]->transform().Size().y;
    EXPECT_GT(step, 0.0f);
    for (int i = 0; i < count; ++i) {
        EXPECT_FLOAT_EQ(stops[i].x, 0.0f);
        // The stops grow by one step until three chapters are left to fill the view. For 6
        // chapters they are 0, 1, 2, 3, 3 and 3 steps. For 2 chapters, count - 3 is negative, so
        // the outer max holds every stop at 0.
        EXPECT_FLOAT_EQ(stops[i].y, step * static_cast<float>(std::max(0, std::min(i, count - 3))));
    }
}

INSTANTIATE_TEST_SUITE_P(ChapterCounts, ScrollStopsTest, ::testing::Values(2, 3, 6));

TEST_F(MenuListsFixture, WithNoActiveChapterTheListScrollsToTheSelectedOneOrTheTop) {
    // One level in each of the six chapters, all done, so no chapter is active and the list starts
    // at the top.
    Build(SomeChapters(6, 1), 6); // every level done
    screens->Show("chapter");
    EXPECT_EQ(Chapters().ScrollTarget(), 0);
    screens->Show("main");
    // Pack 0 is the tutorial, so pack 5 is the fifth listed chapter and has index 4. Leaving the
    // screen and showing it again makes the list choose its target anew.
    GameConstants::selectedPack = 5;
    screens->Show("chapter");
    EXPECT_EQ(Chapters().ScrollTarget(), 4);
}

TEST_F(MenuListsFixture, ALanguageChangeRebuildsTheListWithTheNewNamesOnce) {
    Build(SomeChapters(3));
    screens->Show("chapter");
    screens->Show("main");
    // The language changes while the list is hidden, so the new names have to appear when it is
    // next shown.
    LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    screens->Show("chapter");
    std::vector<std::string> names;
    for (const PackItemUI* item : ListedChapters()) {
        names.push_back(item->displayNameText->GetText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Луг", "Ручей", "Лощина"}));
    EXPECT_EQ(titles.back(), "Главы");
    // No item of the first build is left in the list beside the new ones.
    EXPECT_EQ(Chapters().packListContainer->ChildCount(), 3u);
}

TEST_F(MenuListsFixture, ALockedChapterOnlySaysSoAndAnOpenOneOpensItsLevels) {
    Build(SomeChapters(3), 2);
    screens->Show("chapter");
    // Brook starts at level 5 and is still locked. The tap is logged twice, once as a click and
    // once as a click on a locked chapter, but it changes neither the screen nor the selected
    // pack.
    Tap(ChapterItem("Brook").gameObject());
    EXPECT_EQ(toasts, (std::vector<std::string>{"Finish the earlier chapters to unlock this one!"}));
    EXPECT_TRUE(Logged("chapter_clicked chapter_num=2 chapter_name=Brook"));
    EXPECT_TRUE(Logged("chapter_locked_clicked chapter_num=2 chapter_name=Brook"));
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    EXPECT_FALSE(GameConstants::selectedPack);

    // Opening the screen already set a background; clearing the record leaves only what the second
    // tap adds.
    backgrounds.clear();
    Tap(ChapterItem("Meadow").gameObject());
    EXPECT_EQ(screens->CurrentScreenId(), "level");
    // Index 0 of the controller's list is the tutorial, so Meadow is index 1, the same number that
    // selectedPack holds.
    EXPECT_EQ(Levels().SelectedPackInfo(), &controller->PackInfos()[1]);
    EXPECT_EQ(GameConstants::selectedPack, 1);
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"Meadow"}));
    EXPECT_EQ(toasts.size(), 1u);
}

// A chapter whose pack has not come yet keeps its loading panel, and a tap waits for the art.
TEST_F(MenuListsFixture, ATapOnAnOpenChapterWhoseArtIsStillComingDoesNothing) {
    Build(SomeChapters(3), 6);
    // Set before the screen is shown, since the item decides whether it is loading when it is set
    // up. Index 2 is Brook.
    controller->PackInfos()[2].assetBundleName = "chapters_meadows";
    screens->Show("chapter");
    PackItemUI& brook = ChapterItem("Brook");
    // Confirms that Brook is open, so the tap below is held back by the missing art and not by a
    // lock. A locked chapter would have shown a toast.
    ASSERT_TRUE(brook.IsPackActive());
    EXPECT_TRUE(brook.IsLoading());

    backgrounds.clear();
    Tap(brook.gameObject());
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    EXPECT_TRUE(backgrounds.empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(brook.IsLoading());
}

} // namespace
} // namespace PTQ
