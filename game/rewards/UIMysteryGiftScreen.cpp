/*
 * Shows a page of gifts of which the player opens one, and pays its coins. Show copies the gift
 * record from the incoming data, resets what an earlier reveal left behind and starts a loop that
 * highlights the gifts in turn. The first accepted tap pays and saves at once; PlayRevealAnimation
 * then only displays the result, waits for the coins to land and hides the page. Without a record
 * the page hides itself a frame later. Both ways end by setting isMysteryGiftCheckFinished, which
 * a level start waits on.
 */
#include "game/rewards/UIMysteryGiftScreen.h"
#include <any>
#include <map>
#include <string>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/rewards/MysteryGiftItemUI.h"
#include "game/save/SaveManager.h"
#include "game/ui/HudKeys.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[MysteryGift]";
constexpr float kFadeSeconds = 0.5f;
constexpr float kMoveSeconds = 0.8f;
constexpr float kGrowSeconds = 1.0f;
constexpr float kChosenScale = 1.3f;
// As long as the growth and longer than the move, so the chosen gift is centred and at full size
// when it opens.
constexpr float kBeforeOpenSeconds = 1.0f;
constexpr float kBeforeHideSeconds = 1.0f;
constexpr float kBeforeCloseSeconds = 0.5f;
constexpr float kBeforeShakeSeconds = 1.5f;
constexpr float kAfterPassSeconds = 2.0f;

// This and the three helpers below accept null, so a page authored without one of these parts
// still runs through its whole sequence.
void StopParticles(engine::ParticleSystem* particles, bool clear) {
    if (particles != nullptr) {
        particles->Stop(clear);
    }
}

void PlayParticles(engine::ParticleSystem* particles) {
    if (particles != nullptr) {
        particles->Play();
    }
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group != nullptr) {
        group->SetAlpha(alpha);
    }
}

// Starts a fade and returns; SetAlpha above takes effect immediately.
void FadeTo(engine::CanvasGroup* group, float alpha) {
    if (group != nullptr) {
        engine::Tween::Alpha(group->gameObject(), alpha, kFadeSeconds);
    }
}

} // namespace

void UIMysteryGiftScreen::Show(bool back, bool immediate, const UIData& data) {
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kTitle}, false);
    // The back button takes a moment to shrink away, and back must not leave the page meanwhile.
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins, HudKeys::kBack}, false);
    Screen::Show(back, immediate, data);
    // Dropped first, so a showing without data cannot give the previous showing's gift again.
    giftData.reset();
    if (data && !data->empty()) {
        // The pointer form of any_cast yields null for another type instead of throwing, so a
        // wrong record ends up in the same branch as a missing one. Only the first entry is looked
        // at.
        if (const MysteryGiftData* record = std::any_cast<MysteryGiftData>(&data->front())) {
            giftData = *record;
        }
    }
    ResetEverything();
    if (!giftData) {
        // Nothing to give: the page leaves as soon as the manager has it shown, so a level start
        // waiting on it goes on.
        Debugger::LogError(fmt::format("{}:shown without a gift", kTag));
        // SetupGifts, which would stop an old highlight loop, is skipped on this path.
        StopHighlight();
        StartRoutine(HideWithoutGift());
        return;
    }
    SetupGifts();
    GameEvents::LogAnalyticsEvent("mystery_screen_shown");
}

// Undoes a reveal: the chosen gift was left centred and enlarged, the others faded out and the
// coin group visible. It has to run before SetupGifts makes the gifts ready for a tap.
void UIMysteryGiftScreen::ResetEverything() {
    StopParticles(confettiParticle, true);
    SetAlpha(msgCG, 1.0f);
    SetAlpha(coinsCG, 0.0f);
    StopParticles(coinRevealParticle, true);
    if (coinsCG != nullptr) {
        coinsCG->gameObject().SetActive(false);
    }
    isGiftOpened = false;
    for (std::size_t i = 0; i < giftItems.size(); ++i) {
        MysteryGiftItemUI* gift = giftItems[i];
        if (gift == nullptr) {
            continue;
        }
        gift->PlayIdleAnimation();
        // The place follows from the slot index, so a null slot leaves a gap and the other gifts
        // do not move.
        gift->RectT().SetLocalPosition({kFirstGiftX + kGiftSpacing * static_cast<float>(i), kGiftY});
        gift->CG().SetAlpha(1.0f);
        gift->RectT().SetLocalScale({1.0f, 1.0f});
    }
}

void UIMysteryGiftScreen::SetupGifts() {
    // The gifts all receive the same reward, so the tap chooses which one opens and not how much
    // it pays.
    const std::map<std::string, int, std::less<>> rewards{{"coin", giftData ? giftData->giftValue : 0}};
    Debugger::Log(fmt::format("{}:giftItemsCount:{}", kTag, giftItems.size()));
    for (std::size_t i = 0; i < giftItems.size(); ++i) {
        MysteryGiftItemUI* gift = giftItems[i];
        if (gift == nullptr) {
            continue;
        }
        gift->SetupGift(rewards, static_cast<int>(i));
        gift->OnGiftClicked = [this, life = Token()](int index) {
            if (life.Alive()) {
                OnGiftClicked(index);
            }
        };
    }
    // Stopped before a new loop is started, since a page shown twice would otherwise highlight its
    // gifts from two loops.
    StopHighlight();
    E_HighlightGift = StartRoutine(HighlightGifts());
}

void UIMysteryGiftScreen::StopHighlight() {
    StopRoutine(E_HighlightGift);
    E_HighlightGift = {};
    for (MysteryGiftItemUI* gift : giftItems) {
        if (gift != nullptr) {
            gift->StopHighlight();
        }
    }
}

engine::Routine UIMysteryGiftScreen::HighlightGifts() {
    while (true) {
        for (std::size_t i = 0; i < giftItems.size(); ++i) {
            co_await engine::WaitForSeconds(kBeforeShakeSeconds);
            if (giftItems[i] != nullptr) {
                giftItems[i]->Highlight();
            }
        }
        co_await engine::WaitForSeconds(kAfterPassSeconds);
    }
}

void UIMysteryGiftScreen::OnGiftClicked(int index) {
    // The other gifts stay on the page while they fade, so further taps can arrive. The flag is
    // raised before anything is paid, and only ResetEverything lowers it.
    if (isGiftOpened) {
        return;
    }
    if (!giftData || index < 0 || index >= static_cast<int>(giftItems.size()) ||
        giftItems[static_cast<std::size_t>(index)] == nullptr) {
        Debugger::LogError(fmt::format("{}:no gift {} to open", kTag, index));
        return;
    }
    isGiftOpened = true;
    // The event counts from one: index 0 is logged as gift_1.
    const platform::AnalyticsParameter giftNumber("gift_num", fmt::format("gift_{}", index + 1));
    GameEvents::LogAnalyticsEvent("mystery_gift_claimed", &giftNumber);
    StopHighlight();

    coinRewarded = giftData->giftValue;
    CoinsData tally = Preferences::OtherCoinsData();
    tally.mysteryGift += coinRewarded;
    Preferences::SetOtherCoinsData(tally);
    Debugger::Log(fmt::format("{}:OnGiftClicked:{}", kTag, coinRewarded));

    if (GameController* controller = GameController::Instance()) {
        // Read before GiveCoins, so the counter can run from the old balance to the new one: 200
        // with a gift of 50 gives 200 to 250.
        coinFrom = controller->Coins();
        coinTo = coinFrom + coinRewarded;
        controller->GiveCoins(coinRewarded);
        // The level being started: the page shows only before the level after the last completed.
        Preferences::ClaimMysteryGift(controller->LastCompletedLevelNumber() + 1);
    } else {
        Debugger::LogError(fmt::format("{}:no gameplay controller to pay the gift to", kTag));
        coinFrom = 0;
        coinTo = 0;
    }
    // Balance, tally and claim reach the disk together, so a crash cannot keep the claim alone.
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Save();
    }
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
    StartRoutine(PlayRevealAnimation(index));
}

// OnGiftClicked has already checked the index and the slot, so the gift is used here without a
// test. Call it only after such a check.
engine::Routine UIMysteryGiftScreen::PlayRevealAnimation(int selectedIndex) {
    MysteryGiftItemUI& chosen = *giftItems[static_cast<std::size_t>(selectedIndex)];
    Debugger::Log(fmt::format("{}:PlayingRevealAnim:{}", kTag, selectedIndex));

    FadeTo(msgCG, 0.0f);
    const engine::Vec2 at = chosen.RectT().LocalPosition();
    engine::Tween::LocalPosition(chosen.gameObject(), {0.0f, at.y}, kMoveSeconds).SetEase(engine::Ease::OutBack);
    engine::Tween::Scale(chosen.gameObject(), kChosenScale, kGrowSeconds).SetEase(engine::Ease::OutBack);
    for (MysteryGiftItemUI* gift : giftItems) {
        if (gift != nullptr && gift != &chosen) {
            FadeTo(&gift->CG(), 0.0f);
        }
    }
    co_await engine::WaitForSeconds(kBeforeOpenSeconds);

    co_await chosen.PlayRevealAnimation();

    if (coinsCG != nullptr) {
        // ResetEverything switched the group off at zero alpha, so it has to be active before the
        // fade below can show it.
        coinsCG->gameObject().SetActive(true);
    }
    PlayParticles(coinRevealParticle);
    PlayParticles(confettiParticle);
    if (txtCoins != nullptr) {
        txtCoins->SetText(std::to_string(giftData ? giftData->giftValue : 0));
    }
    FadeTo(coinsCG, 1.0f);
    // Brought up just before the flight, so the coins have a visible counter to land on.
    GameEvents::DisableHudButtons({HudKeys::kCoins}, true);

    // Holds the page until the count is over; hiding earlier would take it away with coins still
    // in the air.
    co_await AnimatingCoins();
    co_await engine::WaitForSeconds(kBeforeHideSeconds);

    HidePage();
    StopParticles(coinRevealParticle, false);
    // Set after the page has been told to hide, so a waiting level start does not go on while this
    // page is still the current one.
    GameConstants::isMysteryGiftCheckFinished = true;

    // The opened gift keeps its look for another half second instead of dropping back to idle the
    // moment the page starts to leave.
    co_await engine::WaitForSeconds(kBeforeCloseSeconds);
    chosen.PlayIdleAnimation();
}

// One coin flies for every ten of the gift, at least one; the coin controller flies five at most.
engine::Routine UIMysteryGiftScreen::AnimatingCoins() {
    Debugger::Log(fmt::format("{}:coinRewarded:{}", kTag, coinRewarded));
    // Nothing to count, so no flight is started and the page goes on after one frame.
    if (coinRewarded <= 0) {
        co_await engine::NextFrame();
        co_return;
    }
    // Whole division: a gift of 35 sends three coins, and a gift of 7 gives 0, which is raised to
    // one so that a small gift still shows a flight.
    int count = coinRewarded / kCoinsPerFlyingCoin;
    Debugger::Log(fmt::format("{}:rectCount:{}", kTag, count));
    if (count == 0) {
        count = 1;
    }
    CoinController* coins = CoinController::Instance();
    if (coins == nullptr) {
        Debugger::LogError(fmt::format("{}:no coin counter to fly the gift to", kTag));
        co_return;
    }
    // Lowered before the flight starts, or a value left from an earlier gift would end the wait
    // below at once.
    coinsLanded = false;
    const engine::LifetimeToken coinsLife = coins->Token();
    coins->AnimateCoins(coinFrom, coinTo, std::vector<engine::RectTransform*>(static_cast<std::size_t>(count), coinRect),
                        [this, life = Token()] {
                            if (life.Alive()) {
                                coinsLanded = true;
                            }
                        },
                        false);
    // The second condition ends the wait when the counter is destroyed, since its callback would
    // then not come. The token can be captured by reference because it lives in this routine for
    // the whole wait.
    co_await engine::WaitUntil([this, &coinsLife] { return coinsLanded || !coinsLife.Alive(); });
}

engine::Routine UIMysteryGiftScreen::HideWithoutGift() {
    co_await engine::NextFrame();
    HidePage();
    GameConstants::isMysteryGiftCheckFinished = true;
}

// Through the manager, so the page is neither current nor on the back stack afterwards. The back
// button stays hidden; whoever shows it next finds it usable again.
void UIMysteryGiftScreen::HidePage() {
    // Without a manager the page can only hide itself, and the back button is released either way.
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->HideScreen(id);
    } else {
        Hide(false, false);
    }
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack}, true);
}

} // namespace PTQ
