#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "game/core/DailyRewardData.h"
#include "game/rewards/DailyRewardClaimState.h"
#include "game/rewards/DailyRewardSettings.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

// One day tile of the daily-reward popup: its day number, a view per reward item (the count and
// the item's icon) and the look of its state. Only today's tile takes a tap, which hands the tile
// to the popup's claim and plays on as claiming.
class UIDailyRewardItem : public engine::Component {
public:
    using ClaimCallback = std::function<void(UIDailyRewardItem&)>;

    // Authored parts.
    engine::GameObject* rayImage = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::RectTransform* rewardItemsParent = nullptr;
    engine::CanvasGroup* rewardItemsGroup = nullptr;
    engine::GameObject* claimedIcon = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Button* button = nullptr;
    // The icons, the looks of each state and the places of the reward views.
    std::shared_ptr<const DailyRewardSettings> settings;
    // Views of a coin item and of a powerup item, each with a "txtValue" and an "icon" text.
    engine::Template coinItemPrefab;
    engine::Template powerupItemPrefab;

    // Fills the tile once: the title of its place in the row, a view per reward item.
    void SetupData(const DailyRewardData& rewardData, ClaimCallback onClaim);
    void SetState(DailyRewardClaimState state);
    DailyRewardClaimState State() const { return currentState; }
    const DailyRewardData& Data() const { return data; }
    // The tile's button.
    void OnItemClicked();

    // The reward views in item order, and the icon of an item id (nullptr when it has none).
    const std::vector<engine::RectTransform*>& RewardItemViews() const { return rewardItemsList; }
    engine::RectTransform* IconOf(std::string_view id) const;

private:
    void AddItemView(const ItemCountData& item, std::size_t index, const std::vector<engine::Vec2>& positions);
    std::vector<engine::Vec2> PositionsFor(std::size_t count) const;

    std::vector<engine::RectTransform*> rewardItemsList;
    std::vector<engine::Text*> valueTexts;
    engine::OrderedMap<std::string, engine::RectTransform*> itemRectDictMap;
    DailyRewardData data;
    ClaimCallback OnClaimCallback;
    DailyRewardClaimState currentState = DailyRewardClaimState::Locked;
};

} // namespace PTQ
