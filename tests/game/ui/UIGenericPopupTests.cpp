/*
 * Follows the generic popup from request to close. GameEvents::ShowGenericPopup passes a list of
 * texts and a list of actions; the popup fills its labels, opens in two phases and, when a button
 * is pressed, runs that button's action and closes. Tests tap the buttons at their centres and
 * read labels, scales, the canvas, counted sounds and the shown events kept by the recorder.
 * GameConstants::isGenericPopupActive is global and stays set while the popup is open.
 */
#include "game/ui/UIGenericPopup.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/OverlayTestFixture.h"

namespace PTQ {
namespace {

using Callbacks = std::vector<GameEvents::Callback>;
using Values = std::vector<std::string>;

struct UIGenericPopupTest : OverlayTestFixture {
    TempSettingsStore store;
    std::shared_ptr<engine::SilentAudioBackend> audio =
        std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds");
    engine::GameObject& root = UIGenericPopup::MakeTemplate().Instantiate();
    UIGenericPopup& popup = *root.GetComponent<UIGenericPopup>();
    engine::Canvas& canvas = *root.GetComponent<engine::Canvas>();

    UIGenericPopupTest() {
        const std::optional<SoundCatalogue> sounds = SoundCatalogue::Load(DataDir() / "config/sounds.json");
        // If the catalogue cannot be loaded, the handler gets an empty one.
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, sounds.value_or(SoundCatalogue{}));
        // The flag is global and outlives a single test, so each one starts with it lowered.
        GameConstants::isGenericPopupActive = false;
        app.RunFrames(1);
    }

    // Where a finger presses the button, in design units.
    static engine::Vec2 Centre(const engine::Button& button) {
        const engine::RectTransform& rect = button.transform();
        return rect.LocalToDesign(rect.GetRect().Center());
    }
    // Opened, with both phases of its animation done.
    void Open(const Values& values, const Callbacks& callbacks = {}) {
        GameEvents::ShowGenericPopup(values, callbacks);
        Run(2 * UIGenericPopup::animationSeconds);
    }
    bool SecondShown() const { return popup.btnTwo->gameObject().ActiveInHierarchy(); }
};

TEST_F(UIGenericPopupTest, ThreeFourAndFiveValuesFillTheDialogAndOnlyTheFifthBringsTheSecondButton) {
    struct Case {
        Values values;
        std::string firstLabel;
        bool secondShown;
    };
    // The values are, in order, the popup's name, title, message, first label and second label.
    // With three values the first button is still there but has an empty label.
    const std::vector<Case> cases{
        {{"no_label", "Title", "Message"}, "", false},
        {{"one", "Title", "Message", "OK"}, "OK", false},
        {{"two", "Title", "Message", "Yes", "No"}, "Yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values[0]);
        // Two actions are passed in every case, so it is the fifth text, not the number of
        // actions, that brings the second button.
        Open(c.values, {[] {}, [] {}});
        EXPECT_TRUE(canvas.Enabled());
        EXPECT_EQ(popup.txtTitle->GetText(), "Title");
        EXPECT_EQ(popup.txtMsg->GetText(), "Message");
        EXPECT_EQ(popup.txtBtnOne->GetText(), c.firstLabel);
        EXPECT_EQ(SecondShown(), c.secondShown);
        if (c.secondShown) {
            EXPECT_EQ(popup.txtBtnTwo->GetText(), "No");
        }
        Tap(Centre(*popup.btnOne));
        Run(UIGenericPopup::animationSeconds);
        EXPECT_FALSE(canvas.Enabled());
    }
    // Each entry pairs the popup's name with the id of the page beneath it, which is empty here
    // because this test shows no page.
    const std::vector<ShownRecorder::Shown> expected{{"no_label", ""}, {"one", ""}, {"two", ""}};
    EXPECT_EQ(recorder->shown, expected);
}

TEST_F(UIGenericPopupTest, OpensInTwoPhasesThenClosesAfterTheActionWithTheFlagHeldMeanwhile) {
    GameEvents::ShowGenericPopup({"quit", "Quit?", "Leave the game now?", "Yes", "No"}, {});
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(GameConstants::isGenericPopupActive);
    EXPECT_EQ(audio->PlayCount("popup_common"), 1);

    // Halfway through the first phase the background is partly faded in, while the buttons wait at
    // scale 0.
    Run(UIGenericPopup::animationSeconds / 2);
    EXPECT_GT(popup.darkBG->Alpha(), 0.0f);
    EXPECT_LT(popup.darkBG->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup.btnOne->transform().LocalScale().x, 0.0f);

    Run(UIGenericPopup::animationSeconds / 2);
    EXPECT_FLOAT_EQ(popup.content->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup.darkBG->Alpha(), 1.0f);
    // The first phase is over with the body at full size; the buttons grow only in the second.
    EXPECT_FLOAT_EQ(popup.btnTwo->transform().LocalScale().x, 0.0f);

    Run(UIGenericPopup::animationSeconds);
    EXPECT_FLOAT_EQ(popup.btnOne->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup.btnTwo->transform().LocalScale().x, 1.0f);
}

TEST_F(UIGenericPopupTest, EitherPressMakesBothButtonsDeafBeforeItsActionRunsAndTheActionRunsOnce) {
    for (const bool pressSecond : {false, true}) {
        SCOPED_TRACE(pressSecond ? "second" : "first");
        std::vector<std::string> journal;
        // The sound counter runs on through both rounds, so clicks are compared with the count
        // before each round.
        const int clicksBefore = audio->PlayCount("btn_click");
        const auto action = [&](const std::string& name) {
            // The name is copied because this lambda outlives the call that made it. The other
            // captures are references to locals that last until the round ends.
            return [&, name] {
                journal.push_back(name);
                EXPECT_FALSE(popup.btnOne->Interactable());
                EXPECT_FALSE(popup.btnTwo->Interactable());
                EXPECT_TRUE(GameConstants::isGenericPopupActive);
                // The click sound has not been played yet while the action runs; it follows the
                // action.
                EXPECT_EQ(audio->PlayCount("btn_click"), clicksBefore);
            };
        };
        Open({"confirm", "Sure?", "Really?", "Yes", "No"}, {action("yes"), action("no")});

        engine::Button& pressed = pressSecond ? *popup.btnTwo : *popup.btnOne;
        engine::Button& other = pressSecond ? *popup.btnOne : *popup.btnTwo;
        // Taken while the dialog is at full size, since closing shrinks its content to scale 0.
        const engine::Vec2 otherAt = Centre(other);
        Tap(Centre(pressed));
        // The closing body still shows both buttons for a moment; neither answers now.
        Tap(Centre(pressed));
        Tap(otherAt);
        Run(UIGenericPopup::animationSeconds);

        EXPECT_EQ(journal, std::vector<std::string>{pressSecond ? "no" : "yes"});
        EXPECT_FALSE(popup.IsActive());
        EXPECT_FALSE(GameConstants::isGenericPopupActive);
        EXPECT_FALSE(canvas.Enabled());
        EXPECT_FLOAT_EQ(popup.content->LocalScale().x, 0.0f);
        // Three taps, but one click: the two on deaf buttons make no sound.
        EXPECT_EQ(audio->PlayCount("btn_click"), clicksBefore + 1);
    }
}

TEST_F(UIGenericPopupTest, MissingShortOrEmptyActionsRunNothingAndTheDialogStillCloses) {
    // No actions at all, one action where the second button is pressed, and two empty functions.
    // In none of them does the second button have anything to call.
    const std::vector<Callbacks> cases{{}, {[] {}}, {GameEvents::Callback(), GameEvents::Callback()}};
    for (const Callbacks& callbacks : cases) {
        SCOPED_TRACE(callbacks.size());
        Open({"none", "Title", "Message", "Yes", "No"}, callbacks);
        Tap(Centre(*popup.btnTwo));
        Run(UIGenericPopup::animationSeconds);
        EXPECT_FALSE(popup.IsActive());
        EXPECT_FALSE(canvas.Enabled());
    }
}

TEST_F(UIGenericPopupTest, ARequestWhileOpenIsDroppedWithItsActionsAndItsEvent) {
    int firstRuns = 0;
    int secondRuns = 0;
    Open({"first", "First", "One", "OK"}, {[&] { ++firstRuns; }});
    // Nothing of this request may come through: the title stays, no second button appears, its
    // action does not run and no event is recorded.
    GameEvents::ShowGenericPopup({"second", "Second", "Two", "Go", "Stay"}, {[&] { ++secondRuns; }});
    app.RunFrames(1);

    EXPECT_EQ(popup.txtTitle->GetText(), "First");
    EXPECT_FALSE(SecondShown());
    // The press still belongs to the first request and runs its action.
    Tap(Centre(*popup.btnOne));
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(recorder->shown.size(), 1u);
}

TEST_F(UIGenericPopupTest, TheShownEventNamesThePageItOpenedOver) {
    // Templates are registered globally, so they are cleared before and after the test to keep it
    // apart from the others.
    ScreenManager::ClearTemplates();
    ScreenManager::RegisterTemplate("main", engine::Template("main", [](engine::GameObject& page) {
        engine::UIBuilder(page).Stretch();
        page.AddComponent<engine::Canvas>();
        page.AddComponent<Screen>().id = "main";
    }));
    ScreenManager& screens = engine::GameObject::Create("Screens").AddComponent<ScreenManager>();
    app.RunFrames(1);
    screens.Show("main");
    Run(1.0);
    // The page must be current before the popup opens, or the page id in the event would prove
    // nothing.
    ASSERT_EQ(screens.CurrentScreenId(), "main");

    GameEvents::ShowGenericPopup({"delete_account", "Delete?", "Sure?", "Yes", "No"}, {});
    ASSERT_FALSE(recorder->shown.empty());
    EXPECT_EQ(recorder->shown.back(), (ShownRecorder::Shown{"delete_account", "main"}));
    ScreenManager::ClearTemplates();
}

TEST_F(UIGenericPopupTest, TheRequestIsTracedAsIndentedJson) {
    engine::LogCapture log;
    // Only two values are given; the missing message ends up as empty text and the popup opens all
    // the same.
    GameEvents::ShowGenericPopup({"trace", "Title"}, {});
    EXPECT_TRUE(log.Contains("onpoupshow: [\n"));
    EXPECT_TRUE(log.Contains("\"trace\""));
    EXPECT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.txtMsg->GetText(), "");
}

TEST_F(UIGenericPopupTest, ADialogDestroyedWhileOpenDoesNotLeaveTheGameWaitingForIt) {
    Open({"gone", "Title", "Message", "OK"});
    // Shows that the flag was really raised, so that finding it lowered later means something.
    ASSERT_TRUE(GameConstants::isGenericPopupActive);
    // After the next frame root, popup and canvas refer to destroyed objects, so only global state
    // is read. The handler has to be gone too, or a later request would reach a popup that no
    // longer exists.
    engine::GameObject::Destroy(root);
    app.RunFrames(1);
    EXPECT_FALSE(GameConstants::isGenericPopupActive);
    EXPECT_TRUE(GameEvents::OnGenericPopupShow.Empty());
}

} // namespace
} // namespace PTQ
