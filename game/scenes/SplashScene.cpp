#include "game/scenes/SplashScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/connectivity/InternetHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/sound/SoundHandler.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/SplashSettings.h"
#include "game/menus/UISplashScreen.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/AdsConfig.h"
#include "game/menus/SettingsLinks.h"
#include "game/monetization/MobileToolsManager.h"
#include "game/online/CrashlyticsInit.h"
#include "game/online/ServicesInitializer.h"
#include "game/core/GameAchievements.h"
#include "game/core/NativeAndroidImporter.h"
#include "game/online/AppHelpersConfig.h"
#include "game/online/AppQuitsHandler.h"
#include "game/online/AppUpdateChecker.h"
#include "game/online/AppsFlyerHandler.h"
#include "game/online/NotificationsHandler.h"
#include "game/ui/UIFadeInOut.h"
#include "game/core/StoreItemIDCollection.h"

namespace PTQ {

void SplashScene::Build(engine::Scene& scene, const SceneSetup& setup) {
    AddServices(scene, setup);
    UISplashScreen::MakeTemplate(SplashSettings::Load(setup.dataDir / "config/splash.json")).Instantiate();
}

// The long-lived services wake with the splash and outlive it; each keeps itself across loads,
// and a copy made by a later load of this scene removes itself.
void SplashScene::AddServices(engine::Scene& scene, const SceneSetup& setup) {
    const std::filesystem::path& data = setup.dataDir;
    scene.CreateObject("RemoteConfig").AddComponent<RemoteConfigInitialize>(data / "config/remote_defaults.json");
    if (auto url = InternetHandler::ReadProbeUrl(data / "config/connectivity.json")) {
        scene.CreateObject("InternetHandler").AddComponent<InternetHandler>(*url);
    }
    if (auto collection = Tormelin::Localization::LocalizationCollection::Load(data / "localization")) {
        scene.CreateObject("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(collection);
    } else {
        engine::Log::Error("[Splash] the localization tables could not be read; texts show their ids");
    }
    if (auto catalogue = SoundCatalogue::Load(data / "config/sounds.json"); catalogue && setup.audio) {
        scene.CreateObject("SoundHandler").AddComponent<SoundHandler>(setup.audio, std::move(*catalogue));
    }
    scene.CreateObject("AdMediationHandler").AddComponent<AdMediationHandler>(AdsConfig::Load(data / "config/ads.json"));
    AddOnlineServices(scene, data);
    AddAppHelpers(scene, data);
    UIFadeInOut::MakeTemplate().Instantiate();
}

// The sign-in, achievements, cloud, timer, analytics and social services come one per frame
// from the services initializer, after the achievements' identifiers are read; crash reporting
// and the mobile tools start at once.
void SplashScene::AddOnlineServices(engine::Scene& scene, const std::filesystem::path& data) {
    GameAchievements::Load(data / "config/online.json");
    scene.CreateObject("ServicesInitializer").AddComponent<ServicesInitializer>();
    scene.CreateObject("CrashlyticsInit").AddComponent<CrashlyticsInit>();
    const SettingsLinks links = SettingsLinks::Load(data / "config/online.json");
    scene.CreateObject("MobileToolsManager")
        .AddComponent<MobileTools::MobileToolsManager>(MobileTools::MobileToolsManager::Settings{
            links.privacyPolicyUrl, links.termsOfServicesUrl, StoreItemIDCollection::Load(data / "config/store_items.json")});
}

// Each keeps its first copy across loads; a later load of this scene makes copies that remove
// themselves.
void SplashScene::AddAppHelpers(engine::Scene& scene, const std::filesystem::path& data) {
    const AppHelpersConfig config = AppHelpersConfig::Load(data / "config/online.json");
    scene.CreateObject("AppsFlyerHandler").AddComponent<AppsFlyerHandler>(config.attributionDevKey);
    scene.CreateObject("NotificationsHandler").AddComponent<NotificationsHandler>(config.notificationMode);
    scene.CreateObject("AppUpdateChecker").AddComponent<AppUpdateChecker>();
    scene.CreateObject("AppQuitsHandler").AddComponent<AppQuitsHandler>();
    scene.CreateObject("NativeAndroidImporter").AddComponent<NativeAndroidImporter>();
}

} // namespace PTQ
