#include "game/online/RestoreProgressItem.h"
#include <cmath>
#include <limits>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/ValueText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayTexts.h"

namespace PTQ {

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kMarkAfterSeconds = 0.5f;
constexpr float kPickSeconds = 0.3f;

// A member as text: texts as they are, anything else as JSON; empty when absent.
std::string MemberText(const nlohmann::json& data, std::string_view key) {
    if (!data.is_object()) {
        return {};
    }
    const auto member = data.find(key);
    if (member == data.end()) {
        return {};
    }
    if (member->is_string()) {
        return member->get<std::string>();
    }
    // A cloud store may hand 250 back as 250.0.
    if (member->is_number_float()) {
        const double value = member->get<double>();
        if (std::trunc(value) == value && std::abs(value) <= std::numeric_limits<int>::max()) {
            return std::to_string(static_cast<long long>(value));
        }
    }
    return member->dump();
}

void SetNumber(engine::Text* text, int value) {
    if (text != nullptr) {
        text->SetText(std::to_string(value));
    }
}

void SetScale(engine::GameObject& object, engine::Vec2 scale) {
    object.transform().SetLocalScale(scale);
}

} // namespace

int RestoreProgressItem::ReadInt(const nlohmann::json& data, std::string_view key) {
    return engine::ValueText::ParseInt(MemberText(data, key));
}

bool RestoreProgressItem::ReadBool(const nlohmann::json& data, std::string_view key) {
    return engine::ValueText::ParseBool(MemberText(data, key));
}

void RestoreProgressItem::Setup(const nlohmann::json& data) {
    engine::Tween::Kill(gameObject());
    SetScale(gameObject(), {0.0f, 0.0f});
    if (btnSelected != nullptr) {
        engine::Tween::Kill(btnSelected->gameObject());
        SetScale(btnSelected->gameObject(), {0.0f, 0.0f});
    }
    SetNumber(txtCoins, ReadInt(data, "coins"));
    SetNumber(txtIntelligence, ReadInt(data, "intelligence"));
    SetNumber(txtHint, ReadInt(data, "hintCount"));
    SetNumber(txtBullseye, ReadInt(data, "bullseye_count"));
    SetNumber(txtFireworks, ReadInt(data, "fireworks_count"));
    if (txtLevel != nullptr) {
        txtLevel->SetText(GameplayTexts::Fill("txt_restore_progress_levels_completed",
                                              ReadInt(data, "last_completed_level_number")));
    }
    if (noAdsItem != nullptr) {
        noAdsItem->SetActive(ReadBool(data, "adsRemoved"));
    }
}

void RestoreProgressItem::AnimateIn(float delay) {
    ShowSprites(false);
    selected = false;
    engine::Tween::Scale(gameObject(), defaultScale, kGrowSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
    if (btnSelected != nullptr) {
        engine::Tween::Scale(btnSelected->gameObject(), 1.0f, kGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay + kMarkAfterSeconds);
    }
}

void RestoreProgressItem::Select() {
    selected = true;
    ShowSprites(true);
    engine::Tween::Kill(gameObject());
    engine::Tween::Scale(gameObject(), defaultScale * kSelectedScale, kPickSeconds);
}

void RestoreProgressItem::Deselect() {
    selected = false;
    ShowSprites(false);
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
