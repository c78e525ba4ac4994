/*
 * Exercises the HUD bar at the top of the screens: how its parts show and hide, when they accept
 * input, and what its buttons do. Most changes arrive as global events that the bar listens to,
 * while button clicks are made by calling the bar's own methods. The fixture's recorder keeps
 * analytics, outro and sign-in requests as strings in order, and holds the callbacks so that a
 * test decides when an outro or a sign-in ends. Animations move only while the test runs frames,
 * so a value read straight after an event is the tween's starting value.
 */
#include <string>
#include <vector>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/ui/HudKeys.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {
namespace {

using Events = std::vector<std::string>;

// A button tween is not a whole number of frames long.
constexpr double kButtonDone = UIHudBar::kButtonSeconds + 2 * UIFixture::frame;

// Counts the openings of the achievements list.
class CountingAchievements : public AchievementsHandler {
public:
    // Does not call the base version, so the count rises without any achievements service behind
    // it.
    void ShowAchivementsUI() override { ++views; }
    int views = 0;
};

struct UIHudBarTest : HudSceneFixture {
    // Looks for a tween on the part's object, so it covers the title's fade as well as the
    // buttons' scaling.
    bool Tweening(std::string_view key) const { return engine::Tween::IsTweening(bar->Part(key)->gameObject()); }
};

TEST_F(UIHudBarTest, EveryPartStartsHiddenAndTheBarOwnsTheCoinCounter) {
    Build();
    // The title is left out of this list because it hides by alpha and not by scale; it is checked
    // on its own below.
    for (const char* key : {HudKeys::kCoins, HudKeys::kBack, HudKeys::kSettings, HudKeys::kChapter,
                            HudKeys::kAchievements}) {
        EXPECT_FLOAT_EQ(Scale(key), 0.0f) << key;
        EXPECT_FALSE(bar->IsButtonActive(key)) << key;
    }
    EXPECT_FLOAT_EQ(Alpha(HudKeys::kTitle), 0.0f);
    EXPECT_EQ(bar->canvas->SortingLayer(), "Hud");
    EXPECT_EQ(CoinController::Instance(), bar->coinController);
    // The counter sits on the coin button's own object, so it is shown, scaled and switched off
    // together with that button.
    EXPECT_EQ(&bar->coinController->gameObject(), &bar->btnCoinsShop->gameObject());

    const engine::GameObject& achievements = bar->btnAchievements->gameObject();
    // Guards the loop below: with a single child it could not show that one icon is picked and the
    // others are off.
    ASSERT_GE(achievements.Children().size(), 2u);
    for (const engine::GameObject* child : achievements.Children()) {
        EXPECT_EQ(child->ActiveSelf(), child->Name() == "GPGSIcon") << child->Name();
    }
}

TEST_F(UIHudBarTest, ButtonsGrowAndShrinkOnceAndAHalfWayTweenStartsOverFromTheOtherEnd) {
    Build();
    const char* back = HudKeys::kBack;
    // The flag tells what to do with the named parts: true shows them and false hides them,
    // despite the event's name.
    GameEvents::DisableHudButtons({back}, true);
    EXPECT_TRUE(Tweening(back));
    Run(UIHudBar::kButtonSeconds / 2);
    // At half time a linear tween would stand at 0.5. This easing is ahead of that, and it passes
    // 1 before it settles.
    EXPECT_GT(Scale(back), 0.5f) << "ease-out-back runs ahead";
    // The two waits add up to kButtonDone, so the tween is over although a half was taken out for
    // the check.
    Run(kButtonDone - UIHudBar::kButtonSeconds / 2);
    EXPECT_FLOAT_EQ(Scale(back), 1.0f);

    // Showing a shown part must start nothing. A restart would drop it to zero first and make it
    // flicker.
    GameEvents::DisableHudButtons({back}, true);
    EXPECT_FALSE(Tweening(back)) << "no bounce when already shown";
    EXPECT_FLOAT_EQ(Scale(back), 1.0f);

    GameEvents::DisableHudButtons({back}, false);
    Run(0.1);
    // The easing first moves away from its target, so on the way from 1 to 0 the scale rises above
    // 1 for a moment.
    EXPECT_GT(Scale(back), 1.0f) << "ease-in-back first swells";
    GameEvents::DisableHudButtons({back}, false);
    // No frame has run since the second hide, so the exact 1 is the restart value and not a point
    // on the old curve.
    EXPECT_FLOAT_EQ(Scale(back), 1.0f) << "caught half-way, the hide starts again from the top";
    Run(kButtonDone);
    EXPECT_FLOAT_EQ(Scale(back), 0.0f);
    GameEvents::DisableHudButtons({back}, false);
    EXPECT_FALSE(Tweening(back)) << "hiding twice animates once";

    GameEvents::DisableHudButtons({back}, true);
    Run(0.1);
    GameEvents::DisableHudButtons({back}, true);
    // The mirror case: a repeated show sets the scale to 0 at once and needs the full duration
    // again.
    EXPECT_FLOAT_EQ(Scale(back), 0.0f) << "a show caught half-way grows again from nothing";
    Run(kButtonDone);
    EXPECT_FLOAT_EQ(Scale(back), 1.0f);
}

TEST_F(UIHudBarTest, UnknownKeysAreSkippedAndShowingLeavesInteractionAlone) {
    Build();
    // Turned off before the show, so that the checks below can tell whether showing turns it back
    // on.
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
    // The coins stand between an unknown and an empty key, so they grow only if a failed lookup
    // skips that key and does not end the loop.
    GameEvents::DisableHudButtons({"btn_nowhere", HudKeys::kCoins, ""}, true);
    Run(kButtonDone);
    // The log gives the number of keys received, unknown ones included, and then the show flag:
    // three keys and 1.
    EXPECT_TRUE(log.Contains("DisablingHUDButtons:3:1"));
    EXPECT_TRUE(log.Contains("btn_nowhere Enabling"));
    EXPECT_FLOAT_EQ(Scale(HudKeys::kCoins), 1.0f);
    EXPECT_FALSE(bar->Part(HudKeys::kCoins)->Interactable()) << "showing does not touch the interactable flag";
    // Full size is not enough to count as active while interaction is off.
    EXPECT_FALSE(bar->IsButtonActive(HudKeys::kCoins));
    EXPECT_FLOAT_EQ(Scale(HudKeys::kBack), 0.0f);

    GameEvents::ChangeHudButtonsInteractions({"btn_nowhere", HudKeys::kCoins}, true);
    EXPECT_TRUE(bar->Part(HudKeys::kCoins)->Interactable());
    // Turning interaction on sets both flags, the one for being interactable and the one for
    // blocking touches.
    EXPECT_TRUE(bar->Part(HudKeys::kCoins)->BlocksRaycasts());
    EXPECT_TRUE(log.Contains("btn_coins Interaction ON"));
    EXPECT_FALSE(log.Contains("btn_nowhere Interaction"));
    EXPECT_FLOAT_EQ(Scale(HudKeys::kCoins), 1.0f) << "interaction leaves the size alone";
}

TEST_F(UIHudBarTest, TheTitleFadesFromTheOppositeEndAndTakesTouchesOnlyWhenShown) {
    Build();
    const char* title = HudKeys::kTitle;
    // A value between the ends shows that the fade does not start from the current alpha: it jumps
    // to 0 before rising.
    bar->pageTitleCG->SetAlpha(0.4f);
    GameEvents::DisableHudButtons({title}, true);
    EXPECT_FLOAT_EQ(Alpha(title), 0.0f) << "jumps to the opposite end first";
    // Input is accepted from the start of the fade, not from its end.
    EXPECT_TRUE(bar->pageTitleCG->Interactable());
    Run(UIHudBar::kTitleFadeSeconds / 2);
    const float halfWay = Alpha(title);
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);

    GameEvents::DisableHudButtons({title}, false);
    EXPECT_FLOAT_EQ(Alpha(title), 1.0f) << "the running fade is dropped and the hide starts from 1";
    EXPECT_FALSE(bar->pageTitleCG->BlocksRaycasts());
    Run(UIHudBar::kTitleFadeSeconds);
    EXPECT_FLOAT_EQ(Alpha(title), 0.0f);
    // Waits one more full fade. A show tween that was still alive would have raised the alpha
    // again by now.
    Run(UIHudBar::kTitleFadeSeconds);
    EXPECT_FLOAT_EQ(Alpha(title), 0.0f) << "the dropped show never comes back";

    GameEvents::DisableHudButtons({title}, false);
    EXPECT_FALSE(Tweening(title)) << "already hidden";
}

TEST_F(UIHudBarTest, TitleSizeCountsLettersNotBytes) {
    Build();
    struct Case {
        const char* title;
        float size;
    };
    // The cases sit on both sides of the limit: nine letters keep the normal size and ten take the
    // smaller one. In UTF-8 the Cyrillic title with one digit has 9 letters but 16 bytes, and
    // "Nível 123" has 9 letters but 10 bytes, so counting bytes would shrink both.
    const Case cases[] = {
        {"Level 123", UIHudBar::kTitleSize},       {"Level 1234", UIHudBar::kLongTitleSize},
        {"Уровень 9", UIHudBar::kTitleSize},       {"Уровень 10", UIHudBar::kLongTitleSize},
        {"Nível 1234", UIHudBar::kLongTitleSize},  {"Nível 123", UIHudBar::kTitleSize},
        {"", UIHudBar::kTitleSize},
    };
    for (const Case& c : cases) {
        GameEvents::ChangePageTitle(c.title);
        EXPECT_EQ(bar->txtPageTitle->GetText(), c.title);
        EXPECT_FLOAT_EQ(bar->txtPageTitle->FontSize(), c.size) << c.title;
    }
}

// Breaks one condition at a time and restores it before the next, so each refusal has a single
// cause.
TEST_F(UIHudBarTest, ButtonActiveNeedsUsableActiveAndGrown) {
    Build();
    const char* back = HudKeys::kBack;
    EXPECT_FALSE(bar->IsButtonActive(back)) << "hidden";
    ShowParts({back});
    EXPECT_TRUE(bar->IsButtonActive(back));
    GameEvents::ChangeHudButtonsInteractions({back}, false);
    EXPECT_FALSE(bar->IsButtonActive(back)) << "not interactable";
    GameEvents::ChangeHudButtonsInteractions({back}, true);
    bar->btnBack->gameObject().SetActive(false);
    EXPECT_FALSE(bar->IsButtonActive(back)) << "inactive";
    bar->btnBack->gameObject().SetActive(true);
    EXPECT_TRUE(bar->IsButtonActive(back));
    // An unknown key is answered with false, so callers need not check that the part exists.
    EXPECT_FALSE(bar->IsButtonActive("btn_nowhere"));
}

TEST_F(UIHudBarTest, GameStatesShowOrHideTheWholeBar) {
    struct Case {
        GameStates state;
        bool tutorialDone;
        float alpha;
    };
    // The states run one after another on the same bar, so the first four cases switch it off and
    // on in turn. Consent appears twice because its result depends on the tutorial flag: hidden
    // before the tutorial is done, shown after.
    const Case cases[] = {
        {GameStates::Tutorial, true, 0.0f},  {GameStates::Game, false, 1.0f},
        {GameStates::Consent, false, 0.0f},  {GameStates::Consent, true, 1.0f},
        {GameStates::Tutorial, false, 0.0f}, {GameStates::DailyReward, true, 0.0f},
        {GameStates::AppUpdate, true, 0.0f},
    };
    Build();
    for (const Case& c : cases) {
        // Set before the state changes, because the bar reads it while handling the event.
        Preferences::SetIsTutorialCompleted(c.tutorialDone);
        GameEvents::ChangeState(c.state);
        EXPECT_FLOAT_EQ(bar->cg->Alpha(), c.alpha) << ToString(c.state);
        // A hidden bar must also refuse input, so interaction is expected exactly when the alpha
        // is 1.
        EXPECT_EQ(bar->cg->Interactable(), c.alpha == 1.0f) << ToString(c.state);
    }

    for (const char* key : {HudKeys::kBack, HudKeys::kCoins, HudKeys::kSettings}) {
        // Clears both the interactable flag and touch blocking, which lets the checks below show
        // that entering the game restores only the first.
        bar->Part(key)->ChangeInteraction(false);
    }
    GameEvents::ChangeState(GameStates::Game);
    EXPECT_TRUE(bar->Part(HudKeys::kBack)->Interactable());
    EXPECT_TRUE(bar->Part(HudKeys::kCoins)->Interactable());
    EXPECT_FALSE(bar->Part(HudKeys::kSettings)->Interactable()) << "only back and coins";
    EXPECT_FALSE(bar->Part(HudKeys::kBack)->BlocksRaycasts()) << "touch blocking stays";
}

TEST_F(UIHudBarTest, ThePlusBadgeHidesOnlyInTheStoreAndTheTutorialEndBringsTheBarBack) {
    Build();
    struct Step {
        const char* page;
        bool badge;
    };
    // The store comes twice, each time followed by another page, so the badge must return as well
    // as hide, whichever page comes next.
    for (const Step& step : {Step{"main", true}, Step{"store", false}, Step{"game", true}, Step{"store", false},
                             Step{"chapter", true}}) {
        Open(step.page);
        EXPECT_EQ(bar->coinPlusIcon->ActiveSelf(), step.badge) << step.page;
    }
    GameEvents::ChangeState(GameStates::Tutorial);
    // Opening a page does not undo the hiding done by the tutorial state; the tutorial's end page
    // does, with no further state change.
    Open("game");
    EXPECT_FLOAT_EQ(bar->cg->Alpha(), 0.0f);
    Open("tutorial_level_complete");
    EXPECT_FLOAT_EQ(bar->cg->Alpha(), 1.0f);
}

TEST_F(UIHudBarTest, TheBarLiftsOverPopupsAndBack) {
    Build();
    GameEvents::ChangeHudSortingOrder(true);
    EXPECT_EQ(bar->canvas->SortingLayer(), "Popups");
    EXPECT_EQ(bar->canvas->SortingOrder(), UIHudBar::kOnTopSortingOrder);
    GameEvents::ChangeHudSortingOrder(false);
    EXPECT_EQ(bar->canvas->SortingLayer(), "Hud");
    // The order must go back along with the layer, or the bar would keep its raised place within
    // its own layer.
    EXPECT_EQ(bar->canvas->SortingOrder(), 0);
}

// The coin button on the game page, on the home page (after its outro) and in a challenge.
TEST_F(UIHudBarTest, TheStoreButtonLeavesForTheStore) {
    Build();
    Open("game");
    ShowParts({HudKeys::kCoins, HudKeys::kBack});
    bar->OnStoreClicked();
    // The whole list is compared, so the order counts too. On the game page the store opens at
    // once and the two buttons stop taking input.
    EXPECT_EQ(heard.events, (Events{"af coin_shop_pressed", "coin_shop_pressed_gameplay level_num=#0",
                                    "coin_shop_pressed screen_name=game", "social_promo off", "app_promo off"}));
    EXPECT_EQ(screens->CurrentScreenId(), "store");
    EXPECT_FALSE(bar->Part(HudKeys::kCoins)->Interactable());
    EXPECT_FALSE(bar->Part(HudKeys::kBack)->Interactable());

    heard.events.clear();
    Open("main");
    bar->OnStoreClicked();
    EXPECT_EQ(heard.events, (Events{"af coin_shop_pressed", "coin_shop_pressed screen_name=main level_num=1",
                                    "social_promo off", "app_promo off", "outro store"}));
    EXPECT_EQ(screens->CurrentScreenId(), "main") << "the home page plays its outro first";
    // Asserted because the next line calls it, and calling an empty std::function throws.
    ASSERT_TRUE(heard.outroEnd);
    // Stands in for the home page finishing its outro; the store must open from this callback and
    // not before.
    heard.outroEnd();
    EXPECT_EQ(screens->CurrentScreenId(), "store");

    heard.events.clear();
    // The flag is set before the game page opens, so the same click now also pauses the timer and
    // turns the challenge coins off.
    GameConstants::isChallengeModeActive = true;
    Open("game");
    bar->OnStoreClicked();
    EXPECT_EQ(screens->CurrentScreenId(), "store");
    EXPECT_EQ(heard.Starting("pause_timer").size(), 1u);
    EXPECT_EQ(heard.events.back(), "challenge_coins off");
}

TEST_F(UIHudBarTest, TheStoreButtonIsRefusedMidWordOrPowerup) {
    struct Case {
        const char* name;
        bool formingWord;
        bool powerup;
    };
    Build();
    Open("game");
    ShowParts({HudKeys::kCoins, HudKeys::kBack});
    // Each case sets both flags, so the second clears the word flag left by the first and tests
    // the powerup alone.
    for (const Case& c : {Case{"forming a word", true, false}, Case{"powerup in use", false, true}}) {
        GameConstants::isWordForming = c.formingWord;
        GameConstants::isPowerupActive = c.powerup;
        heard.events.clear();
        bar->OnStoreClicked();
        // One frame gives any delayed page change the chance to show itself before the checks.
        app.RunFrames(1);
        EXPECT_TRUE(heard.events.empty()) << c.name << ": not even analytics";
        EXPECT_EQ(screens->CurrentScreenId(), "game") << c.name;
        EXPECT_TRUE(bar->IsButtonActive(HudKeys::kCoins)) << c.name;
        EXPECT_TRUE(bar->IsButtonActive(HudKeys::kBack)) << c.name;
    }
}

TEST_F(UIHudBarTest, StoreAndSettingsWithoutTheirPagesChangeNothing) {
    // The names passed here are the pages to leave out of the scene, so both buttons have nowhere
    // to go.
    Build({"store", "settings"});
    Open("main");
    ShowParts({HudKeys::kCoins, HudKeys::kSettings});
    bar->OnStoreClicked();
    bar->OnSettingsClicked();
    app.RunFrames(1);
    // The page has to be looked up before anything is reported or changed; otherwise the buttons
    // would stay disabled with no page to leave.
    EXPECT_TRUE(heard.events.empty()) << "no outro, no analytics";
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(bar->IsButtonActive(HudKeys::kCoins)) << "no HUD change";
    EXPECT_TRUE(log.Contains("no store page yet"));
    EXPECT_TRUE(log.Contains("no settings page yet"));
}

TEST_F(UIHudBarTest, SettingsAndChaptersButtons) {
    Build();
    Open("main");
    bar->OnSettingsClicked();
    EXPECT_EQ(heard.events, (Events{"settings_clicked level_num=1 sign_in_state=GUEST"}));
    EXPECT_EQ(screens->CurrentScreenId(), "settings");

    heard.events.clear();
    Open("main");
    // Turned off first, so that the check after the click shows the chapters button turning it on
    // again.
    bar->Part(HudKeys::kBack)->SetInteractable(false);
    bar->OnChaptersClicked();
    EXPECT_TRUE(bar->Part(HudKeys::kBack)->Interactable());
    EXPECT_EQ(heard.events, (Events{"chapters_btn_clicked", "outro chapter"}));
    // Still on the home page: as with the store, the change waits for the end of the outro.
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    heard.outroEnd();
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");

    heard.events.clear();
    Open("level");
    bar->OnChaptersClicked();
    // The outro belongs to the home page. From the level list the chapters open directly, without
    // a callback.
    EXPECT_EQ(heard.events, (Events{"chapters_btn_clicked"})) << "no outro away from home";
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
}

TEST_F(UIHudBarTest, AchievementsSignInFirstAndSaySoWhenItFails) {
    Build();
    Open("main");
    const std::string clicked = "achievements_btn_clicked sign_in_state=GUEST user_type=fresh_install level_num=1";

    // Offline, the click stops at the connection check, before any analytics or sign-in.
    GameConstants::IsInternetConnected = false;
    bar->OnAchievementsClicked();
    app.RunFrames(1);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(popups->IsPopupActive("no_internet"));
    // Closed and given time to disappear, so the following clicks start without a popup open.
    popups->CloseActivePopup(true);
    Run(0.5);
    GameConstants::IsInternetConnected = true;

    bar->OnAchievementsClicked();
    EXPECT_EQ(heard.events, (Events{clicked, "loading msg_signing_in", "sign_in 2"}));
    // Remembers across the sign-in that the list was asked for. It stays set after success and is
    // cleared after failure.
    EXPECT_TRUE(GameConstants::isAchievementsShowPending);
    ASSERT_TRUE(heard.signInResult);
    heard.events.clear();
    // Success does not open the list from here; it asks for a progress check and leaves the
    // pending flag for that.
    heard.signInResult(true);
    EXPECT_EQ(heard.events, (Events{"check_progress"})) << "the progress check opens the view";
    EXPECT_TRUE(GameConstants::isAchievementsShowPending);

    heard.events.clear();
    bar->OnAchievementsClicked();
    // The click's own events were checked above, so they are dropped and only those caused by the
    // failed answer are compared.
    heard.events.clear();
    heard.signInResult(false);
    EXPECT_EQ(heard.events,
              (Events{"loading off", "dialog sign_in_failed title_signin_failed msg_signin_failed btn_okay"}));
    EXPECT_FALSE(GameConstants::isAchievementsShowPending);

    heard.events.clear();
    GameConstants::IsSignedIn = true;
    // Signed in but with no handler in the scene: the click is still reported, and a log line
    // takes the place of the list.
    bar->OnAchievementsClicked();
    EXPECT_EQ(heard.events, (Events{"achievements_btn_clicked sign_in_state=REGISTERED user_type=fresh_install level_num=1"}));
    EXPECT_TRUE(log.Contains("ShowAchivementsUI: no achievements service"));

    // Created only now, so the click before it could run without a handler; this one finds the new
    // component and calls it once.
    auto& achievements = engine::GameObject::Create("@AchievementsHandler").AddComponent<CountingAchievements>();
    heard.events.clear();
    bar->OnAchievementsClicked();
    EXPECT_EQ(achievements.views, 1) << "signed in, the list opens at once";
    EXPECT_EQ(heard.Starting("sign_in"), Events{});
    EXPECT_FALSE(GameConstants::isAchievementsShowPending);
}

} // namespace
} // namespace PTQ
