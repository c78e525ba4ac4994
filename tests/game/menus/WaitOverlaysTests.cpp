/*
 * Checks the loading screen and the ad wait, two overlays that fade in and out over the game page,
 * through the requests that raise them. An Overlay entry holds how to raise one of them and what
 * it should then show, report and let through, so the shared tests run the same steps on both. The
 * fixture builds a page with a button and puts both overlays under one "Game" object. A test
 * raises a request, lets time pass with Run, and reads back alpha, message, input blocking,
 * recorded reports and whether a tap still lands on the button.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/RotateAroundScript.h"
#include "game/menus/UIAdBuffer.h"
#include "game/menus/UILoadingScreen.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/OverlayTestFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;
using Shown = ShownRecorder::Shown;

// One of the two waits, as the game raises it and as a test finds it.
struct Overlay {
    // Looked up by name as a direct child of the game object, while the message may sit at any
    // depth below this root.
    const char* root;
    const char* message;
    // True asks to show and false to hide; the string is the request text, which an overlay may
    // translate before showing it.
    std::function<void(bool, const std::string&)> raise;
    // The entry the recorder should receive for a show that starts from hidden, and again for a
    // hide. A repeated show adds none.
    Shown reported;
    // What the first and second request carry and what the message then reads.
    std::string firstRequest;
    std::string firstText;
    std::string secondRequest;
    std::string secondText;
    // Whether a tap reaches the page below while it fades in, once shown, while it fades out and
    // once hidden.
    std::vector<bool> tapsThrough;
};

// Shows a plain text as it was given and replaces an empty one with the checking-progress message.
// Taps still pass while it fades in, and stay blocked until it has fully faded out.
const Overlay kLoading{"LoadingScreen", "LoadingMessage", GameEvents::ShowHideLoading,
                       {"checking_progress", "Auto"},
                       "Restoring your coins", "Restoring your coins",
                       "", "Checking your progress...",
                       {true, false, false, true}};
// Its requests are localization keys, so "msg_ad_buffer" reads "Loading ad...". Blocking is the
// reverse of the loading screen: taps stop as soon as the fade-in starts and pass again as soon as
// the fade-out does.
const Overlay kAdWait{"AdBuffer", "AdBufferMessage", GameEvents::ShowAdBuffer,
                      {"ad_buffer", "?"},
                      "msg_ad_buffer", "Loading ad...",
                      "weak_connection_title", "Weak connection",
                      {false, false, true, true}};
const Overlay* const kOverlays[] = {&kLoading, &kAdWait};

// Both waits over a page with one big button, as the game scene stacks them, in English.
struct WaitOverlaysTest : OverlayTestFixture {
    TempSettingsStore settings;
    std::shared_ptr<LocalizationCollection> tables = LocalizationCollection::Load(DataDir() / "localization");
    // Its token ties the button listener, which captures this fixture, to the fixture's own
    // lifetime.
    engine::Lifetime life;
    int pageTaps = 0;
    engine::GameObject* pageButton = nullptr;
    engine::GameObject* game = nullptr;

    WaitOverlaysTest() {
        // The language handler and English are set up before the overlays exist, because the
        // expected texts in the table are the English ones.
        engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
        tables->ChangeLanguage(LanguageType::English);
        // Global state that the loading screen's report is drawn from; the "Auto" in its table
        // entry depends on this value, so the destructor puts it back after a test that changes
        // it.
        GameConstants::signingInFrom = StateSignInFrom::Auto;

        const engine::UIBuilder page = engine::UIBuilder::Root("Page", "Screens");
        const engine::UIBuilder button = page.Child("Button");
        button.Anchor({0.5f, 0.5f}).Size({800.0f, 400.0f}).AddButton("Play").onClick.AddListener(life.Token(), [this] {
            ++pageTaps;
        });
        pageButton = &button.Object();
        game = &engine::GameObject::Create("Game");
        game->transform().StretchToParent();
        UILoadingScreen::MakeTemplate().Instantiate(game);
        UIAdBuffer::MakeTemplate().Instantiate(game);
        // Gives the new overlays a frame to start up before a test raises its first request.
        app.RunFrames(1);
    }
    ~WaitOverlaysTest() override { GameConstants::signingInFrom = StateSignInFrom::Auto; }

    // Searches from the current game object on each call, so the helpers built on it follow along
    // when a test replaces that object. A child of that name has to exist.
    engine::GameObject& Root(const Overlay& overlay) const { return *game->FindChild(overlay.root); }
    engine::CanvasGroup& Group(const Overlay& overlay) const { return *Root(overlay).GetComponent<engine::CanvasGroup>(); }
    std::string Message(const Overlay& overlay) const {
        return Root(overlay).FindDescendant(overlay.message)->GetComponent<engine::Text>()->GetText();
    }
    float Alpha(const Overlay& overlay) const { return Group(overlay).Alpha(); }
    // True only with both flags on. A false result therefore leaves open which one is off, and the
    // tests that need both off check them one by one.
    bool Blocking(const Overlay& overlay) const {
        return Group(overlay).Interactable() && Group(overlay).BlocksRaycasts();
    }
    bool Spinning() const { return game->FindDescendant("Spinner")->GetComponent<RotateAroundScript>()->IsRotating(); }
    // Whether a tap on the page's button got through.
    bool TapReachesPage() {
        const int before = pageTaps;
        const engine::RectTransform& rect = pageButton->transform();
        // Taps the middle of the button, converted from the button's local space to the design
        // space that Tap works in, so the point stays right if the layout moves.
        Tap(rect.LocalToDesign(rect.GetRect().Center()));
        // Compares with the count from before this tap, so earlier taps in the same test don't
        // matter.
        return pageTaps > before;
    }
};

TEST_F(WaitOverlaysTest, AtTheStartBothAreClearAndLetTapsThrough) {
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        // Exact zero, since a clear overlay should have no trace of a fade left.
        EXPECT_EQ(Alpha(*overlay), 0.0f);
        EXPECT_FALSE(Group(*overlay).Interactable());
        EXPECT_FALSE(Group(*overlay).BlocksRaycasts());
    }
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(TapReachesPage());
}

TEST_F(WaitOverlaysTest, ShowFadesInAndARepeatOnlyReplacesTheMessage) {
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        // Both passes share one recorder, so the first overlay's reports must be dropped before
        // the second is checked.
        recorder->shown.clear();
        overlay->raise(true, overlay->firstRequest);
        // Read before any frame has run: the message has to change within the raise itself.
        EXPECT_EQ(Message(*overlay), overlay->firstText);
        Run(UILoadingScreen::fadeSeconds / 2);
        // Wide bounds, so the test requires a fade in progress at half time without fixing its
        // curve.
        EXPECT_GT(Alpha(*overlay), 0.2f);
        EXPECT_LT(Alpha(*overlay), 1.0f);
        const float midway = Alpha(*overlay);

        overlay->raise(true, overlay->secondRequest);
        EXPECT_EQ(Message(*overlay), overlay->secondText);
        app.RunFrames(1);
        // A fade started over would drop back towards zero and land below the midway value after
        // one frame.
        EXPECT_GT(Alpha(*overlay), midway) << "the fade goes on, not over";
        Run(UILoadingScreen::fadeSeconds / 2);
        // Two half fades and the extra frame add up to a whole one, so full alpha here also shows
        // that the repeat did not lengthen the fade.
        EXPECT_EQ(Alpha(*overlay), 1.0f);
        EXPECT_TRUE(Blocking(*overlay));
        // Two requests but a single report, because the second came while the overlay was already
        // up.
        EXPECT_EQ(recorder->shown, std::vector<Shown>{overlay->reported});

        // Clears the screen again, so the next overlay is tested with nothing else up.
        overlay->raise(false, "");
        Run(UILoadingScreen::fadeSeconds);
        EXPECT_EQ(Alpha(*overlay), 0.0f);
    }
}

TEST_F(WaitOverlaysTest, TheLoadingScreenLogsEachRequestAndSpinsOnlyWhileUp) {
    engine::LogCapture log;
    GameEvents::ShowHideLoading(true, "cloud");
    // The request text is logged as passed in, straight after the colon.
    EXPECT_TRUE(log.Contains("Show Loading for :cloud"));
    Run(UILoadingScreen::fadeSeconds);
    EXPECT_TRUE(Spinning());
    GameEvents::ShowHideLoading(false, "cloud");
    EXPECT_TRUE(log.Contains("Hide Loading for :cloud"));
    Run(UILoadingScreen::fadeSeconds / 2);
    EXPECT_TRUE(Spinning()) << "still visible while it fades out";
    // The second half completes the fade-out, and only then may the spinner stop.
    Run(UILoadingScreen::fadeSeconds / 2);
    EXPECT_FALSE(Spinning());
}

TEST_F(WaitOverlaysTest, AnEmptyLoadingTextReadsCheckingProgressInTheLanguageInForce) {
    const struct {
        LanguageType language;
        std::string expected;
    } cases[] = {
        {LanguageType::English, "Checking your progress..."},
        {LanguageType::Portuguese, "Verificando seu progresso..."},
        {LanguageType::Russian, "Проверяем ваш прогресс..."},
    };
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(expected);
        tables->ChangeLanguage(language);
        // No hide between the languages: each pass relies on a repeated show looking its message
        // up again in the language just chosen.
        GameEvents::ShowHideLoading(true, "");
        EXPECT_EQ(Message(kLoading), expected);
    }
}

TEST_F(WaitOverlaysTest, TheLoadingScreenReportsWhereTheSignInStartedOnShowAndOnHide) {
    const struct {
        StateSignInFrom from;
        const char* name;
    } cases[] = {
        {StateSignInFrom::Auto, "Auto"},
        {StateSignInFrom::Settings, "Settings"},
        {StateSignInFrom::Achievements, "Achievements"},
    };
    for (const auto& [from, name] : cases) {
        SCOPED_TRACE(name);
        recorder->shown.clear();
        GameConstants::signingInFrom = from;
        GameEvents::ShowHideLoading(true, "");
        // Both requests come without a frame in between, so the reports must be made inside the
        // calls, with the sign-in source as it stands at that moment.
        GameEvents::ShowHideLoading(false, "");
        // An empty request is still reported under the "checking_progress" key, not as an empty
        // string.
        const Shown reported{"checking_progress", name};
        EXPECT_EQ(recorder->shown, (std::vector<Shown>{reported, reported}));
    }
}

TEST_F(WaitOverlaysTest, AHideMidFadeInFadesOutFromWhereItGot) {
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        recorder->shown.clear();
        overlay->raise(true, overlay->firstRequest);
        Run(UILoadingScreen::fadeSeconds / 2);
        const float midway = Alpha(*overlay);
        ASSERT_GT(midway, 0.2f);
        // Keeps the starting point clearly short of full, so the fade-out is known to begin
        // partway.
        ASSERT_LT(midway, 0.9f);

        overlay->raise(false, overlay->firstRequest);
        app.RunFrames(1);
        EXPECT_LT(Alpha(*overlay), midway);
        // With a midway alpha of 0.5, the next frame must lie between 0.3 and 0.5. Fading out from
        // full, or cutting straight to clear, would fall outside that range.
        EXPECT_GT(Alpha(*overlay), midway - 0.2f) << "no jump";
        Run(UILoadingScreen::fadeSeconds);
        EXPECT_EQ(Alpha(*overlay), 0.0f);
        EXPECT_FALSE(Blocking(*overlay));
        EXPECT_EQ(recorder->shown, (std::vector<Shown>{overlay->reported, overlay->reported}));
    }
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(TapReachesPage());
}

TEST_F(WaitOverlaysTest, ShowAndHideInOneFrameEndsHiddenAndOpen) {
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        recorder->shown.clear();
        overlay->raise(true, overlay->firstRequest);
        overlay->raise(false, overlay->firstRequest);
        // Twice the fade time, so a fade-in that outlived the hide would have finished and would
        // show up in the alpha.
        Run(UILoadingScreen::fadeSeconds * 2);
        EXPECT_EQ(Alpha(*overlay), 0.0f);
        EXPECT_FALSE(Group(*overlay).Interactable());
        EXPECT_FALSE(Group(*overlay).BlocksRaycasts());
        // The show is reported even though the hide in the same frame kept it from being seen.
        EXPECT_EQ(recorder->shown, (std::vector<Shown>{overlay->reported, overlay->reported}));
    }
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(TapReachesPage());
}

TEST_F(WaitOverlaysTest, HideAndShowInOneFrameFadesInAgainFromClear) {
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        overlay->raise(true, overlay->firstRequest);
        Run(UILoadingScreen::fadeSeconds);
        // Drops the report of the opening show, leaving just the hide and the second show to be
        // counted below.
        recorder->shown.clear();

        overlay->raise(false, overlay->firstRequest);
        overlay->raise(true, overlay->secondRequest);
        app.RunFrames(1);
        // Unlike a repeated show, which carries on from where it is, a show after a hide starts
        // over from clear, even when no frame passed between the two and the overlay was fully
        // visible.
        EXPECT_LT(Alpha(*overlay), 0.2f);
        Run(UILoadingScreen::fadeSeconds);
        EXPECT_EQ(Alpha(*overlay), 1.0f);
        EXPECT_TRUE(Blocking(*overlay));
        EXPECT_EQ(Message(*overlay), overlay->secondText);
        EXPECT_EQ(recorder->shown, (std::vector<Shown>{overlay->reported, overlay->reported}));
        EXPECT_FALSE(TapReachesPage());

        overlay->raise(false, "");
        Run(UILoadingScreen::fadeSeconds);
    }
}

TEST_F(WaitOverlaysTest, TapsReachThePageBelowOnlyWhenEachOverlayAllows) {
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        // Sampled in the order of tapsThrough: half a fade in, then after one and a half fades and
        // so fully shown, half a fade out, and finally hidden. The other overlay is hidden
        // throughout, so the result belongs to this one alone.
        std::vector<bool> through;
        overlay->raise(true, overlay->firstRequest);
        Run(UILoadingScreen::fadeSeconds / 2);
        through.push_back(TapReachesPage());
        Run(UILoadingScreen::fadeSeconds);
        through.push_back(TapReachesPage());
        overlay->raise(false, overlay->firstRequest);
        Run(UILoadingScreen::fadeSeconds / 2);
        through.push_back(TapReachesPage());
        Run(UILoadingScreen::fadeSeconds);
        through.push_back(TapReachesPage());
        EXPECT_EQ(through, overlay->tapsThrough);
    }
}

TEST_F(WaitOverlaysTest, TheOverlaysOfTheNextGameSceneAnswerOnceTheOldOnesAreGone) {
    engine::GameObject::Destroy(*game);
    app.RunFrames(1);
    // The old overlays must have taken their handlers off both events by now; one left behind
    // would answer the next scene's requests as well.
    EXPECT_EQ(GameEvents::OnShowingHidingLoading.Count(), 0u);
    EXPECT_EQ(GameEvents::OnShowAdBuffer.Count(), 0u);

    // The member must point at the new object before any helper is used, since the old one is
    // destroyed.
    game = &engine::GameObject::Create("Game");
    game->transform().StretchToParent();
    UILoadingScreen::MakeTemplate().Instantiate(game);
    UIAdBuffer::MakeTemplate().Instantiate(game);
    app.RunFrames(1);
    for (const Overlay* overlay : kOverlays) {
        SCOPED_TRACE(overlay->root);
        recorder->shown.clear();
        overlay->raise(true, overlay->firstRequest);
        Run(UILoadingScreen::fadeSeconds);
        EXPECT_EQ(Alpha(*overlay), 1.0f);
        // Exactly one report per show proves that only the new overlay answered.
        EXPECT_EQ(recorder->shown, std::vector<Shown>{overlay->reported});
    }
}

} // namespace
} // namespace PTQ
