/*
 * Shows or hides a row of social-network links when the show event is raised. The first showing
 * reads the remote data and builds the row into reused or new child objects. Later showings replay
 * the pop-in over the same items. The level gate sits between the two, so the data has to be read
 * before the gate can be judged.
 */
#include "game/menus/UISocialMedia.h"
#include <fmt/format.h>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/menus/SocialMediaPromotionItem.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UISocialMedia]";

} // namespace

void UISocialMedia::Awake() {
    canvas = gameObject().GetComponent<engine::Canvas>();
    listOfPromotionItems.clear();
    socialPromotionData = {};
    GameEvents::OnShowSocialPromotion.Add(this, &UISocialMedia::ShowSocialPromotion);
}

void UISocialMedia::OnDestroy() {
    GameEvents::OnShowSocialPromotion.Remove(this, &UISocialMedia::ShowSocialPromotion);
}

void UISocialMedia::ShowSocialPromotion(bool show) {
    if (show) {
        if (!built) {
            SetupRow();
        }
        const GameController* controller = GameController::Instance();
        const int lastCompleted = controller != nullptr ? controller->LastCompletedLevelNumber() : 0;
        // The row appears from the point where levelNum is the next level to play. With levelNum
        // 10, a last completed level of 8 returns here (8 < 9) and 9 goes on. Without a controller
        // the player counts as having completed 0.
        if (lastCompleted < socialPromotionData.levelNum - 1) {
            return;
        }
        PopIn();
    }
    if (canvas != nullptr) {
        canvas->SetEnabled(show);
    }
}

bool UISocialMedia::IsShown() const {
    return canvas != nullptr && canvas->Enabled();
}

void UISocialMedia::SetupRow() {
    // Set before anything can fail, so a missing config or parent is not tried again on the next
    // showing.
    built = true;
    if (const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance()) {
        socialPromotionData = config->GetRemoteDataClassValue<SocialMediaCollection>(RemoteConfigKeys::SocialMediaDataKey);
    }
    if (promotionItemsParent == nullptr) {
        engine::Log::Error(fmt::format("{} the row has no item parent", kTag));
        return;
    }
    std::vector<SocialPromoData> shown;
    for (SocialPromoData& entry : socialPromotionData.data) {
        const auto icon = socialMediaImgMap.find(entry.socialMediaName);
        if (icon == socialMediaImgMap.end()) {
            engine::Log::Warning(fmt::format("{} no built-in icon for \"{}\"; left out of the row", kTag, entry.socialMediaName));
            continue;
        }
        entry.iconSprite = entry.socialMediaName;
        // The next free child is counted by accepted entries, not by position in the data. If the
        // second of three entries has no icon, the third takes child 1 and the row has no gap.
        const std::size_t index = shown.size();
        if (promotionItemsParent->ChildCount() <= index) {
            itemTemplate.Instantiate(promotionItemsParent);
        }
        engine::GameObject& child = promotionItemsParent->Child(index);
        child.SetActive(true);
        child.transform().SetLocalScale({0.0f, 0.0f});
        if (auto* item = child.GetComponent<SocialMediaPromotionItem>()) {
            item->Setup(icon->second, entry.url, entry.socialMediaName);
            listOfPromotionItems.push_back(item);
        }
        shown.push_back(entry);
    }
    // Children beyond the accepted entries are hidden, not destroyed.
    for (std::size_t i = shown.size(); i < promotionItemsParent->ChildCount(); ++i) {
        promotionItemsParent->Child(i).SetActive(false);
    }
    // From here on the data holds just the accepted entries, in row order.
    socialPromotionData.data = std::move(shown);
}

void UISocialMedia::PopIn() {
    // Tweens left from an earlier showing are killed first, or they would go on scaling items that
    // have just been reset to zero.
    for (SocialMediaPromotionItem* item : listOfPromotionItems) {
        engine::Tween::Kill(item->gameObject());
        item->gameObject().transform().SetLocalScale({0.0f, 0.0f});
    }
    float delay = 0.0f;
    for (SocialMediaPromotionItem* item : listOfPromotionItems) {
        engine::Tween::Scale(item->gameObject(), {1.0f, 1.0f}, popSeconds)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token());
        // With 0.25 s steps and 0.5 s pops, three items start at 0, 0.25 and 0.5 s, and the last
        // lands at 1 s.
        delay += popStagger;
    }
}

} // namespace PTQ
