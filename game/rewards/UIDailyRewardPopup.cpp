/*
 * Runs the daily-reward check and the claim that may follow it. Initialize hooks CheckForReward to
 * a game event; the check loads the day table, builds one tile per day, compares the last claim's
 * date with today and, if a claim is due, shows the popup with a single tappable tile. A tap
 * starts Claiming, which first stores and grants everything through GiveBonus and then plays the
 * show, with coin and icon flights as separate routines. Finish raises a global flag and is
 * reached on the check's early exits as well as after the row has slid away, so the check reports
 * its end even when nothing is shown.
 */
#include "game/rewards/UIDailyRewardPopup.h"
#include <string>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitWhile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/PowerupCollectionData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/BannerService.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[DailyReward]";
constexpr std::string_view kCoin = "coin";
// Icons of one reward leave 0.1 s apart and fly for 1 s, so about ten are in the air at once:
// launches at 0.0 to 0.9 s, with the first one due back at 1.0 s.
constexpr int kPowerupPoolSize = 10;
constexpr int kFlyingCoins = 5;
constexpr float kRowSeconds = 0.5f;
constexpr float kMetaFadeSeconds = 1.0f;
constexpr engine::Vec2 kFingerPointerAt{320.0f, -320.0f};
constexpr float kFingerPulseScale = 1.2f;
constexpr float kFingerPulseSeconds = 1.0f;
constexpr float kRewardPopScale = 1.2f;
constexpr float kRewardPopSeconds = 0.25f;
constexpr float kContinueSeconds = 0.5f;
constexpr float kCoinFlightDelay = 1.0f;
constexpr float kIconGapSeconds = 0.1f;
constexpr float kIconFlightSeconds = 1.0f;
// A local position, so it is measured from the flying object's parent and not from the icon it
// started at.
constexpr engine::Vec2 kIconFlightEnd{0.0f, -1500.0f};

// Starts the tween and returns at once. A caller that needs the scaling to be over has to wait by
// itself, as Claiming does.
void Rescale(engine::RectTransform& rect, float scale, float seconds, engine::Ease ease) {
    engine::Tween::Scale(rect.gameObject(), scale, seconds).SetEase(ease);
}

} // namespace

void UIDailyRewardPopup::Initialize() {
    Popup::Initialize();
    if (!HasParts()) {
        Debugger::LogError(fmt::format("{} the popup lacks its authored parts; the check ends at once", kTag));
    }
    // The pool exists only with its parent. HasParts asks for the same parent, so a claim, which
    // can only follow a passed check, finds the pool made.
    if (powerupPoolParent != nullptr) {
        powerupPool = std::make_unique<ObjectPool>(powerupObject, kPowerupPoolSize, powerupPoolParent);
        powerupPool->ReturnAllObjectsToPool();
    }
    // Subscribed even when parts are missing: the check then fails HasParts and still calls
    // Finish, where no subscription would leave the finished flag unset.
    GameEvents::OnCheckingDailyRewards.Add(this, &UIDailyRewardPopup::CheckForReward);
    if (content != nullptr) {
        content->SetAnchoredPosition({-kOffScreenX, kRowY});
    }
    HideFingerPointer();
    OnPopupShowCompleted.Add(this, &UIDailyRewardPopup::PopupShowCompleted);
}

void UIDailyRewardPopup::OnDestroy() {
    GameEvents::OnCheckingDailyRewards.Remove(this, &UIDailyRewardPopup::CheckForReward);
}

// CheckForReward tests this before it touches the row or the settings, and the later steps use
// these parts without null checks. A new part that they rely on belongs in this list.
bool UIDailyRewardPopup::HasParts() const {
    return animContainer != nullptr && content != nullptr && !tileTemplate.IsEmpty() && metaTxtCG != nullptr && continueBtnCG != nullptr &&
           fingerPointer != nullptr && claimFX != nullptr && powerupPoolParent != nullptr && settings != nullptr;
}

void UIDailyRewardPopup::Finish() {
    GameConstants::isDailyRewardFinished = true;
}

// --- The check ---

void UIDailyRewardPopup::CheckForReward() {
    if (!Preferences::IsTutorialCompleted() || GameConstants::dailyRewardCheckedAlready || !HasParts()) {
        Finish();
        return;
    }
    // Set before the table is read, so a check that ends early on an empty table or a failed row
    // is not repeated either. It also keeps BuildItems from appending a second set of tiles to
    // itemsList.
    GameConstants::dailyRewardCheckedAlready = true;
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    data = config != nullptr ? config->GetRemoteDataClassValue<DailyRewardDataList>(RemoteConfigKeys::DailyRewardDataKey)
                             : DailyRewardDataList{};
    if (data.rewardData.empty()) {
        Debugger::Log(fmt::format("{} the reward table has no days; nothing to claim", kTag));
        Finish();
        return;
    }
    BuildItems();
    // BuildItems reports failure only by stopping short, so the two sizes are compared here.
    // ShowClaim indexes the tiles by day and needs the full row.
    if (itemsList.size() != data.rewardData.size()) {
        Debugger::LogError(fmt::format("{} the row made {} of {} day tiles", kTag, itemsList.size(), data.rewardData.size()));
        Finish();
        return;
    }

    // Read before the break below can zero the stored streak, so both the break event and the
    // later shown event carry the length the player came with.
    streakAtCheck = Preferences::DailyRewardStreakNum();
    streakContinues = false;
    // At or below the configured count the date is not looked at: the claim is offered without the
    // same-day test, and streakContinues stays false.
    if (Preferences::LastDailyRewardCount() > settings->rewardMinCheckCount) {
        // A date that does not read counts as long ago.
        const std::optional<engine::CalendarClock::TimePoint> lastClaim =
            engine::DateText::Parse(Preferences::LastDailyRewardDate());
        const std::optional<int> days =
            lastClaim ? std::optional(engine::CalendarClock::LocalDaysBetween(*lastClaim, engine::CalendarClock::Now()))
                      : std::nullopt;
        Debugger::Log(fmt::format("{} days since the last claim: {}", kTag, days ? std::to_string(*days) : "unknown"));
        // An empty optional equals neither 0 nor 1, so an unreadable date passes both tests and
        // ends in the streak break, as does a gap of two days or more.
        if (days == 0) {
            Finish();
            return;
        }
        if (days == 1) {
            streakContinues = true;
        } else {
            // A count of 0 makes ShowClaim start again at the first tile.
            Preferences::SetLastDailyRewardCount(0);
            const platform::AnalyticsParameter streak("daily_reward_num", streakAtCheck);
            GameEvents::LogAnalyticsEvent("daily_reward_streak_break", &streak);
            Preferences::SetDailyRewardStreakNum(0);
        }
    }
    ShowClaim();
}

// Uses the children the row already has and makes the others from the template: with one child and
// seven days, child 0 is filled and six tiles are added. A tile without its component stops the
// loop, which leaves itemsList shorter than the table.
void UIDailyRewardPopup::BuildItems() {
    engine::GameObject& row = content->gameObject();
    for (std::size_t index = 0; index < data.rewardData.size(); ++index) {
        engine::GameObject& tile = index < row.ChildCount() ? row.Child(index) : tileTemplate.Instantiate(&row);
        UIDailyRewardItem* item = tile.GetComponent<UIDailyRewardItem>();
        if (item == nullptr) {
            return;
        }
        // The tile keeps this callback, so it carries the popup's token and does nothing once the
        // popup is gone.
        item->SetupData(data.rewardData[index], [this, alive = Token()](UIDailyRewardItem& claimed) {
            if (alive.Alive()) {
                OnClaim(claimed);
            }
        });
        item->SetState(DailyRewardClaimState::Locked);
        itemsList.push_back(item);
    }
}

// The stored count of claimed days is also the index of today's tile. With seven tiles and a count
// of 3, tiles 0 to 2 are claimed and tile 3 becomes active; with a count of 7 the cycle is over
// and tile 0 is next.
void UIDailyRewardPopup::ShowClaim() {
    int next = Preferences::LastDailyRewardCount();
    if (next >= static_cast<int>(itemsList.size())) {
        next = 0;
        // The wrap has to be stored, since GiveBonus reads the count again and adds one. Without
        // this, the first claim of a new seven-day cycle would store 8 instead of 1.
        Preferences::SetLastDailyRewardCount(next);
    }
    for (std::size_t index = 0; index < itemsList.size(); ++index) {
        itemsList[index]->SetState(static_cast<int>(index) < next ? DailyRewardClaimState::Claimed
                                                                  : DailyRewardClaimState::Locked);
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        Debugger::LogError(fmt::format("{} no popup manager to show the rewards", kTag));
        Finish();
        return;
    }
    popups->Show(PopupIDs::dailyReward);
    // Made active last, so no tile waits for a tap when there is no manager to show the popup.
    itemsList[static_cast<std::size_t>(next)]->SetState(DailyRewardClaimState::Active);
}

// --- Showing and hiding ---

void UIDailyRewardPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    engine::LayoutPass::Resolve();
    const platform::AnalyticsParameter streak("daily_reward_num", streakAtCheck);
    GameEvents::LogAnalyticsEvent("daily_reward_screen_shown", &streak);
    GameEvents::ChangeHudSortingOrder(true);
    // Scaled to nothing until Claiming grows it at its end, so continue is not offered before the
    // rewards have been given.
    continueBtnCG->transform().SetLocalScale({0.0f, 0.0f});
    BannerService::SetBannerVisibility(false);

    animContainer->SetAnchoredPosition({0.0f, 0.0f});
    content->SetAnchoredPosition({-kOffScreenX, kRowY});
    engine::Tween::AnchoredPosition(content->gameObject(), {0.0f, kRowY}, kRowSeconds).SetEase(engine::Ease::OutBack);
    metaTxtCG->SetAlpha(0.0f);
    // The delay equals the row's slide, so the text starts to fade in when the row arrives and is
    // full after 1.5 s.
    engine::Tween::Alpha(metaTxtCG->gameObject(), 1.0f, kMetaFadeSeconds).SetDelay(kRowSeconds);
}

// Points at the tile only until the first granted claim, when GiveBonus sets the tutorial flag.
// The pulse loops without end, so it has to be killed through HideFingerPointer.
void UIDailyRewardPopup::PopupShowCompleted() {
    if (Preferences::IsDailyRewardTutorialShown()) {
        return;
    }
    engine::GameObject& pointer = fingerPointer->gameObject();
    pointer.SetActive(true);
    fingerPointer->SetAnchoredPosition(kFingerPointerAt);
    fingerPointer->SetLocalScale({1.0f, 1.0f});
    engine::Tween::Scale(pointer, kFingerPulseScale, kFingerPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

// Initialize calls this even when authored parts are missing, hence the null check.
void UIDailyRewardPopup::HideFingerPointer() {
    if (fingerPointer == nullptr) {
        return;
    }
    engine::Tween::Kill(fingerPointer->gameObject());
    fingerPointer->gameObject().SetActive(false);
}

void UIDailyRewardPopup::OnContinueButtonClicked() {
    if (!IsShowing()) {
        return;
    }
    Hide(true);
    // Takes back the HUD coin that CoinFlight brought up for the count.
    GameEvents::DisableHudButtons({HudKeys::kCoins}, false);
    GameEvents::LogAnalyticsEvent("daily_reward_continue_clicked");
}

// The popup leaves to the right on its own, so the base plays no hide animation.
void UIDailyRewardPopup::OnHiding() {
    Popup::OnHiding();
    GameEvents::ChangeHudSortingOrder(false);
    BannerService::SetBannerVisibility(true);
    claimFX->Stop();
    engine::Tween::AnchoredPosition(animContainer->gameObject(), {kOffScreenX, 0.0f}, hideAnimDuration)
        .SetEase(hideAnimEase);
    engine::Tween::AnchoredPosition(content->gameObject(), {kOffScreenX, kRowY}, hideAnimDuration)
        .SetEase(hideAnimEase)
        .OnComplete([this, alive = Token()] {
            if (alive.Alive()) {
                ResetContainer();
                Finish();
            }
        });
}

// --- Claiming ---

void UIDailyRewardPopup::OnClaim(UIDailyRewardItem& item) {
    StartRoutine(Claiming(&item));
}

engine::Routine UIDailyRewardPopup::Claiming(UIDailyRewardItem* item) {
    // Granted before the first wait, so a show that is cut off has already paid. The flights below
    // only display values that GiveBonus has worked out.
    GiveBonus(item->Data());

    claimFX->transform().SetWorldPosition(item->transform().WorldPosition());
    HideFingerPointer();
    SoundHandler::PlaySound(SoundType::REWARDS);
    for (engine::RectTransform* view : item->RewardItemViews()) {
        Rescale(*view, kRewardPopScale, kRewardPopSeconds, engine::Ease::OutBack);
    }
    // Outlasts the 0.25 s pop, so the views rest at full size before they shrink. They are back to
    // normal at 0.75 s, just before the effect plays at 0.8 s.
    co_await engine::WaitForSeconds(0.5f);
    for (engine::RectTransform* view : item->RewardItemViews()) {
        Rescale(*view, 1.0f, kRewardPopSeconds, engine::Ease::InBack);
    }
    co_await engine::WaitForSeconds(0.3f);
    claimFX->Play();
    co_await engine::WaitForSeconds(0.25f);

    const std::vector<ItemCountData>& rewards = item->Data().rewardItems;
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const ItemCountData& reward = rewards[index];
        if (reward.id == kCoin) {
            // Raised before the routine starts, because CoinFlight may give up at once and lower
            // it. In the other order that would be overwritten and the wait below could hang.
            coinsFlying = true;
            StartRoutine(CoinFlight(item->IconOf(kCoin)));
        } else {
            const SpriteData* entry = settings->icons.GetSpriteData(reward.id);
            StartRoutine(IconFlight(entry != nullptr ? entry->icon : settings->icons.defaultIcon,
                                    item->IconOf(reward.id), reward.count));
        }
        if (index + 1 < rewards.size()) {
            co_await engine::WaitForSeconds(0.2f);
        }
    }
    // Longer than CoinFlight's 1 s delay, so the count has normally begun by the time the wait
    // below looks at the flag.
    co_await engine::WaitForSeconds(1.5f);
    // A counter gone with its scene never reports its landing.
    co_await engine::WaitWhile([this] { return coinsFlying && coinsLife.Alive(); });

    Rescale(continueBtnCG->transform(), 1.0f, kContinueSeconds, engine::Ease::OutBack);
    item->SetState(DailyRewardClaimState::Claimed);
}

// Without a controller nothing is granted, and the stored count and date stay as they were, so the
// day is still unclaimed at a later check.
void UIDailyRewardPopup::GiveBonus(const DailyRewardData& reward) {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Debugger::LogError(fmt::format("{} no gameplay controller to grant the day's rewards", kTag));
        return;
    }
    Preferences::SetIsDailyRewardTutorialShown(true);
    currentRewardIndex = Preferences::LastDailyRewardCount();
    // The balance must be read before GiveCoins raises it, as the HUD counts up from here. A
    // balance of 100 and a reward of 50 count from 100 to 150.
    rewardCoinFrom = controller->Coins();
    rewardCoins = 0;
    for (const ItemCountData& item : reward.rewardItems) {
        if (item.id == kCoin) {
            rewardCoins += item.count;
            controller->GiveCoins(item.count);
            CoinsData tally = Preferences::OtherCoinsData();
            tally.dailyReward += item.count;
            Preferences::SetOtherCoinsData(tally);
            continue;
        }
        // Loaded and stored again for each item, so several powerups in one day add up. An id
        // outside the three names changes no tally but still goes to the controller.
        PowerupCollectionData tally = Preferences::PowerupDBData();
        if (item.id == "hint") {
            tally.hintCollectedFromDailyReward += item.count;
        } else if (item.id == "bullseye") {
            tally.bullseyeCollectedFromDailyReward += item.count;
        } else if (item.id == "fireworks") {
            tally.fireworksCollectedFromDailyReward += item.count;
        }
        Preferences::SetPowerupDBData(tally);
        controller->IncreasePowerup(item.id, item.count, true, false);
    }
    Preferences::SetLastDailyRewardCount(currentRewardIndex + 1);
    // Only the day is kept: claims at 09:00 and at 23:50 store the same midnight.
    const engine::CalendarClock::TimePoint today = engine::CalendarClock::LocalMidnight(engine::CalendarClock::Now());
    Preferences::SetLastDailyRewardDate(engine::DateText::Format(today));
    if (streakContinues) {
        Preferences::SetDailyRewardStreakNum(Preferences::DailyRewardStreakNum() + 1);
        // Cleared so that one check can raise the streak only once.
        streakContinues = false;
    }
    GameConstants::shouldSave = true;
    const platform::AnalyticsParameter signIn("sign_in_state", std::string(EventValues::GetSignInState()));
    GameEvents::LogAnalyticsEvent("daily_reward_claimed", &signIn);
}

// The balance counts up on the HUD as the coins land; the HUD coin shows, though not for taps.
engine::Routine UIDailyRewardPopup::CoinFlight(engine::RectTransform* from) {
    CoinController* coins = CoinController::Instance();
    if (coins == nullptr || from == nullptr) {
        Debugger::Log(fmt::format("{} no coin counter or coin icon to fly the coins", kTag));
        coinsFlying = false;
        co_return;
    }
    // Kept as a member because two places need it: the test after the delay here, and Claiming's
    // wait, which must not go on for a counter that no longer exists.
    coinsLife = coins->Token();
    GameEvents::DisableHudButtons({HudKeys::kCoins}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
    co_await engine::WaitForSeconds(kCoinFlightDelay);
    if (!coinsLife.Alive()) {
        coinsFlying = false;
        co_return;
    }
    coins->AnimateCoins(rewardCoinFrom, rewardCoinFrom + rewardCoins,
                        std::vector<engine::RectTransform*>(kFlyingCoins, from), [this, alive = Token()] {
                            if (alive.Alive()) {
                                coinsFlying = false;
                            }
                        });
}

// The icon is taken by value because the routine runs on across waits, after the caller's string
// may be gone. Three icons start at 0.0, 0.1 and 0.2 s, and the last lands at 1.2 s. A count of
// zero flies none.
engine::Routine UIDailyRewardPopup::IconFlight(std::string icon, engine::RectTransform* from, int count) {
    for (int index = 0; index < count; ++index) {
        engine::GameObject& flying = powerupPool->GetObject();
        if (engine::GameObject* glyph = flying.FindChild("icon")) {
            if (engine::Text* text = glyph->GetComponent<engine::Text>()) {
                text->SetText(icon);
            }
        }
        if (from != nullptr) {
            flying.transform().SetWorldPosition(from->WorldPosition());
        }
        engine::Tween::LocalPosition(flying, kIconFlightEnd, kIconFlightSeconds)
            .SetEase(engine::Ease::InOutBack)
            .OnComplete([this, object = &flying, alive = Token()] {
                // The pool belongs to the popup, so the icon goes back only while the popup is
                // alive.
                if (alive.Alive()) {
                    powerupPool->ReturnObjectToPool(*object);
                }
            });
        if (index + 1 < count) {
            co_await engine::WaitForSeconds(kIconGapSeconds);
        }
    }
}

} // namespace PTQ
