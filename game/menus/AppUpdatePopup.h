#pragma once
#include <string>
#include "engine/core/Template.h"
#include "game/ui/Popup.h"

namespace engine {
class GameObject;
}

namespace PTQ {

// "appUpdatePopup": tells the player a newer build is on the store. Opened with [forced]; a
// forced update cannot be closed, and updating leaves it open until the player comes back
// with the new build. The start-up waits on it while it is open.
class AppUpdatePopup : public Popup {
public:
    engine::GameObject* btnClose = nullptr;

    static engine::Template MakeTemplate();

    // The first item as a bool, or as the text "True"/"true"; anything else is optional.
    static bool IsForced(const UIData& inputData);
    void OnUpdateClicked();
    void ClosePopup();

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    static void LogClick(const std::string& eventName);

    bool forced = false;
};

} // namespace PTQ
