/*
 * Follows popups through the manager from Show to the end of their hide animation. A recording
 * popup writes its callbacks to a journal, the hub recorder keeps the events, and both are
 * compared with the manager's own view: the current id, the list of active popups and the result
 * passed to the opener. These do not change at the same moment, and many tests pin down their
 * order. A test registers its templates, calls Build once, shows popups and then runs the clock in
 * steps that fall before or after an animation's end.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Preferences.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/PopupLayout.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

// A zooming popup that writes down what happens to it.
class RecordingPopup : public Popup {
public:
    // Set by the template before the popup is first shown, since both callbacks use it unchecked.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnShowing(const UIData& data) override {
        journal->push_back(name() + " showing" + (data ? ":" + std::to_string(data->size()) : ""));
    }
    // The line is written first, then the base class does its own part of the hiding.
    void OnHiding() override {
        journal->push_back(name() + " hiding");
        Popup::OnHiding();
    }

private:
    // The tests expect this to equal the id the popup was registered under.
    std::string name() const { return gameObject().Name(); }
};

struct PopupManagerTest : ManagersFixture {
    std::vector<std::string> journal;
    PopupManager* popups = nullptr;

    // The builder captures the fixture, so each popup built from it writes to the same journal.
    engine::Template Dialog(std::string id, bool backCloses = true, bool hideAnimation = true) {
        return engine::Template(id, [this, backCloses, hideAnimation](engine::GameObject& root) {
            RecordingPopup& popup = root.AddComponent<RecordingPopup>();
            popup.journal = &journal;
            popup.canAndroidBackClosePopup = backCloses;
            popup.hideAnimation = hideAnimation;
            PopupLayout::Frame(root, popup, {800, 600});
        });
    }
    // Registers a plain dialog for each id, then builds the manager, so a test's special templates
    // must be registered before this call. Such tests pass an empty list. The events are cleared
    // last, so a test's expected list starts with its own first action.
    void Build(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            PopupManager::RegisterTemplate(id, Dialog(id));
        }
        popups = &MakePopupManager();
        hub.events.clear();
    }
    // Throws on an unknown id, so a misspelt one fails the test with its name and no null is
    // dereferenced.
    Popup& Find(std::string_view id) {
        for (const auto& info : popups->popupInfos) {
            if (info.popupId == id) {
                return *info.popup;
            }
        }
        throw std::runtime_error("no popup " + std::string(id));
    }
    engine::RectTransform& Panel(std::string_view id) { return *Find(id).animContainer; }
    // Counts entries and not distinct popups. The same popup can be in the list twice.
    std::size_t Open() const { return popups->ActivePopups().size(); }
};

TEST_F(PopupManagerTest, ShowReportsTheOpeningAndZoomsThePanelIn) {
    Build({"rate_us"});
    Popup& popup = Find("rate_us");
    EXPECT_FALSE(popup.gameObject().ActiveSelf()) << "inactive until shown";
    EXPECT_EQ(popups->CurrentPopupID(), "");
    popup.OnPopupShowCompleted.Add(&hub, &HubRecorder::OnPopupShown);
    popups->Show("rate_us", std::vector<std::any>{5});
    // The analytics event comes before the change of popup screen. No opener was named, so
    // coming_from is empty.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"popup_shown coming_from= popup_name=rate_us", "popup_screen rate_us"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"rate_us showing:1"}));
    EXPECT_TRUE(popup.gameObject().ActiveSelf());
    EXPECT_TRUE(popups->IsPopupActive("rate_us"));
    EXPECT_TRUE(popups->IsAnyPopupActive());
    // The panel is at scale 0 as soon as Show returns, before a frame is drawn, so it does not
    // flash at full size.
    EXPECT_FLOAT_EQ(Panel("rate_us").LocalScale().x, 0.0f);
    Run(popup.showAnimDuration / 2);
    // More than half the scale after half the time.
    EXPECT_GT(Panel("rate_us").LocalScale().x, 0.5f);
    Run(popup.showAnimDuration / 2);
    EXPECT_FLOAT_EQ(Panel("rate_us").LocalScale().x, 1.0f);
    EXPECT_EQ(hub.popupShows, 1);
}

TEST_F(PopupManagerTest, FadeAndMovePopupsComeAndGoByTheirOwnAnimation) {
    // Both popups share the template name "styled" but are found under the ids they are registered
    // with. One type serves for showing and hiding, so each animation is tested both ways.
    const auto make = [this](Popup::AnimType type) {
        return engine::Template("styled", [this, type](engine::GameObject& root) {
            RecordingPopup& popup = root.AddComponent<RecordingPopup>();
            popup.journal = &journal;
            PopupLayout::Frame(root, popup, {800, 600});
            popup.showAnimType = type;
            popup.hideAnimType = type;
            popup.startPos = {0, -1400};
            popup.endPos = {0, 40};
        });
    };
    PopupManager::RegisterTemplate("faded", make(Popup::AnimType::Fade));
    PopupManager::RegisterTemplate("moved", make(Popup::AnimType::Move));
    Build({});
    Popup& faded = Find("faded");
    Popup& moved = Find("moved");
    EXPECT_FLOAT_EQ(Panel("moved").AnchoredPosition().y, -1400) << "waits off-screen";
    popups->Show("faded");
    popups->Show("moved");
    const engine::CanvasGroup& group = *faded.GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    // Two steps of 0.25 s cover the opening: the first looks at it under way, the second at its
    // end.
    Run(0.25);
    EXPECT_GT(group.Alpha(), 0.5f);
    EXPECT_GT(Panel("moved").AnchoredPosition().y, -1400);
    Run(0.25);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_FLOAT_EQ(Panel("moved").AnchoredPosition().y, 40);

    moved.Hide(false);
    faded.Hide(false);
    Run(0.25);
    EXPECT_TRUE(faded.gameObject().ActiveSelf());
    EXPECT_LT(group.Alpha(), 1);
    Run(0.25);
    EXPECT_FALSE(faded.gameObject().ActiveSelf());
    EXPECT_FALSE(moved.gameObject().ActiveSelf());
    // Back at its start position after hiding, ready to move in again.
    EXPECT_FLOAT_EQ(Panel("moved").AnchoredPosition().y, -1400);
}

TEST_F(PopupManagerTest, AnUnknownIdIsReportedAndOpensNothing) {
    Build({"rate_us"});
    engine::LogCapture log;
    popups->Show("nowhere");
    // The analytics event goes out even though the lookup fails, but no popup_screen event
    // follows. The current id stays empty and does not become "NONE", because nothing has been
    // open yet.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"popup_shown coming_from= popup_name=nowhere"}));
    EXPECT_TRUE(log.Contains("[PopupController] Popup with id nowhere does not exist"));
    EXPECT_EQ(popups->CurrentPopupID(), "");
    EXPECT_EQ(Open(), 0u);
}

TEST_F(PopupManagerTest, TheOpenerHearsTheResultBeforeThePopupAnimatesAway) {
    Build({"rate_us"});
    std::vector<std::string> results;
    popups->Show("rate_us", std::nullopt, [&](bool cancelled, const UIData& data) {
        std::string line = cancelled ? "cancelled" : "chosen";
        if (data) {
            // HideWithAction passes its action as a std::string. The cast names that exact type
            // and would throw for any other.
            line += " " + std::any_cast<std::string>(data->front());
        }
        // The conversion to int cuts off the fraction, so a panel that had begun to shrink to 0.9
        // would read 0. A 1 shows that the callback ran before the animation began.
        line += " scale " + std::to_string(static_cast<int>(Panel("rate_us").LocalScale().x));
        results.push_back(line);
    });
    Run(0.5);
    Find("rate_us").HideWithAction("rate_now");
    EXPECT_EQ(results, (std::vector<std::string>{"chosen rate_now scale 1"}));
    // After a close the id is "NONE", while before the first opening it was empty. The popup
    // leaves the list at once, although its object stays active until the animation ends.
    EXPECT_EQ(popups->CurrentPopupID(), "NONE");
    EXPECT_EQ(Open(), 0u);
    EXPECT_TRUE(Find("rate_us").gameObject().ActiveSelf()) << "still animating away";
    Run(0.5);
    EXPECT_FALSE(Find("rate_us").gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Panel("rate_us").LocalScale().x, 1.0f) << "put back for the next opening";

    popups->Show("rate_us", std::nullopt, [&](bool cancelled, const UIData& data) {
        results.push_back(std::string(cancelled ? "cancelled" : "chosen") + (data ? " data" : " none"));
    });
    // Closed in the same frame it was shown. A close without an action reaches the opener as
    // cancelled and without data.
    EXPECT_TRUE(popups->CloseActivePopup(false));
    EXPECT_EQ(results.back(), "cancelled none");
}

TEST_F(PopupManagerTest, BackKeyClosesOnlyATopPopupThatAllowsIt) {
    PopupManager::RegisterTemplate("consent_popup", Dialog("consent_popup", false));
    Build({});
    EXPECT_FALSE(popups->CloseActivePopup(false)) << "nothing open";
    popups->Show("consent_popup");
    // Returns true although the popup refuses to close: the result says that a popup was there to
    // take the key, and it is false only with nothing open. Passing true, as further down, closes
    // the popup in spite of its setting.
    EXPECT_TRUE(popups->CloseActivePopup(false));
    EXPECT_TRUE(popups->IsPopupActive("consent_popup")) << "still open";
    EXPECT_EQ(Open(), 1u);
    EXPECT_TRUE(popups->CloseActivePopup(true));
    EXPECT_EQ(popups->CurrentPopupID(), "NONE");
    EXPECT_EQ(Open(), 0u);
}

TEST_F(PopupManagerTest, NestedPopupsReportNoneAfterTheTopOneHides) {
    Build({"settings_a", "settings_b"});
    popups->Show("settings_a");
    popups->Show("settings_b");
    Find("settings_b").Hide(false);
    // Hiding the top popup sets the id to "NONE" without going back to the one below. The id and
    // IsAnyPopupActive then report nothing open while settings_a is still in the list.
    EXPECT_EQ(popups->CurrentPopupID(), "NONE");
    EXPECT_FALSE(popups->IsAnyPopupActive());
    ASSERT_EQ(Open(), 1u);
    EXPECT_EQ(popups->ActivePopups().front(), &Find("settings_a"));
    // Closing works from the list and not from the reported id, so settings_a can still be closed.
    EXPECT_TRUE(popups->CloseActivePopup(false));
    EXPECT_EQ(Open(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"settings_a showing", "settings_b showing", "settings_b hiding",
                                                 "settings_a hiding"}));
}

TEST_F(PopupManagerTest, HidingAPopupBelowKeepsTheNameOfTheOneOnTop) {
    Build({"settings_a", "settings_b"});
    popups->Show("settings_a");
    popups->Show("settings_b");
    Find("settings_a").Hide(false);
    // Only the popup that is currently named may reset the id, so hiding the lower one leaves
    // settings_b reported.
    EXPECT_EQ(popups->CurrentPopupID(), "settings_b");
    EXPECT_TRUE(popups->IsAnyPopupActive());
}

TEST_F(PopupManagerTest, APopupOpenedFromACloseCallbackStaysReportedOpen) {
    Build({"daily_reward", "reward_ad_granted"});
    // The callback opens the next popup in the middle of the close. The id must be reset before
    // the callback runs, or the reset would wipe out the new popup's name.
    popups->Show("daily_reward", std::nullopt, [&](bool, const UIData&) { popups->Show("reward_ad_granted"); });
    EXPECT_TRUE(popups->CloseActivePopup(false));
    EXPECT_EQ(popups->CurrentPopupID(), "reward_ad_granted");
    EXPECT_TRUE(popups->IsAnyPopupActive());
    ASSERT_EQ(Open(), 1u);
    EXPECT_EQ(popups->ActivePopups().front(), &Find("reward_ad_granted"));

    // The harder case, where the popup reopens itself. The close still in progress must not start
    // a hide animation that would put the new opening away, and the full second at the end would
    // bring that to light.
    popups->Show("daily_reward", std::nullopt, [&](bool, const UIData&) { popups->Show("daily_reward"); });
    EXPECT_TRUE(popups->CloseActivePopup(false));
    EXPECT_TRUE(Find("daily_reward").IsShowing()) << "opened again from its own callback";
    EXPECT_TRUE(popups->IsPopupActive("daily_reward"));
    Run(1.0);
    EXPECT_TRUE(Find("daily_reward").gameObject().ActiveSelf());
}

TEST_F(PopupManagerTest, ShowingAnOpenPopupAgainOnlyReplacesTheCallback) {
    Build({"rate_us"});
    std::vector<std::string> results;
    popups->Show("rate_us", std::nullopt, [&](bool, const UIData&) { results.push_back("first"); });
    popups->Show("rate_us", std::nullopt, [&](bool, const UIData&) { results.push_back("second"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"rate_us showing"}));
    // The second Show adds another entry for the same popup but does not call OnShowing again. One
    // Hide must therefore remove both entries, or a ghost would block the checks for open popups.
    EXPECT_EQ(Open(), 2u);
    Find("rate_us").Hide(false);
    // The first callback is dropped and not called, so only the latest opener hears the result.
    EXPECT_EQ(results, (std::vector<std::string>{"second"}));
    EXPECT_EQ(Open(), 0u) << "one close leaves nothing behind";
}

TEST_F(PopupManagerTest, WithoutAHideAnimationThePopupPutsItselfAway) {
    PopupManager::RegisterTemplate("howtoplay", Dialog("howtoplay", true, false));
    Build({});
    popups->Show("howtoplay");
    Find("howtoplay").Hide(false);
    Run(1.0);
    // With hideAnimation off, hiding takes the popup off the list but leaves its object active.
    // Code that turns the animation off must deactivate the object itself.
    EXPECT_TRUE(Find("howtoplay").gameObject().ActiveSelf());
    EXPECT_EQ(Open(), 0u);
}

TEST_F(PopupManagerTest, ReopeningWhileItAnimatesAwayKeepsItUp) {
    Build({"rate_us"});
    popups->Show("rate_us");
    Run(0.5);
    Find("rate_us").Hide(true);
    // Reopens 0.1 s into the hide animation. The end of that animation would deactivate the
    // object, so showing has to cancel it. The second that follows is long enough to catch a late
    // ending.
    Run(0.1);
    popups->Show("rate_us");
    Run(1.0);
    EXPECT_TRUE(Find("rate_us").gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Panel("rate_us").LocalScale().x, 1.0f);
}

TEST_F(PopupManagerTest, QuitReportsTheLevelThenQuits) {
    Build({});
    // The level reported is one above the last completed, so 14 gives level_num=15.
    popups->lastCompletedLevel = [] { return 14; };
    popups->QuitApp();
    EXPECT_EQ(hub.events, (std::vector<std::string>{"exit_popup_yes_clicked level_num=15", "app_quit screen_name=main"}));
    EXPECT_TRUE(app.QuitRequested());
}

// Takes away one obstacle at a time: first the page is wrong, then a popup is open, and only then
// does the resume event go out. The challenge flag is on throughout.
TEST_F(PopupManagerTest, TheChallengeClockResumesOnlyInAPlayedChallengeWithNothingOpen) {
    ScreenManager::RegisterTemplate("game", Page("game", {}, {}));
    ScreenManager& screens = MakeScreenManager();
    Build({"reward_ad_fetching"});
    GameConstants::isChallengeModeActive = true;
    popups->ResumeChallengeTimer();
    EXPECT_TRUE(hub.events.empty()) << "not on the game page";
    screens.Show("game");
    popups->Show("reward_ad_fetching");
    // Drops the events of the opening itself, so the empty check below sees only what
    // ResumeChallengeTimer sends.
    hub.events.clear();
    popups->ResumeChallengeTimer();
    EXPECT_TRUE(hub.events.empty()) << "a popup is open";
    Find("reward_ad_fetching").Hide(false);
    popups->ResumeChallengeTimer();
    EXPECT_EQ(hub.events, (std::vector<std::string>{"resume_timer"}));
}

TEST_F(PopupManagerTest, TheHubOpensNoInternetThroughTheManager) {
    CommonPopups::Register();
    Build({});
    GameEvents::ShowNoInternetPopup();
    EXPECT_TRUE(popups->IsPopupActive("no_internet"));
    EXPECT_TRUE(Find("no_internet").CanAndroidBackClosePopup());
}

TEST_F(PopupManagerTest, OpeningPlaysThePopupCue) {
    auto audio = std::make_shared<engine::SilentAudioBackend>(std::string(GLYPHSTEAD_SOURCE_DIR) + "/data/sounds");
    auto catalogue = SoundCatalogue::Load(std::string(GLYPHSTEAD_SOURCE_DIR) + "/data/config/sounds.json");
    // Checked before the catalogue is dereferenced for the handler below.
    ASSERT_TRUE(catalogue);
    engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *catalogue);
    Build({"rate_us"});
    popups->Show("rate_us");
    EXPECT_EQ(audio->PlayCount("popup_common"), 1);
    Find("rate_us").playSound = false;
    // The popup is still open here. It must be hidden first so that the next Show is a real
    // opening and the unchanged count is due to playSound.
    Find("rate_us").Hide(false);
    popups->Show("rate_us");
    EXPECT_EQ(audio->PlayCount("popup_common"), 1);
}

TEST_F(PopupManagerTest, ButtonsPopInAfterThePanelAndVanishWhenItIsPutAway) {
    CommonPopups::Register();
    Build({});
    popups->Show("quit_popup");
    engine::GameObject* keep = Find("quit_popup").gameObject().FindDescendant("quit_popup_no");
    ASSERT_NE(keep, nullptr);
    // The button stays at scale 0 for the whole panel animation and grows in the 0.25 s after it,
    // so the waits below must be run in this order.
    EXPECT_FLOAT_EQ(keep->transform().LocalScale().x, 0.0f);
    Run(Find("quit_popup").showAnimDuration);
    EXPECT_FLOAT_EQ(keep->transform().LocalScale().x, 0.0f) << "the panel has just arrived";
    Run(0.25);
    EXPECT_FLOAT_EQ(keep->transform().LocalScale().x, 1.0f);
    popups->CloseActivePopup(false);
    Run(1.0);
    // Back at 0 once the popup is put away, so the button can pop in again at the next opening.
    EXPECT_FLOAT_EQ(keep->transform().LocalScale().x, 0.0f);
}

TEST_F(PopupManagerTest, ItsButtonsReportTheirPopupAndTheirLabel) {
    CommonPopups::Register();
    Build({});
    std::vector<bool> closes;
    // Waits a full second so the buttons have grown and can be hit, then clears the events so that
    // only those of the tap remain.
    const auto open = [&] {
        popups->Show("quit_popup", std::nullopt, [&](bool cancelled, const UIData&) { closes.push_back(cancelled); });
        Run(1.0);
        hub.events.clear();
    };
    // Looks up the button's centre at each tap, turns it from local to design and then to screen
    // coordinates, and runs one frame to deliver the tap. The name must exist, because the lookup
    // is not checked.
    const auto tap = [&](const char* name) {
        const engine::RectTransform& rect = Find("quit_popup").gameObject().FindDescendant(name)->transform();
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
    };
    open();
    tap("Close");
    EXPECT_EQ(hub.events, (std::vector<std::string>{"popup_button_clicked popup_name=quit_popup button_name=button_close"}));
    // Lets the closing animation finish, so the second opening starts from a popup that has been
    // put away.
    Run(1.0);
    open();
    tap("quit_popup_no");
    EXPECT_EQ(hub.events, (std::vector<std::string>{"popup_button_clicked popup_name=quit_popup button_name=quit_popup_no"}))
        << "without tables the label shows its key";
    // Both buttons close the popup as cancelled, the one labelled no as well as the close button.
    EXPECT_EQ(closes, (std::vector<bool>{true, true}));
}

} // namespace
} // namespace PTQ
