/*
 * Builds the update prompt and runs it from showing to hiding. OnShowing reads the forced flag
 * from the input, and that flag then decides over the close button, the back key and ClosePopup.
 * Updating opens the store address without hiding the popup, while hiding clears the update check
 * flag in GameConstants. Showing, updating and closing each log an analytics event.
 */
#include "game/menus/AppUpdatePopup.h"
#include <any>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/core/CommonUtils.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr const char* kDownloadGlyph = "\uE884";

} // namespace

engine::Template AppUpdatePopup::MakeTemplate() {
    return engine::Template(std::string(PopupIDs::appUpdatePopup), [](engine::GameObject& root) {
        AppUpdatePopup& popup = root.AddComponent<AppUpdatePopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 900.0f});
        PopupLayout::PopInAndOut(popup);
        PopupLayout::Badge(panel, kDownloadGlyph);
        PopupLayout::Title(panel, "update_title");
        PopupLayout::Message(panel, "update_msg", 240.0f);
        engine::Button& update = PopupLayout::Button(panel, "update_btn", "primaryButton", 80.0f, 150.0f);
        update.gameObject().SetName("btn_update");
        // The lambda holds the popup by reference, so the listener is registered with the popup's
        // token to tie it to the popup's lifetime.
        update.onClick.AddListener(popup.Token(), [&popup] { popup.OnUpdateClicked(); });
        engine::Button& close = PopupLayout::CloseButton(panel);
        close.onClick.AddListener(popup.Token(), [&popup] { popup.ClosePopup(); });
        popup.btnClose = &close.gameObject();
    });
}

bool AppUpdatePopup::IsForced(const UIData& inputData) {
    if (!inputData || inputData->empty()) {
        return false;
    }
    const std::any& first = inputData->front();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
    // can be tried in turn. [true] and ["true"] as a std::string give true; ["TRUE"], [1] or a
    // plain char pointer give false.
    if (const bool* flag = std::any_cast<bool>(&first)) {
        return *flag;
    }
    const std::string* text = std::any_cast<std::string>(&first);
    return text != nullptr && (*text == "True" || *text == "true");
}

void AppUpdatePopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    // Worked out anew on each showing, so a popup shown with [true] and later with no input gets
    // its close button back.
    forced = IsForced(inputData);
    if (btnClose != nullptr) {
        btnClose->SetActive(!forced);
    }
    // The back key is one more way out, which a forced update must not have.
    canAndroidBackClosePopup = !forced;
    GameEvents::DisableHudButtons({HudKeys::kCoins}, false);
    const platform::AnalyticsParameter signInState("sign_in_state", std::string(EventValues::GetSignInState()));
    GameEvents::LogAnalyticsEvent("update_popup_shown", &signInState);
}

void AppUpdatePopup::OnUpdateClicked() {
    // A click that comes while the popup is not showing opens nothing and logs nothing.
    if (!IsShowing()) {
        return;
    }
    engine::Device::OpenUrl(GameConstants::updateURL());
    LogClick("update_button_clicked");
    Preferences::SetHasClickedUpdateButton(true);
}

void AppUpdatePopup::ClosePopup() {
    // Checked here as well as on the button, since this method is public and can be called without
    // it.
    if (!IsShowing() || forced) {
        return;
    }
    Hide(false);
    LogClick("update_button_closed");
}

// The flag is cleared here and not in ClosePopup, so it does not depend on the close button being
// the way out.
void AppUpdatePopup::OnHiding() {
    Popup::OnHiding();
    GameConstants::checkingUpdate = false;
}

// Gives both clicks the same three parameters; the version code is sent as decimal text.
void AppUpdatePopup::LogClick(const std::string& eventName) {
    GameEvents::LogAnalyticsEvent(eventName, {{"user_type", std::string(EventValues::GetUserType())},
                                              {"sign_in_state", std::string(EventValues::GetSignInState())},
                                              {"version_code", std::to_string(CommonUtils::GetAppVersionCode())}});
}

} // namespace PTQ
