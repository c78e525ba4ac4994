/*
 * Fills the registries the running app draws on: component types that background data names, popup
 * templates keyed by their ids, then the pages and the builders of the two scenes. Popup tuning
 * and store looks are read once from the data directory and handed to the template makers, so
 * popups that share them stay alike. Registering does not build a scene; the two stored lambdas do
 * that when their scene is loaded, so this has to run before the first load by name.
 */
#include "game/scenes/GameScenes.h"
#include "engine/core/SceneManager.h"
#include "game/backgrounds/DynamicBackgroundController.h"
#include "game/backgrounds/UIAssetLoadingPopup.h"
#include "game/challenge/ChallengePopups.h"
#include "game/gameplay/RewardAdGrantedPopup.h"
#include "game/menus/HelpPopups.h"
#include "game/menus/LanguageSelectPopup.h"
#include "game/menus/LanguageUIData.h"
#include "game/menus/SettingsScreenLayout.h"
#include "game/menus/StoreLayout.h"
#include "game/menus/UILanguageLoadingPopup.h"
#include "game/monetization/ConsentPopup.h"
#include "game/monetization/RemoveAdsPurchasedPopup.h"
#include "game/monetization/RestorePurchasePopup.h"
#include "game/monetization/RewardAdFetchingPopup.h"
#include "game/online/AccountDeletionPopups.h"
#include "game/rewards/PurchaseSuccessPopup.h"
#include "game/scenes/GameScene.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/RawImageTilingAnim.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTuning.h"
#include "game/scenes/SplashScene.h"

namespace PTQ {

void GameScenes::Register(const SceneSetup& setup) {
    // Background templates written as data name these components.
    DynamicBackgroundController::Register();
    RawImageTilingAnim::Register();
    // One tuning object serves every popup maker below that takes it, so an edit to
    // config/popups.json reaches them together.
    const PopupTuning popupTuning = PopupTuning::Load(setup.dataDir / "config/popups.json");
    CommonPopups::Register(popupTuning);
    PopupManager::RegisterTemplate(std::string(PopupIDs::consentPopup), ConsentPopup::MakeTemplate(popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::signOutPopup), SettingsScreenLayout::SignOutPopup(popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::rewardAdFetching), RewardAdFetchingPopup::MakeTemplate(popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::rewardedAdGranted), RewardAdGrantedPopup::MakeTemplate(popupTuning));
    // Read before the two store popups that need it: the not-enough-coins popup takes the whole
    // set of looks, the purchase popup just the power-up and coin icons.
    const StoreCardLooks storeLooks = StoreCardLooks::Load(setup.dataDir / "config/store.json");
    PopupManager::RegisterTemplate(std::string(PopupIDs::notEnoughPopup),
                                   StoreLayout::NotEnoughCoinsPopup(storeLooks, popupTuning));
    PopupManager::RegisterTemplate(
        std::string(PopupIDs::purchaseSuccessPopupID),
        PurchaseSuccessPopup::MakeTemplate(storeLooks.powerupIcons, storeLooks.coinIcons, popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::removeAdsPurchasedPopupID),
                                   RemoveAdsPurchasedPopup::MakeTemplate(popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::restorePurchasePopup),
                                   RestorePurchasePopup::MakeTemplate(popupTuning));
    HelpPopups::Register(popupTuning);
    ChallengePopups::Register(popupTuning);
    AccountDeletionPopups::Register(popupTuning);
    // The language list is read here, during registration, so a later change to languages.json
    // does not reach this template until Register runs again.
    PopupManager::RegisterTemplate(
        std::string(PopupIDs::languageSelectPopup),
        LanguageSelectPopup::MakeTemplate(LanguageUIData::LoadList(setup.dataDir / "config/languages.json"), popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::languageLoadingPopup),
                                   UILanguageLoadingPopup::MakeTemplate(popupTuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::assetProgressPopup),
                                   UIAssetLoadingPopup::MakeTemplate(popupTuning));
    // The setup is captured by value because the builder outlives this call's reference parameter.
    // Each copy also holds a share of the audio backend, which keeps the backend alive as long as
    // the builder is registered.
    engine::SceneManager::Register(splash, [setup](engine::Scene& scene) { SplashScene::Build(scene, setup); });
    GameScene::RegisterPages(setup);
    engine::SceneManager::Register(game, [setup](engine::Scene& scene) { GameScene::Build(scene, setup); });
}

} // namespace PTQ
