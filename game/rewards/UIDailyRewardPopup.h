#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/DailyRewardDataList.h"
#include "game/core/ObjectPool.h"
#include "game/rewards/DailyRewardSettings.h"
#include "game/ui/Popup.h"

namespace engine {
class CanvasGroup;
class GameObject;
class ParticleSystem;
class RectTransform;
} // namespace engine

namespace PTQ {

class UIDailyRewardItem;

// "daily_reward": once a run, at start-up, a player past the tutorial may get a row of day tiles,
// the days claimed in this cycle marked and today's tile waiting for a tap. The day of the last
// claim decides, by local calendar days: the same day shows nothing, the next day goes on with
// the streak, any other day breaks it and starts again at the first tile. The tap grants the
// tile's coins and powerups with a short show; continue puts the popup away and lets the
// start-up go on.
class UIDailyRewardPopup : public Popup {
public:
    // Authored parts. The row's first child is a tile made by tileTemplate, which makes the rest.
    engine::RectTransform* content = nullptr;
    engine::Template tileTemplate;
    engine::CanvasGroup* metaTxtCG = nullptr;
    engine::CanvasGroup* continueBtnCG = nullptr;
    engine::RectTransform* fingerPointer = nullptr;
    engine::ParticleSystem* claimFX = nullptr;
    engine::GameObject* powerupPoolParent = nullptr;
    engine::Template powerupObject;
    std::shared_ptr<const DailyRewardSettings> settings;

    // The tile row's place on the popup, and where it rests off-screen either side.
    static constexpr float kRowY = 493.0f;
    static constexpr float kOffScreenX = 2000.0f;

    void Initialize() override;
    // The handler of GameEvents::OnCheckingDailyRewards.
    void CheckForReward();
    void OnContinueButtonClicked();

    const std::vector<UIDailyRewardItem*>& Items() const { return itemsList; }

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    void OnDestroy() override;
    bool HasParts() const;
    void Finish();
    void BuildItems();
    void ShowClaim();
    void PopupShowCompleted();
    void HideFingerPointer();
    void OnClaim(UIDailyRewardItem& item);
    engine::Routine Claiming(UIDailyRewardItem* item);
    void GiveBonus(const DailyRewardData& reward);
    engine::Routine CoinFlight(engine::RectTransform* from);
    engine::Routine IconFlight(std::string icon, engine::RectTransform* from, int count);

    std::unique_ptr<ObjectPool> powerupPool;
    DailyRewardDataList data;
    std::vector<UIDailyRewardItem*> itemsList;
    // The streak as the check found it, for the analytics; whether this claim goes on with it.
    int streakAtCheck = 0;
    bool streakContinues = false;
    int currentRewardIndex = 0;
    int rewardCoinFrom = 0;
    int rewardCoins = 0;
    bool coinsFlying = false;
    engine::LifetimeToken coinsLife;
};

} // namespace PTQ
