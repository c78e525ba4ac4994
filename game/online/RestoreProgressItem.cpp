/*
 * Fills and animates one progress card. Setup writes the numbers and shrinks the card to nothing,
 * AnimateIn resets it to unselected and grows it, and Select and Deselect then swap its look and
 * size. The methods share the scale tween on the card's object, so a new phase kills the old tween
 * before starting its own. Parts that were not assigned are skipped.
 */
#include "game/online/RestoreProgressItem.h"
#include <string>
#include <nlohmann/json.hpp>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CloudFormValue.h"
#include "game/gameplay/GameplayTexts.h"

namespace PTQ {

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kMarkAfterSeconds = 0.5f;
constexpr float kPickSeconds = 0.3f;

void SetNumber(engine::Text* text, int value) {
    if (text != nullptr) {
        text->SetText(std::to_string(value));
    }
}

void SetScale(engine::GameObject& object, engine::Vec2 scale) {
    object.transform().SetLocalScale(scale);
}

} // namespace

void RestoreProgressItem::Setup(const nlohmann::json& data) {
    // A tween left from an earlier showing would go on writing the scale and bring the card back
    // before AnimateIn.
    engine::Tween::Kill(gameObject());
    SetScale(gameObject(), {0.0f, 0.0f});
    if (btnSelected != nullptr) {
        engine::Tween::Kill(btnSelected->gameObject());
        SetScale(btnSelected->gameObject(), {0.0f, 0.0f});
    }
    SetNumber(txtCoins, CloudFormValue::Int(data, "coins"));
    SetNumber(txtIntelligence, CloudFormValue::Int(data, "intelligence"));
    SetNumber(txtHint, CloudFormValue::Int(data, "hintCount"));
    SetNumber(txtBullseye, CloudFormValue::Int(data, "bullseye_count"));
    SetNumber(txtFireworks, CloudFormValue::Int(data, "fireworks_count"));
    if (txtLevel != nullptr) {
        txtLevel->SetText(GameplayTexts::Fill("txt_restore_progress_levels_completed",
                                              CloudFormValue::Int(data, "last_completed_level_number")));
    }
    if (noAdsItem != nullptr) {
        noAdsItem->SetActive(CloudFormValue::Flag(data, "adsRemoved"));
    }
}

void RestoreProgressItem::AnimateIn(float delay) {
    ShowSprites(false);
    selected = false;
    engine::Tween::Scale(gameObject(), defaultScale, kGrowSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
    if (btnSelected != nullptr) {
        // The mark has its own tween on its own object. With a delay of 1.0 the card grows from
        // 1.0 to 1.5 seconds and the mark from 1.5 to 2.0.
        engine::Tween::Scale(btnSelected->gameObject(), 1.0f, kGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay + kMarkAfterSeconds);
    }
}

void RestoreProgressItem::Select() {
    selected = true;
    ShowSprites(true);
    // Also drops a grow-in that is still waiting or running, so an early tap takes effect at once.
    // From a default scale of 1.0 the card goes to 1.05.
    engine::Tween::Kill(gameObject());
    engine::Tween::Scale(gameObject(), defaultScale * kSelectedScale, kPickSeconds);
}

void RestoreProgressItem::Deselect() {
    selected = false;
    ShowSprites(false);
    // The card may never have been picked: if it is still waiting for its delay, it grows now,
    // over 0.3 seconds.
    engine::Tween::Kill(gameObject());
    engine::Tween::Scale(gameObject(), defaultScale, kPickSeconds);
}

void RestoreProgressItem::ShowSprites(bool isSelected) {
    if (imgBG != nullptr) {
        imgBG->SetGradient(isSelected ? selectedBGSprite : nonSelectedBGSprite);
    }
    if (btnSelected != nullptr) {
        btnSelected->SetGradient(isSelected ? selectedBtnSprite : nonSelectedBtnSprite);
    }
    if (tick != nullptr) {
        tick->SetActive(isSelected);
    }
}

} // namespace PTQ
