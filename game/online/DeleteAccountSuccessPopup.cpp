/*
 * Builds the popup shown after a deletion and restarts the game from it. MakeTemplate lays out a
 * badge, a title, a message and the restart button, whose tap reaches OnRestartClicked and loads
 * the splash scene. The restarting flag is shared between taps and stops a second load.
 */
#include "game/online/DeleteAccountSuccessPopup.h"
#include <memory>
#include <string>
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/Debugger.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kDoneGlyph = "\uE876";
constexpr const char* kSplashScene = "Splash";

} // namespace

engine::Template DeleteAccountSuccessPopup::MakeTemplate(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::deleteAccountSuccessPopup), [tuning](engine::GameObject& root) {
        DeleteAccountSuccessPopup& popup = root.AddComponent<DeleteAccountSuccessPopup>();
        // With the back key refused and no close button added below, the restart button is the one
        // control built here.
        popup.canAndroidBackClosePopup = false;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 860.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kDoneGlyph);
        PopupLayout::Title(panel, "delete_account_success_title");
        PopupLayout::Message(panel, "delete_account_success_msg", 250.0f);
        engine::Button& restart = PopupLayout::Button(panel, "delete_account_restart", "primaryButton", 80.0f, 150.0f);
        restart.gameObject().SetName("btn_restart");
        restart.onClick.AddListener(popup.Token(), [&popup] { popup.OnRestartClicked(); });
    });
}

// One load, however often the button is tapped while the splash comes.
void DeleteAccountSuccessPopup::OnRestartClicked() {
    if (restarting) {
        return;
    }
    // Stays set after a load that started, so later taps end at the check above.
    restarting = true;
    const std::shared_ptr<engine::AsyncOperation> loading = engine::SceneManager::LoadSceneAsync(kSplashScene);
    if (loading->Failed()) {
        Debugger::LogError("[DeleteAccountSuccessPopup] the splash scene cannot be loaded");
        // Cleared when the load failed at once, or the popup's button would do nothing from then
        // on.
        restarting = false;
    }
}

} // namespace PTQ
