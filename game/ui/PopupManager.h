#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/OrderedMap.h"
#include "engine/core/Template.h"
#include "game/core/SingletonComponent.h"
#include "game/ui/Popup.h"
#include "game/ui/UIData.h"

namespace PTQ {

// Opens the popups of the "Game" scene by id, keeps the ones open in the order they were
// opened, reports every opening to analytics, remembers the id opened last, closes the top
// popup for the back key and quits the app from the quit popup. The popups it makes are children
// of its object, so that object fills the screen. Main thread only.
class PopupManager : public SingletonComponent<PopupManager> {
public:
    struct PopupInfo {
        std::string popupId;
        Popup* popup = nullptr;
    };

    static constexpr std::string_view none = "NONE";

    std::vector<PopupInfo> popupInfos;
    // The number of the last completed level, for the quit analytics; the gameplay controller
    // sets it.
    std::function<int()> lastCompletedLevel;

    // Popup templates by id; every manager made afterwards makes one popup of each, in order.
    static void RegisterTemplate(std::string id, engine::Template popup);
    static void ClearTemplates();
    // Registers a popup made elsewhere; set up at once when the manager already is.
    void AddPopup(std::string id, Popup& popup);

    void Show(std::string_view id);
    void Show(std::string_view id, const UIData& inputData);
    void Show(std::string_view id, const UIData& inputData, Popup::PopupClosed closeCallback);

    // Empty until a popup opens, then the id opened last, "NONE" once that one has hidden.
    const std::string& CurrentPopupID() const { return currentPopupId; }
    bool IsPopupActive(std::string_view id) const { return currentPopupId == id; }
    bool IsAnyPopupActive() const { return currentPopupId != none && !currentPopupId.empty(); }
    // A popup of that id was made; later work may not have one yet.
    bool HasPopup(std::string_view id) const { return Find(id) != nullptr; }
    // Closes the top popup as cancelled when it lets the back key close it, or when forced;
    // true when any popup was open, closed or not.
    bool CloseActivePopup(bool force);
    // "NONE" while the id opened last still names the popup that hides.
    void ClearActivePopup(const Popup& hiding);
    void OnPopupHiding(const Popup& popup);
    const std::vector<Popup*>& ActivePopups() const { return activePopups; }
    // The id the popup is registered under, or nothing.
    std::string IdOf(const Popup& popup) const;
    // The popup name the analytics of a popup's buttons report: the id of the button's own popup,
    // which the button's action may already have closed, else the id opened last.
    static std::string NameForButtonOf(const Popup* popup);

    // The quit popup's confirm button.
    void QuitApp();
    void ResumeChallengeTimer();

private:
    void Awake() override;
    Popup* Find(std::string_view id) const;

    std::vector<Popup*> activePopups;
    std::string currentPopupId;

    static engine::OrderedMap<std::string, engine::Template>& Templates();
};

} // namespace PTQ
