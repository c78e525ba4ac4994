/*
 * Fills one daily reward tile and keeps its look in step with its claim state. SetupData comes
 * first: it stores the reward and the claim callback and creates a view for each item, collecting
 * the value texts and icon rects on the way. SetState then colours those texts and decides whether
 * the tile can be pressed, and a press on an active tile calls the callback and moves the tile to
 * Claiming.
 */
#include "game/rewards/UIDailyRewardItem.h"
#include <string>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

namespace {

constexpr std::string_view kCoin = "coin";
// Room between views laid out in a row, for a count no authored layout has.
constexpr float kFallbackSpacing = 110.0f;

// Gives null both when the child is missing and when it has no text, so one test is enough for the
// caller.
engine::Text* TextOf(const engine::GameObject& view, std::string_view child) {
    engine::GameObject* found = view.FindChild(child);
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

} // namespace

void UIDailyRewardItem::SetupData(const DailyRewardData& rewardData, ClaimCallback onClaim) {
    data = rewardData;
    OnClaimCallback = std::move(onClaim);
    if (txtTitle != nullptr) {
        // Sibling indexes start at 0, so the first tile shows day 1; the tiles have to stand under
        // their parent in day order.
        txtTitle->SetText(GameplayTexts::Fill("daily_bonus_day", gameObject().SiblingIndex() + 1));
    }
    // Views already under the parent are hidden, not destroyed. The parent and the settings are
    // used without a null test, so both must be set before this call.
    for (engine::GameObject* child : rewardItemsParent->gameObject().Children()) {
        child->SetActive(false);
    }
    // Holds exactly one position per item, which is what makes positions[index] in AddItemView
    // stay in range.
    const std::vector<engine::Vec2> positions = PositionsFor(data.rewardItems.size());
    for (std::size_t index = 0; index < data.rewardItems.size(); ++index) {
        AddItemView(data.rewardItems[index], index, positions);
    }
}

// Coins keep the coin of their view; every other item shows its glyph from the icon table.
void UIDailyRewardItem::AddItemView(const ItemCountData& item, std::size_t index,
                                    const std::vector<engine::Vec2>& positions) {
    const bool coin = item.id == kCoin;
    engine::GameObject& view = (coin ? coinItemPrefab : powerupItemPrefab).Instantiate(&rewardItemsParent->gameObject());
    if (engine::Text* value = TextOf(view, "txtValue")) {
        // A count of 50 coins reads "50", while 2 of another item reads "x2".
        value->SetText(coin ? std::to_string(item.count) : fmt::format("x{}", item.count));
        valueTexts.push_back(value);
    }
    if (engine::GameObject* icon = view.FindChild("icon")) {
        engine::Text* glyph = icon->GetComponent<engine::Text>();
        if (!coin && glyph != nullptr) {
            const SpriteData* entry = settings->icons.GetSpriteData(item.id);
            glyph->SetText(entry != nullptr ? entry->icon : settings->icons.defaultIcon);
        }
        // Remembered by item id so that IconOf can find the icon later.
        itemRectDictMap.Set(item.id, &icon->transform());
    }
    view.transform().SetAnchoredPosition(positions[index]);
    view.SetActive(true);
    rewardItemsList.push_back(&view.transform());
}

std::vector<engine::Vec2> UIDailyRewardItem::PositionsFor(std::size_t count) const {
    // An authored layout is used only when its number of positions equals the count; the first
    // match wins.
    for (const std::vector<engine::Vec2>& positions : settings->itemPositions) {
        if (positions.size() == count) {
            return positions;
        }
    }
    std::vector<engine::Vec2> row;
    for (std::size_t index = 0; index < count; ++index) {
        // Centres the row on zero: three items stand at -110, 0 and 110, two at -55 and 55. For a
        // count of 0 the loop doesn't run, so the wrapped count - 1 is never used.
        row.push_back({(static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * kFallbackSpacing, 0.0f});
    }
    return row;
}

void UIDailyRewardItem::SetState(DailyRewardClaimState state) {
    currentState = state;
    const DailyRewardSettings::TileLook& look = settings->LookOf(state);
    const engine::Theme& theme = engine::Theme::Active();
    if (bgImage != nullptr) {
        bgImage->SetGradient(theme.GradientOf(look.background));
    }
    const engine::Color text = theme.Palette(look.text);
    if (txtTitle != nullptr) {
        txtTitle->SetColor(text);
    }
    // Reaches only the texts gathered so far, so a state set before SetupData leaves the new
    // values uncoloured.
    for (engine::Text* value : valueTexts) {
        value->SetColor(text);
    }
    if (rewardItemsGroup != nullptr) {
        rewardItemsGroup->SetAlpha(look.itemsAlpha);
    }
    if (rayImage != nullptr) {
        rayImage->SetActive(look.glow);
    }
    if (claimedIcon != nullptr) {
        claimedIcon->SetActive(state == DailyRewardClaimState::Claimed);
    }
    // Only today's tile gives way under the finger.
    if (button != nullptr) {
        button->SetInteractable(state == DailyRewardClaimState::Active);
    }
}

void UIDailyRewardItem::OnItemClicked() {
    // Lets a claim start only from Active, so a second press after the switch to Claiming does
    // nothing.
    if (currentState != DailyRewardClaimState::Active) {
        return;
    }
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    if (OnClaimCallback) {
        // Runs while the tile is still Active. Claiming is set after it returns, so it replaces
        // any state the callback gave this tile.
        OnClaimCallback(*this);
    }
    SetState(DailyRewardClaimState::Claiming);
}

engine::RectTransform* UIDailyRewardItem::IconOf(std::string_view id) const {
    // The map stores pointers, so a hit is a pointer to a pointer; an id this tile doesn't hold
    // gives null.
    engine::RectTransform* const* found = itemRectDictMap.Find(std::string(id));
    return found != nullptr ? *found : nullptr;
}

} // namespace PTQ
