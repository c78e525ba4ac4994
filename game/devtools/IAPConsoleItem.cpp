/*
 * Keeps the status texts and product rows of the purchase page in step with IAPManager. Initialize
 * must find the manager before rows can exist: it creates the row pool and subscribes to the
 * manager's events, and both handlers lead to SetupButtons, which rebuilds the whole list. The
 * connection text is polled in Update instead.
 */
#include "game/devtools/IAPConsoleItem.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/devtools/IAPSettings.h"
#include "game/devtools/IAPTestButton.h"
#include "game/monetization/IAPManager.h"

namespace PTQ::MobileTools {

std::string IAPConsoleItem::Colored(std::string_view hex, std::string_view text) {
    // Colored("ff0000", "False") gives <color=#ff0000>False</color>; the hex text is passed
    // without its own #.
    return fmt::format("<color=#{0}>{1}</color>", hex, text);
}

void IAPConsoleItem::Initialize() {
    if (IAPManager::Instance() == nullptr) {
        if (enabledText != nullptr) {
            enabledText->SetText(Colored("ff0000", "IAPManager does not exist in the scene"));
        }
        // Leaving here means no pool and no subscriptions, so a manager that appears later changes
        // only the connection text.
        return;
    }
    if (enabledText != nullptr) {
        enabledText->SetText("IAP Enabled: " + Colored("00ff00", "True"));
    }
    MakeTestButtons();
}

void IAPConsoleItem::Update() {
    const IAPManager* purchases = IAPManager::Instance();
    if (purchases == nullptr || initializedText == nullptr) {
        return;
    }
    const bool connected = purchases->IsInitialized();
    initializedText->SetText("IAP Initialized: " + Colored(connected ? "00ff00" : "ff0000", connected ? "True" : "False"));
}

void IAPConsoleItem::MakeTestButtons() {
    // The pool must exist before SetupButtons runs, which returns without making rows when it is
    // null.
    testButtonPool = std::make_unique<SceneObjectPool>(iapTestButtonTemplate, 1, iapTestButtonContainer,
                                                       SceneObjectPool::PoolBehaviour::ActiveFlag);
    IAPManager* purchases = IAPManager::Instance();
    if (purchases->IsInitialized()) {
        SetupButtons();
    }
    // Connected is not yet priced: the start's announcement comes with the products, and the
    // rows then take their details again.
    purchases->OnIAPInitialized.Add(this, &IAPConsoleItem::OnIAPInitialized);
    purchases->OnProductPurchased.Add(this, &IAPConsoleItem::OnProductPurchased);
}

void IAPConsoleItem::OnIAPInitialized(bool) {
    SetupButtons();
}

// A bought product that cannot be bought again says so on its row.
void IAPConsoleItem::OnProductPurchased(const std::string&) {
    if (IAPManager* purchases = IAPManager::Instance(); purchases != nullptr && purchases->IsInitialized()) {
        SetupButtons();
    }
}

void IAPConsoleItem::SetupButtons() {
    IAPManager* purchases = IAPManager::Instance();
    if (purchases == nullptr || testButtonPool == nullptr) {
        return;
    }
    // Each rebuild starts from an empty list; without this the rows of the last rebuild would stay
    // and every product would be listed twice.
    testButtonPool->ReturnAllObjectsToPool();
    int index = 0;
    for (const IAPSettings::ProductInfo& info : IAPSettings::Instance().productInfos) {
        engine::GameObject& row = testButtonPool->GetObject(iapTestButtonContainer);
        if (IAPTestButton* button = row.GetComponent<IAPTestButton>()) {
            button->Index = index;
            button->SetUp(*purchases, info.productId);
        }
        // Counts settings entries, even when a row has no button component, so Index stays the
        // position in productInfos.
        ++index;
    }
}

} // namespace PTQ::MobileTools
