/*
 * Swaps the sprite of an Image by language. It listens to the game-wide event, and Awake also asks
 * the handler for the language once, so the first picture does not wait for a change.
 */
#include "game/localization/LocalizedImageScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/localization/LocalizationHandler.h"

namespace Tormelin::Localization {

LocalizedImageScript::LocalizedImageScript(std::vector<LocalizedSprite> data) : data(std::move(data)) {}

void LocalizedImageScript::Awake() {
    // Subscribed before the Image is looked up, so the handler can run with img still null and has
    // to check it.
    PTQ::GameEvents::OnLanguageChanged.Add(this, &LocalizedImageScript::OnLanguageChanged);
    img = GetComponent<engine::Image>();
    if (img == nullptr) {
        engine::Log::Error("[Localization] " + gameObject().Name() + " has no Image for its pictures");
        return;
    }
    OnLanguageChanged(LocalizationHandler::GetLanguageType());
}

void LocalizedImageScript::OnDestroy() {
    PTQ::GameEvents::OnLanguageChanged.Remove(this, &LocalizedImageScript::OnLanguageChanged);
}

void LocalizedImageScript::OnLanguageChanged(LanguageType language) {
    if (img == nullptr) {
        return;
    }
    // The first entry for the language wins; a language with no entry leaves the current sprite in
    // place.
    for (const LocalizedSprite& entry : data) {
        if (entry.language == language) {
            img->SetSprite(entry.sprite);
            return;
        }
    }
}

} // namespace Tormelin::Localization
