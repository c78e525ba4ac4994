/*
 * Puts the game scene together in code: RegisterPages reads the configuration and registers page
 * and popup templates, and Build creates the objects that use them. Registration has to come
 * first, because the screen manager makes its pages as it wakes. In Build the order of creation
 * matters as well: the pages come before the gameplay controller, the controller before the
 * backgrounds and the progress check, and the check's listener before the component that requests
 * it. Unreadable wheel or preview settings fall back to defaults, while an unreadable level
 * catalogue leaves the scene without a controller.
 */
#include "game/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/backgrounds/AssetBundleHandler.h"
#include "game/backgrounds/BackgroundHandler.h"
#include "game/backgrounds/BackgroundLooks.h"
#ifdef GLYPHSTEAD_DEVTOOLS
#include "game/backgrounds/AdCampaignBGHandler.h"
#include "game/backgrounds/BackgroundHandlerScreenshot.h"
#endif
#include "game/challenge/ChallengeGameplayLayout.h"
#include "game/challenge/ChallengeLevelCompleteLayout.h"
#include "game/challenge/UIChallengeCoins.h"
#include "game/core/BuiltInArt.h"
#include "game/core/InputHandler.h"
#ifdef GLYPHSTEAD_DEVTOOLS
#include "game/devtools/BuildVersionUI.h"
#include "game/devtools/CheatConsoleLayout.h"
#include "game/devtools/DebugConsoleLayout.h"
#include "game/devtools/DevToolsSettings.h"
#endif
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

namespace {

// Picks the background variant for this run. The screenshot and campaign variants exist only in
// builds with the developer tools, where both read the same devtools.json; in other builds the
// setup's choice is ignored and the default variant is returned.
BackgroundHandler::Variant BackgroundsFor(const SceneSetup& setup) {
#ifdef GLYPHSTEAD_DEVTOOLS
    const std::filesystem::path devtools = setup.dataDir / "config/devtools.json";
    switch (setup.backgrounds) {
    case BackgroundVariantKind::Screenshot:
        return BackgroundHandlerScreenshot::Load(devtools);
    case BackgroundVariantKind::AdCampaign:
        return AdCampaignBGHandler::Load(devtools);
    case BackgroundVariantKind::Regular:
        break;
    }
#else
    // Marks the parameter as used, since without the developer tools nothing else here reads it.
    static_cast<void>(setup);
#endif
    return {};
}

// The scene's one opaque backdrop, under the chapter backgrounds: no page is ever see-through
// to the window's clear colour, even before the first background slides in.
void AddBackdrop(engine::GameObject& root) {
    const engine::UIBuilder backdrop = engine::UIBuilder(root).Child("Backdrop");
    backdrop.Stretch();
    backdrop.AddCanvas("Background", -1);
    engine::Image& image = backdrop.AddImage(engine::Color::White());
    image.SetGradient(engine::Theme::Active().GradientOf("background"));
    // The backdrop covers the whole parent, so as a raycast target it could catch touches that hit
    // nothing above it.
    image.SetRaycastTarget(false);
}

} // namespace

void GameScene::RegisterPages(const SceneSetup& setup) {
    std::optional<LetterWheelData> wheel = LetterWheelData::Load(setup.dataDir / "config/letter_wheel.json");
    if (!wheel) {
        engine::Log::Error("[GameScene] the letter wheel's looks could not be read; the wheel takes its defaults");
        // Fills the optional with a default-made value, so the dereference below is valid even
        // when the file could not be read.
        wheel.emplace();
    }
    // The looks are moved into the page template, so the local wheel must not be read after this
    // call. The challenge layout's function goes along as a pointer, which lets the game page take
    // it in without a page of its own.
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
    // The daily reward goes to the popup manager, not the screen manager, so it has to be looked
    // up by its popup id.
    PopupManager::RegisterTemplate(std::string(PopupIDs::dailyReward),
                                   DailyRewardLayout::MakeTemplate(
                                       DailyRewardSettings::Load(setup.dataDir / "config/daily_reward.json")));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::challengeCompleteScreenID), ChallengeLevelCompleteLayout::Page());
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::restoreProgressScreen), RestoreProgressLayout::Page());
#ifdef GLYPHSTEAD_DEVTOOLS
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::cheatScreenID), CheatConsoleLayout::Page());
#endif
}

// Pages below the HUD bar, the bar below the points widget, both below popups, popups below the
// generic dialog and the toast (their canvases sort them).
// The screen manager makes the pages as it wakes, before the gameplay controller, whose object
// comes later and whose start-up hands it the game page's views first.
void GameScene::Build(engine::Scene& scene, const SceneSetup& setup) {
    engine::GameObject& root = scene.CreateObject("Game");
    root.transform().StretchToParent();
    root.AddComponent<InputHandler>();

    AddBackdrop(root);

    engine::GameObject& pages = root.CreateChild("Screens");
    pages.transform().StretchToParent();
    // The reference is kept because the HUD bar is made further down and can only be connected to
    // the screens then.
    ScreenManager& screens = pages.AddComponent<ScreenManager>();

    engine::GameObject& popups = root.CreateChild("Popups");
    popups.transform().StretchToParent();
    popups.AddComponent<PopupManager>();

    const PromotionArt promotionArt = PromotionArt::Load(setup.dataDir / "config/promotions.json");
    PromotionLayout::AppCarousel(promotionArt).Instantiate(&root);
    PromotionLayout::SocialRow(promotionArt).Instantiate(&root);

    // The bar is dereferenced without a test, so its template must carry a UIHudBar on its top
    // object. The next line likewise needs coinController to be set by the time Instantiate
    // returns.
    UIHudBar& hud = *UIHudBar::MakeTemplate().Instantiate(&root).GetComponent<UIHudBar>();
    GameplayTuning::Load(setup.dataDir / "config/gameplay.json").ApplyTo(*hud.coinController);
    // The callback holds a plain reference to the bar, so the bar's lifetime token is passed with
    // it to tell when that reference has ended.
    screens.SetHud(hud.Token(), [&hud](bool shown) { hud.ShowHUD(shown); });
    root.AddComponent<UIBackButtonHandler>().hudBar = &hud;
    // Kept for the controller, which is made later and gets this widget together with its token.
    UIStreak& streak = *UIStreak::MakeTemplate().Instantiate(&root).GetComponent<UIStreak>();
    UIChallengeCoins::MakeTemplate().Instantiate(&root);

    UIGenericPopup::MakeTemplate().Instantiate(&root);
    ToastManager::MakeTemplate(ToastPlacement::Load(setup.dataDir / "config/popups.json")).Instantiate(&root);
    UILoadingScreen::MakeTemplate().Instantiate(&root);
    UIAdBuffer::MakeTemplate().Instantiate(&root);

    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    scene.CreateObject("AccountDeletionHandler").AddComponent<AccountDeletionHandler>();

    engine::GameObject& gameplay = scene.CreateObject("GameController");
    // Shares the object with the controller because its Awake looks the controller up there. It is
    // added first so the views are handed over before the controller's own start-up; if the
    // catalogue fails, it finds no controller and does nothing.
    gameplay.AddComponent<GameSceneStartUp>();
    // Stays null when the catalogue cannot be read. The rest of the scene is still built, the
    // backgrounds are given the null pointer, and the progress check tests for a missing
    // controller before using one.
    GameController* controller = nullptr;
    if (std::optional<LevelCatalogue> catalogue =
            LevelCatalogue::Load(setup.dataDir / "levels/catalogue.json", setup.dataDir)) {
        // Has to come before the catalogue is moved into the controller on the next line, since
        // packInfos has no dependable content after that.
        BuiltInArt::Load(setup.dataDir / "art", catalogue->packInfos);
        controller = &gameplay.AddComponent<GameController>(std::move(*catalogue));
        controller->SetStreakUI(&streak, streak.Token());
    } else {
        engine::Log::Error("[GameScene] the level catalogue could not be read; there is nothing to play");
    }
    // After the controller: the backgrounds read its chapters as they wake.
    BackgroundHandler::MakeTemplate(BackgroundLooks::Load(setup.dataDir / "config/backgrounds.json"), controller,
                                    BackgroundsFor(setup))
        .Instantiate(&root);

    // Listens for the fetched progress before the progress check can report it.
    scene.CreateObject("AssetBundleHandler").AddComponent<AssetBundleHandler>();

    // After the controller, so it is set up before the start-up enters the game; the progress
    // check listens before the glue asks for it.
    scene.CreateObject("GameProgressHandler").AddComponent<GameProgressHandler>();
    // Its Start sends the first request for a progress check. It is made last of the regular
    // objects, after the listeners for that request and for the fetched progress.
    scene.CreateObject("GameInitialize").AddComponent<GameInitialize>();

#ifdef GLYPHSTEAD_DEVTOOLS
    // Both developer views are instantiated without a parent, so they stand outside the "Game"
    // root and do not follow its layout.
    MobileTools::DebugConsoleLayout::MakeTemplate(MobileTools::DevToolsSettings::Load(setup.dataDir / "config/devtools.json"))
        .Instantiate();
    BuildVersionUI::MakeTemplate().Instantiate();
#endif
}

} // namespace PTQ
