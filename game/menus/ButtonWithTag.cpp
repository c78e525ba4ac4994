/*
 * Switches a button between a plain and a tagged state. Setup stores a copy of the tag and then
 * sets background, tag text, sparks and label height to match; the language handler later rewrites
 * the tag text from that copy. Parts left null are skipped.
 */
#include "game/menus/ButtonWithTag.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/AuthoredPart.h"

namespace PTQ {

namespace {

std::string Localized(const std::string& key) {
    return Tormelin::Localization::LocalizationHandler::GetLocalizedString(key);
}

} // namespace

void ButtonWithTag::OnEnable() {
    GameEvents::OnLanguageChanged.Add(this, &ButtonWithTag::OnLanguageChanged);
}

// A language change is not heard while disabled; Setup reads the tag text afresh whenever it runs.
void ButtonWithTag::OnDisable() {
    GameEvents::OnLanguageChanged.Remove(this, &ButtonWithTag::OnLanguageChanged);
}

void ButtonWithTag::Setup(const LevelTagData* tag) {
    // Replaced before any part is touched. A null tag empties it, which also stops
    // OnLanguageChanged from writing to the hidden tag text.
    tagData = tag != nullptr ? std::optional<LevelTagData>(*tag) : std::nullopt;
    if (tagData) {
        AuthoredPart::SetActive(btnBGObj, false);
        if (txtTag != nullptr) {
            txtTag->SetText(Localized(tagData->tagID));
            txtTag->gameObject().SetActive(true);
        }
        if (imgTagBG != nullptr) {
            imgTagBG->gameObject().SetActive(true);
            imgTagBG->SetGradient(tagData->tagID == kHardTagId ? spriteHardTag : spriteSuperHardTag);
        }
        PlayFX();
        SetLabelY(tagYPos);
        return;
    }
    // Undoes each step of the tagged branch, so one button can be set up again and again in either
    // direction.
    AuthoredPart::SetActive(btnBGObj, true);
    if (txtTag != nullptr) {
        txtTag->gameObject().SetActive(false);
    }
    if (imgTagBG != nullptr) {
        imgTagBG->gameObject().SetActive(false);
    }
    SetLabelY(normalYPos);
    StopFX();
}

void ButtonWithTag::PlayFX() {
    if (tagFX != nullptr) {
        tagFX->Play();
    }
}

void ButtonWithTag::StopFX() {
    if (tagFX != nullptr) {
        tagFX->Stop();
    }
}

void ButtonWithTag::OnLanguageChanged(Tormelin::Localization::LanguageType) {
    if (tagData && txtTag != nullptr) {
        txtTag->SetText(Localized(tagData->tagID));
    }
}

// Sets the whole position, so an x offset given to the label elsewhere is reset to 0.
void ButtonWithTag::SetLabelY(float y) {
    if (labelRect != nullptr) {
        labelRect->SetAnchoredPosition({0.0f, y});
    }
}

} // namespace PTQ
