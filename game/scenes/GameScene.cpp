#include "game/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/backgrounds/AssetBundleHandler.h"
#include "game/challenge/ChallengeGameplayLayout.h"
#include "game/challenge/ChallengeLevelCompleteLayout.h"
#include "game/challenge/UIChallengeCoins.h"
#include "game/core/InputHandler.h"
#include "game/core/LevelCatalogue.h"
#include "game/save/SaveManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameScreenLayout.h"
#include "game/gameplay/GameplayTuning.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/menus/ChapterListLayout.h"
#include "game/menus/LevelListLayout.h"
#include "game/menus/LevelPreviewData.h"
#include "game/menus/MainScreenLayout.h"
#include "game/menus/PromotionArt.h"
#include "game/menus/PromotionLayout.h"
#include "game/menus/SettingsScreenLayout.h"
#include "game/menus/StoreLayout.h"
#include "game/menus/UIAdBuffer.h"
#include "game/menus/UIBackButtonHandler.h"
#include "game/menus/UIHudBar.h"
#include "game/menus/UILoadingScreen.h"
#include "game/online/AccountDeletionHandler.h"
#include "game/online/RestoreProgressLayout.h"
#include "game/rewards/DailyRewardLayout.h"
#include "game/rewards/DailyRewardSettings.h"
#include "game/rewards/LevelCompleteLayout.h"
#include "game/rewards/MysteryGiftLayout.h"
#include "game/rewards/TutorialLevelCompleteLayout.h"
#include "game/rewards/UIStreak.h"
#include "game/scenes/GameInitialize.h"
#include "game/scenes/GameProgressHandler.h"
#include "game/scenes/GameSceneStartUp.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIGenericPopup.h"

namespace PTQ {

void GameScene::RegisterPages(const SceneSetup& setup) {
    std::optional<LetterWheelData> wheel = LetterWheelData::Load(setup.dataDir / "config/letter_wheel.json");
    if (!wheel) {
        engine::Log::Error("[GameScene] the letter wheel's looks could not be read; the wheel takes its defaults");
        wheel.emplace();
    }
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::gameScreenID),
                                    GameScreenLayout::Page(std::move(*wheel), setup.dataDir / "config/praise.json",
                                                           &ChallengeGameplayLayout::AddTo));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::mainScreenID),
                                    MainScreenLayout::Page(MainScreenSettings::Load(setup.dataDir / "config/main_screen.json")));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::chapterScreenID), ChapterListLayout::Page());
    std::optional<LevelPreviewData> preview = LevelPreviewData::Load(setup.dataDir / "config/level_preview.json");
    if (!preview) {
        engine::Log::Error("[GameScene] the level previews' looks could not be read; the tiles take their defaults");
        preview.emplace();
    }
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::levelScreenID), LevelListLayout::Page(std::move(*preview)));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::settingsScreenID), SettingsScreenLayout::Page());
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::storeScreenID),
                                    StoreLayout::Page(StoreCardLooks::Load(setup.dataDir / "config/store.json")));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::levelCompletedScreenID), LevelCompleteLayout::Page());
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::tutorialLevelCompleteScreenID),
                                    TutorialLevelCompleteLayout::Page());
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::mysterGiftScreenID), MysteryGiftLayout::Page());
    PopupManager::RegisterTemplate(std::string(PopupIDs::dailyReward),
                                   DailyRewardLayout::MakeTemplate(
                                       DailyRewardSettings::Load(setup.dataDir / "config/daily_reward.json")));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::challengeCompleteScreenID), ChallengeLevelCompleteLayout::Page());
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::restoreProgressScreen), RestoreProgressLayout::Page());
}

// Pages below the HUD bar, the bar below the points widget, both below popups, popups below the
// generic dialog and the toast (their canvases sort them).
// The screen manager makes the pages as it wakes, before the gameplay controller, whose object
// comes later and whose start-up hands it the game page's views first.
void GameScene::Build(engine::Scene& scene, const SceneSetup& setup) {
    engine::GameObject& root = scene.CreateObject("Game");
    root.transform().StretchToParent();
    root.AddComponent<InputHandler>();

    engine::GameObject& pages = root.CreateChild("Screens");
    pages.transform().StretchToParent();
    ScreenManager& screens = pages.AddComponent<ScreenManager>();

    engine::GameObject& popups = root.CreateChild("Popups");
    popups.transform().StretchToParent();
    popups.AddComponent<PopupManager>();

    const PromotionArt promotionArt = PromotionArt::Load(setup.dataDir / "config/promotions.json");
    PromotionLayout::AppCarousel(promotionArt).Instantiate(&root);
    PromotionLayout::SocialRow(promotionArt).Instantiate(&root);

    UIHudBar& hud = *UIHudBar::MakeTemplate().Instantiate(&root).GetComponent<UIHudBar>();
    GameplayTuning::Load(setup.dataDir / "config/gameplay.json").ApplyTo(*hud.coinController);
    screens.SetHud(hud.Token(), [&hud](bool shown) { hud.ShowHUD(shown); });
    root.AddComponent<UIBackButtonHandler>().hudBar = &hud;
    UIStreak& streak = *UIStreak::MakeTemplate().Instantiate(&root).GetComponent<UIStreak>();
    UIChallengeCoins::MakeTemplate().Instantiate(&root);

    UIGenericPopup::MakeTemplate().Instantiate(&root);
    ToastManager::MakeTemplate(ToastPlacement::Load(setup.dataDir / "config/popups.json")).Instantiate(&root);
    UILoadingScreen::MakeTemplate().Instantiate(&root);
    UIAdBuffer::MakeTemplate().Instantiate(&root);

    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    scene.CreateObject("AccountDeletionHandler").AddComponent<AccountDeletionHandler>();

    engine::GameObject& gameplay = scene.CreateObject("GameController");
    gameplay.AddComponent<GameSceneStartUp>();
    if (std::optional<LevelCatalogue> catalogue =
            LevelCatalogue::Load(setup.dataDir / "levels/catalogue.json", setup.dataDir)) {
        gameplay.AddComponent<GameController>(std::move(*catalogue)).SetStreakUI(&streak, streak.Token());
    } else {
        engine::Log::Error("[GameScene] the level catalogue could not be read; there is nothing to play");
    }

    // Listens for the fetched progress before the progress check can report it.
    scene.CreateObject("AssetBundleHandler").AddComponent<AssetBundleHandler>();

    // After the controller, so it is set up before the start-up enters the game; the progress
    // check listens before the glue asks for it.
    scene.CreateObject("GameProgressHandler").AddComponent<GameProgressHandler>();
    scene.CreateObject("GameInitialize").AddComponent<GameInitialize>();
}

} // namespace PTQ
