/*
 * Runs the screen manager with recording pages and checks where pages stand, whether their canvas
 * is drawn, what the back stack holds and which announcements go out. Page templates are
 * registered first, then the manager is made, then moves are asked for and time is run forward to
 * look at a transition part way or at its end. Later tests add the popup manager, the save
 * manager, a back arrow, a fake ad service and a HUD callback, to check how page changes and back
 * presses reach them.
 */
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Preferences.h"
#include "game/save/SaveManager.h"
#include "game/ui/BannerService.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/ScreenBackButton.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

// Hears the manager's two announcements.
struct SwitchRecorder {
    engine::Lifetime life;
    // Both announcements go into one list, so a comparison checks their order as well as their
    // text: a move from main to chapter leaves "main>chapter", then "shown chapter".
    std::vector<std::string> heard;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnSwitching(const std::string& from, const std::string& to) { heard.push_back(from + ">" + to); }
    void OnShowing(const std::string& id) { heard.push_back("shown " + id); }
};

struct ScreenManagerTest : ManagersFixture {
    // Stays null until Build runs or the test makes the manager itself, so X and Walk can be used
    // only after that.
    ScreenManager* screens = nullptr;
    SwitchRecorder recorder;
    float width = 0;

    // Registers the five templates before making the manager, which gets its pages from them. The
    // recorder is attached afterwards, and the width is read from a built page because the swipe
    // checks measure positions against it.
    void Build(TransitionInfo show, TransitionInfo hide) {
        for (const char* id : {"main", "chapter", "level", "store", "game"}) {
            ScreenManager::RegisterTemplate(id, Page(id, show, hide));
        }
        screens = &MakeScreenManager();
        screens->OnSwitchingScreens.Add(&recorder, &SwitchRecorder::OnSwitching);
        screens->OnShowingScreen.Add(&recorder, &SwitchRecorder::OnShowing);
        width = Page(*screens, "main").RectT().Size().x;
    }
    float X(std::string_view id) { return Page(*screens, id).RectT().AnchoredPosition().x; }
    // Shows the pages in turn and gives each half a second, twice the quarter-second transitions
    // used here, so the last page is at rest on return. The heard list is emptied at the end, so a
    // test sees only the announcements of its own moves.
    void Walk(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            screens->Show(id);
            Run(0.5);
        }
        recorder.heard.clear();
    }
};

TEST_F(ScreenManagerTest, EveryPageStartsHiddenWithAFadingGroup) {
    Build(Swipe(0.25f), Swipe(0.25f));
    ASSERT_EQ(screens->screens.size(), 5u);
    for (Screen* screen : screens->screens) {
        EXPECT_FALSE(CanvasOn(*screen)) << screen->id;
        EXPECT_NE(screen->GetComponent<engine::CanvasGroup>(), nullptr);
        EXPECT_FALSE(screen->ScreenActive());
    }
    EXPECT_EQ(screens->CurrentScreenId(), "");
    EXPECT_EQ(screens->LastScreenId(), "");
}

TEST_F(ScreenManagerTest, ForwardMovesSwipeInFromTheRightAndStackTheOldPage) {
    Build(Swipe(0.25f), Swipe(0.25f));
    Walk({"main"});
    // Two data values go along with the move; the page records their number, which is the
    // "showing:2" checked at the end.
    screens->Show("chapter", std::vector<std::any>{3, std::string("forest")});
    EXPECT_FLOAT_EQ(X("chapter"), width) << "the swipe starts at once from its first value";
    EXPECT_TRUE(CanvasOn(Page(*screens, "main"))) << "the old page stays drawn while it leaves";
    // Half of the 0.25 second swipe. It moves evenly, so both pages have covered half the width:
    // the new one from width to width / 2, the old one from 0 to -width / 2.
    Run(0.125);
    EXPECT_FLOAT_EQ(X("chapter"), width / 2);
    EXPECT_FLOAT_EQ(X("main"), -width / 2);
    Run(0.125);
    EXPECT_FLOAT_EQ(X("chapter"), 0);
    EXPECT_FALSE(CanvasOn(Page(*screens, "main")));
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main"}));
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    EXPECT_EQ(screens->LastScreenId(), "main");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"main>chapter", "shown chapter"}));
    EXPECT_EQ(Page(*screens, "chapter").calls.back(), "showing:2");
}

TEST_F(ScreenManagerTest, BackSwipesInFromTheLeftAndPopsTheStack) {
    Build(Swipe(0.25f), Swipe(0.25f));
    // Leaves main and chapter on the stack with level current. Back takes chapter off the top,
    // which leaves only main.
    Walk({"main", "chapter", "level"});
    screens->Back();
    EXPECT_FLOAT_EQ(X("chapter"), -width);
    Run(0.125);
    EXPECT_FLOAT_EQ(X("level"), width / 2) << "the page left goes out to the right";
    Run(0.125);
    EXPECT_FLOAT_EQ(X("chapter"), 0);
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main"}));
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    EXPECT_EQ(Page(*screens, "chapter").calls.back(), "showing") << "a back move brings no data";
}

TEST_F(ScreenManagerTest, MovesThatChangeNothing) {
    Build(Swipe(0.25f), Swipe(0.25f));
    screens->Back();
    EXPECT_EQ(screens->CurrentScreenId(), "") << "back with an empty stack";
    Walk({"main", "level"});
    const std::size_t calls = Page(*screens, "level").calls.size();
    screens->Show("level");
    // Bringing new data does not make a show of the current page count as a move: the page is not
    // called again and the data is not delivered.
    screens->Show("level", std::vector<std::any>{1});
    EXPECT_EQ(Page(*screens, "level").calls.size(), calls) << "no hide, no show";
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main"}));
    EXPECT_TRUE(recorder.heard.empty());

    engine::LogCapture log;
    // An unknown id is logged and nothing else happens: the current page stays and no switch is
    // announced.
    screens->Show("nowhere");
    EXPECT_TRUE(log.Contains("[ScreenController] Could not find screen with the given screenId: nowhere"));
    EXPECT_EQ(screens->CurrentScreenId(), "level");
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(ScreenManagerTest, HomeGoesBackToMainAndEmptiesTheStack) {
    Build(Swipe(0.25f), Swipe(0.25f));
    Walk({"main", "chapter", "level", "store"});
    // The current page is not on the stack, so four pages walked leave three entries: main,
    // chapter and level.
    ASSERT_EQ(screens->BackStack().size(), 3u);
    screens->Home();
    EXPECT_FLOAT_EQ(X("main"), -width) << "a back move";
    EXPECT_TRUE(screens->BackStack().empty());
    Run(0.25);
    // Drops what the first Home announced, so the empty list below proves that Home on the main
    // page does nothing.
    recorder.heard.clear();
    screens->Home();
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, BackToDropsPagesUntilItFindsTheOneAsked) {
    Build(Swipe(0.25f), Swipe(0.25f));
    Walk({"main", "chapter", "level", "store"});
    // The stack is main, chapter, level. Level is dropped, chapter is taken off and shown, and
    // main remains.
    screens->BackTo("chapter");
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main"}));
    Run(0.5);
    // By now the stack holds only main, since store was left by the earlier back move and never
    // stacked. The search runs out of pages and ends at home with an empty stack.
    screens->BackTo("store");
    EXPECT_EQ(screens->CurrentScreenId(), "main") << "not on the stack: home";
    EXPECT_TRUE(screens->BackStack().empty());
}

TEST_F(ScreenManagerTest, AfterHidingTheCurrentPageTheNextShowReplacesNothing) {
    Build(Swipe(0.25f), Swipe(0.25f));
    Walk({"main", "game"});
    // Hiding the current page leaves no current id. The next show therefore has no page to switch
    // from: it announces only "shown level" and pushes nothing, so main from the walk is still the
    // single entry.
    screens->HideScreen("game");
    EXPECT_FALSE(CanvasOn(Page(*screens, "game"))) << "hidden at once";
    EXPECT_EQ(screens->CurrentScreenId(), "");
    screens->Show("level");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"shown level"}));
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main"}));
}

TEST_F(ScreenManagerTest, AnImmediateSwipeIsInPlaceAtOnce) {
    Build(Swipe(0.25f), Swipe(0.25f));
    RecordingScreen& level = Page(*screens, "level");
    // Moves the page off its place first, so that the zero below must come from the immediate
    // show. No time is run between the calls, which leaves no room for a tween to do the work.
    level.RectT().SetAnchoredPosition({300, 0});
    level.Show(false, true, std::nullopt);
    EXPECT_FLOAT_EQ(level.RectT().AnchoredPosition().x, 0);
    EXPECT_TRUE(CanvasOn(level));
    level.Hide(false, true);
    EXPECT_FALSE(CanvasOn(level));
}

TEST_F(ScreenManagerTest, FadeShowsAndHidesThroughTheFadingGroup) {
    Build(Fade(0.25f), Fade(0.25f));
    Walk({"main"});
    screens->Show("store");
    engine::CanvasGroup& store = Page(*screens, "store").CG();
    engine::CanvasGroup& main = Page(*screens, "main").CG();
    EXPECT_FLOAT_EQ(store.Alpha(), 0);
    Run(0.125);
    // Half way through the fade OutQuad gives 1 - (1 - 0.5) * (1 - 0.5) = 0.75. The leaving page
    // runs the same curve downwards and stands at 0.25.
    EXPECT_FLOAT_EQ(store.Alpha(), 0.75f) << "the tweens' default OutQuad";
    EXPECT_FLOAT_EQ(main.Alpha(), 0.25f);
    EXPECT_TRUE(CanvasOn(Page(*screens, "main")));
    // With the 0.125 already run this makes 0.265625 seconds, just past the 0.25 of the fade, so
    // its end has been handled.
    Run(0.140625);
    EXPECT_FLOAT_EQ(store.Alpha(), 1);
    EXPECT_FALSE(CanvasOn(Page(*screens, "main")));
}

TEST_F(ScreenManagerTest, ShowingAgainBeforeAHideEndsKeepsThePageUp) {
    Build(Fade(0.25f), Fade(0.25f));
    Walk({"main"});
    screens->Show("store");
    // Main is only half faded out when Back shows it again. The half second that follows runs well
    // past the time its hide would have ended, so a hide left running would switch the canvas off
    // and fail the check.
    Run(0.125);
    screens->Back();
    Run(0.5);
    EXPECT_TRUE(CanvasOn(Page(*screens, "main")));
    EXPECT_FLOAT_EQ(Page(*screens, "main").CG().Alpha(), 1);
    EXPECT_FALSE(CanvasOn(Page(*screens, "store")));
}

TEST_F(ScreenManagerTest, TransitionHandlersRunOnceTheTransitionIsUnderWay) {
    TransitionInfo show = Swipe(0.25f);
    std::vector<std::string> seen;
    // The handlers go into the template before the page exists, so they capture this pointer by
    // reference and do nothing while it is null. It is set once the manager has built the page.
    RecordingScreen* watched = nullptr;
    show.onTransition.push_back([&] {
        if (watched == nullptr) {
            return;
        }
        seen.push_back(std::to_string(static_cast<int>(watched->RectT().AnchoredPosition().x)) + " " +
                       (CanvasOn(*watched) ? "on" : "off"));
    });
    TransitionInfo still;
    still.onTransition.push_back([&] {
        if (watched != nullptr) {
            seen.push_back(CanvasOn(*watched) ? "on" : "off");
        }
    });
    ScreenManager::RegisterTemplate("main", Page("main", show, still));
    screens = &MakeScreenManager();
    watched = &Page(*screens, "main");
    screens->Show("main");
    screens->HideScreen("main");
    // No time is run between the show and the hide, so both handlers ran inside those calls. The
    // show handler finds the page drawn at the swipe's first position, 1080 to the right; the hide
    // handler, which has no swipe, finds the canvas already off.
    EXPECT_EQ(seen, (std::vector<std::string>{"1080 on", "off"}));
}

// Counts the saves of the progress record and whether the quit popup was open at each.
struct SaveCounter : ISaveable {
    // Gets one entry per save, so its size is also the number of saves.
    std::vector<bool> quitPopupOpenAtSave;
    std::string SaveId() const override { return "counter"; }
    nlohmann::ordered_json Save(bool) override {
        const PopupManager* popups = PopupManager::Instance();
        quitPopupOpenAtSave.push_back(popups != nullptr && popups->IsPopupActive("quit_popup"));
        return nlohmann::ordered_json::object();
    }
};

// The back handler hands the home page's presses over; its own tests press the key.
TEST_F(ScreenManagerTest, BackOnTheHomePageSavesAndAsksToQuit) {
    Preferences::SetIsTutorialCompleted(true);
    // A flag shared by the whole program, so it is turned off again at the end of the test.
    GameConstants::shouldSave = true;
    SaveManager& saves = engine::GameObject::Create("Saves").AddComponent<SaveManager>();
    SaveCounter counter;
    saves.Register(counter, saves.Token());
    CommonPopups::Register();
    Build(Swipe(0.25f), Swipe(0.25f));
    PopupManager& popups = MakePopupManager();
    Walk({"main"});

    GameConstants::isGenericPopupActive = true;
    EXPECT_FALSE(screens->HandleBackOnHome());
    EXPECT_FALSE(popups.IsAnyPopupActive()) << "not over the generic dialog";
    GameConstants::isGenericPopupActive = false;

    EXPECT_TRUE(screens->HandleBackOnHome());
    app.RunFrames(1);
    EXPECT_TRUE(popups.IsPopupActive("quit_popup"));
    EXPECT_EQ(popups.ActivePopups().size(), 1u);
    // A single false means one save, made while the quit popup was not yet open.
    EXPECT_EQ(counter.quitPopupOpenAtSave, (std::vector<bool>{false})) << "saved first";

    // The popup is already open, so the press is not taken: the handler returns false, makes no
    // second save and opens no second popup.
    EXPECT_FALSE(screens->HandleBackOnHome());
    app.RunFrames(1);
    EXPECT_EQ(popups.ActivePopups().size(), 1u) << "with the quit popup open nothing more happens";
    EXPECT_EQ(counter.quitPopupOpenAtSave.size(), 1u);
    GameConstants::shouldSave = false;
}

TEST_F(ScreenManagerTest, BackElsewhereIsLeftAlone) {
    CommonPopups::Register();
    Build(Swipe(0.25f), Swipe(0.25f));
    PopupManager& popups = MakePopupManager();
    Walk({"main", "level"});
    EXPECT_FALSE(screens->HandleBackOnHome());
    app.RunFrames(1);
    EXPECT_FALSE(popups.IsAnyPopupActive()) << "only the home page asks";

    // The key press is waiting while Back is called directly. The page goes one step back to main
    // and no quit popup opens, so the press had no effect of its own.
    engine::Input::InjectKeyPress(engine::Key::Escape);
    screens->Back();
    Run(0.5);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_FALSE(popups.IsAnyPopupActive()) << "the manager itself never reads the key";
}

TEST_F(ScreenManagerTest, TheBackArrowGoesBackAndShowsOnlyAwayFromHome) {
    Build(Swipe(0.25f), Swipe(0.25f));
    const engine::UIBuilder arrow = engine::UIBuilder::Root("Hud", "Hud").Child("Back");
    arrow.Anchor({0, 1}).Pivot({0, 1}).At({40, -40}).Size({150, 150});
    arrow.AddButton("<");
    arrow.Object().AddComponent<ScreenBackButton>();
    app.RunFrames(1);
    const engine::CanvasGroup& group = *arrow.Object().GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    Walk({"main", "chapter"});
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "faded in on leaving home";
    Walk({"level"});
    EXPECT_FLOAT_EQ(group.Alpha(), 1);

    // The middle of the arrow: it starts 40 in from the left and top edges and is 150 wide and
    // high, so its centre is 40 + 75 = 115 from each. The height is subtracted from because y
    // counts up from the bottom.
    const engine::Vec2 top = {115, engine::ScreenSpace::DesignRect().height - 115};
    engine::Input::InjectTap(ScreenPoint(top.x, top.y));
    Run(0.5);
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    engine::Input::InjectTap(ScreenPoint(top.x, top.y));
    // One frame takes in the tap, so the quarter second after it measures the fade itself.
    app.RunFrames(1);
    Run(0.25);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    // 0.875 is 1 - 0.5 * 0.5 * 0.5, a cubic ease-out at its half-way point. A further quarter
    // second brings the alpha to 0.
    EXPECT_NEAR(group.Alpha(), 1 - 0.875f, 1e-4f) << "fades out with EaseOut";
    Run(0.25);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
}

// Stands in for the ad service.
struct FakeAds {
    engine::Lifetime life;
    bool initialized = false;
    std::vector<bool> requests;

    void Install() {
        // Both callbacks point back at this object and are installed under its lifetime's token.
        // The first reports readiness, the second notes each request in order.
        BannerService::Install(life.Token(), {[this] { return initialized; }, [this](bool shown) { requests.push_back(shown); }});
    }
};

TEST_F(ScreenManagerTest, PagesAskForTheBannerOnceTheAdServiceIsReady) {
    FakeAds ads;
    ads.Install();
    ScreenManager::RegisterTemplate("main", Page("main", Swipe(0.25f), Swipe(0.25f), true));
    ScreenManager::RegisterTemplate("game", Page("game", Swipe(0.25f), Swipe(0.25f), false));
    screens = &MakeScreenManager();
    app.RunFrames(1);
    screens->Show("main");
    EXPECT_TRUE(ads.requests.empty()) << "not ready yet";
    ads.initialized = true;
    // Showing main earlier sent no request because the service was not ready. This call makes the
    // page on screen ask now; game, which is hidden, adds nothing.
    BannerService::AdManagerInitialized();
    EXPECT_EQ(ads.requests, (std::vector<bool>{true})) << "only the page shown answers";
    screens->Show("game");
    EXPECT_EQ(ads.requests, (std::vector<bool>{true, false}));
    // Main wants a banner, yet after this event showing it asks for none, which adds the last
    // false.
    GameEvents::RemoveAds();
    screens->Show("main");
    EXPECT_EQ(ads.requests, (std::vector<bool>{true, false, false}));
}

TEST_F(ScreenManagerTest, PagesWantNoBannerOnceAdsAreRemoved) {
    FakeAds ads;
    ads.initialized = true;
    ads.Install();
    Preferences::SetHasAdsRemoved(true);
    ScreenManager::RegisterTemplate("main", Page("main", Swipe(0.25f), Swipe(0.25f), true));
    screens = &MakeScreenManager();
    app.RunFrames(1);
    screens->Show("main");
    // The page still makes its request, but with false although its template wants a banner.
    EXPECT_EQ(ads.requests, (std::vector<bool>{false}));
}

TEST_F(ScreenManagerTest, TheHudShowsThroughWhatItInstalls) {
    Build(Swipe(0.25f), Swipe(0.25f));
    std::vector<bool> shown;
    engine::Lifetime hud;
    screens->SetHud(hud.Token(), [&](bool show) { shown.push_back(show); });
    screens->HideShowHud(false);
    screens->HideShowHud(true);
    // Ending the lifetime drops the callback, so the last call adds no third entry.
    hud.End();
    screens->HideShowHud(false);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace PTQ
