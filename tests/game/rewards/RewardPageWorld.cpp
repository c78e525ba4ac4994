/*
 * Prepares what a reward page test needs before it builds its page. The localization handler is
 * created over the loaded tables before the language is switched, and the same tables are handed
 * back to the caller.
 */
#include "tests/game/rewards/RewardPageWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Theme.h"
#include "game/localization/LocalizationHandler.h"
#include "tests/TestDataDir.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {

std::shared_ptr<Tormelin::Localization::LocalizationCollection> OpenRewardPageWorld() {
    auto tables = Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization");
    engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
    // If the theme does not load, SetActive is skipped and whatever theme was active stays.
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
    tables->ChangeLanguage(Tormelin::Localization::LanguageType::English);
    HudSceneFixture::ResetFlags();
    return tables;
}

} // namespace PTQ
