#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "game/core/CoinIconsData.h"
#include "game/core/IconsData.h"
#include "game/ui/HudKeys.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
} // namespace engine

namespace PTQ {

// "purchasesuccess": what a purchase has just brought, its coins flown into the balance. Opened
// with [purchase data]: a dictionary of powerup ids and "coin" to counts. The purchase service
// has credited everything before this opens, so the popup only shows it and flies the coins from
// the balance before the credit up to the balance.
class PurchaseSuccessPopup : public Popup {
public:
    std::vector<engine::GameObject*> refreshLayouts;
    engine::GameObject* itemsParent = nullptr;
    engine::GameObject* powerupItemsParent = nullptr;
    engine::GameObject* plusButton = nullptr;
    std::shared_ptr<const IconsData> iconsData = std::make_shared<IconsData>();
    std::shared_ptr<const CoinIconsData> coinIconsData = std::make_shared<CoinIconsData>();
    engine::ParticleSystem* confettiParticle = nullptr;
    int fromCoins = 0;
    int toCoins = 0;
    std::vector<std::string> allHUDButtons;

    static engine::Template MakeTemplate(std::shared_ptr<const IconsData> powerupIcons,
                                         std::shared_ptr<const CoinIconsData> coinIcons,
                                         const PopupTuning& tuning = {});

    void Initialize() override;

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    engine::Routine AnimateCoins();
    engine::Routine HideHudParts();
    void ShowCoinItem(int amount);
    void ShowPowerupSlot(std::size_t slot, int count, const std::string& icon);
    engine::RectTransform* CoinRect() const;

    engine::RoutineHandle E_AnimatingCoins;
    engine::RoutineHandle hudRoutine;
};

} // namespace PTQ
