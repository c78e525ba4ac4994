/*
 * Gives tests of the screen and popup managers a ready frame and turns what happens in it into
 * text they can compare. Hub events and page callbacks are flattened into strings in the order
 * they arrive, so one list comparison checks both content and order. The registered templates and
 * the two GameConstants flags outlive a test, so the fixture resets them on the way in and on the
 * way out. The Make functions add a manager and run one frame, after which the test can use it.
 */
#pragma once
#include <string>
#include <vector>
#include "engine/anim/TweenRunner.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/UIInputFixture.h"

namespace PTQ {

// A page that writes down what it is told.
class RecordingScreen : public Screen {
public:
    std::vector<std::string> calls;

protected:
    // The number is how many values came with the call: one value gives "showing:1", no data gives
    // plain "showing".
    void OnShowing(const UIData& data) override {
        calls.push_back(data ? "showing:" + std::to_string(data->size()) : "showing");
    }
    void OnHiding() override { calls.push_back("hiding"); }
};

// What the hub's analytics and popup events carried.
struct HubRecorder {
    // Ends with the recorder, so whoever holds its token can tell that the recorder is gone.
    engine::Lifetime life;
    std::vector<std::string> events;
    int popupShows = 0;
    engine::LifetimeToken Token() const { return life.Token(); }

    // The hub is given this object's address, so events reach this instance and not a copy of it.
    HubRecorder() {
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &HubRecorder::OnAnalytics);
        GameEvents::OnPopupScreenChanged.Add(this, &HubRecorder::OnPopupScreen);
        GameEvents::OnPauseChallengeTimer.Add(this, &HubRecorder::OnPauseChallengeTimer);
    }
    // Builds lines such as "popup_shown coming_from= popup_name=rate_us". The pairs stand in the
    // order the container yields them, and an empty value leaves a bare equals sign.
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + value;
        }
        events.push_back(line);
    }
    void OnPopupScreen(const std::string& id) { events.push_back("popup_screen " + id); }
    // Not subscribed in the constructor. A test adds it to the popup whose completed opening it
    // wants to count.
    void OnPopupShown() { ++popupShows; }
    void OnPauseChallengeTimer(bool pause) { events.push_back(pause ? "pause_timer" : "resume_timer"); }
};

// The screen and popup managers in a headless frame with tweens, input and a fresh settings
// store. Templates are registered before Make... builds the managers.
struct ManagersFixture : UIInputFixture {
    TempSettingsStore settings;
    HubRecorder hub;

    ManagersFixture() {
        engine::TweenRunner::Install(app);
        ScreenManager::ClearTemplates();
        PopupManager::ClearTemplates();
        GameConstants::isGenericPopupActive = false;
        GameConstants::isChallengeModeActive = false;
    }
    // The body runs before the base class is destroyed, so the app still exists when the tween
    // service is taken out of it.
    ~ManagersFixture() override {
        ScreenManager::ClearTemplates();
        PopupManager::ClearTemplates();
        app.RemoveService(engine::TweenRunner::Instance());
        GameConstants::isGenericPopupActive = false;
        GameConstants::isChallengeModeActive = false;
    }

    // A full-screen page of solid colour on the "Screens" layer.
    static engine::Template Page(std::string id, TransitionInfo show, TransitionInfo hide, bool banner = false) {
        // Captures by value, because the builder is kept in the template and can run after this
        // function has returned.
        return engine::Template(id, [id, show, hide, banner](engine::GameObject& root) {
            engine::UIBuilder page(root);
            page.Stretch();
            page.AddCanvas("Screens", 0, true);
            page.AddImage(engine::Color{40, 50, 120, 255});
            RecordingScreen& screen = root.AddComponent<RecordingScreen>();
            screen.id = id;
            screen.showTransition = show;
            screen.hideTransition = hide;
            screen.adjustForBannerAd = banner;
        });
    }
    static TransitionInfo Swipe(float seconds) {
        TransitionInfo info;
        info.animate = true;
        info.animationType = TransitionInfo::AnimationType::Swipe;
        info.animationDuration = seconds;
        return info;
    }
    // Takes the animate flag and the duration from Swipe and changes only the type.
    static TransitionInfo Fade(float seconds) {
        TransitionInfo info = Swipe(seconds);
        info.animationType = TransitionInfo::AnimationType::Fade;
        return info;
    }

    ScreenManager& MakeScreenManager() {
        engine::GameObject& object = engine::UIBuilder::Root("Screens").Object();
        ScreenManager& manager = object.AddComponent<ScreenManager>();
        app.RunFrames(1);
        return manager;
    }
    PopupManager& MakePopupManager() {
        engine::GameObject& object = engine::UIBuilder::Root("Popups", "Popups").Object();
        PopupManager& manager = object.AddComponent<PopupManager>();
        app.RunFrames(1);
        return manager;
    }
    // Works only for an id whose page was built by the Page template above: the cast is unchecked
    // and the result is dereferenced at once.
    static RecordingScreen& Page(ScreenManager& manager, std::string_view id) {
        return *static_cast<RecordingScreen*>(manager.FindScreen(id));
    }
    static bool CanvasOn(const Screen& screen) { return screen.GetCanvas()->Enabled(); }
};

} // namespace PTQ
