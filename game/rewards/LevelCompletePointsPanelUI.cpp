/*
 * Shows and animates the coin counters of the level-complete page. ResetPanel hides them, Init
 * stores the amounts and balances and decides which counters take part, and then one of the two
 * routines grows them in and sends the coins off. ShowMultipliedCoins comes later and works from
 * the amounts Init stored. The flights go through the private Flight routine under the single
 * handle coinFlight, so starting one stops the routine of the one before.
 */
#include "game/rewards/LevelCompletePointsPanelUI.h"
#include <memory>
#include <string>
#include <vector>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/ui/AuthoredPart.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

const GameEvents::Keys kCoinsKey = {HudKeys::kCoins};

// A running tween would overwrite the new scale on its next step, so it is stopped first.
void SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) {
        engine::Tween::Kill(*object);
        object->transform().SetLocalScale({scale, scale});
    }
}

void SetText(engine::Text* text, int value) {
    if (text != nullptr) {
        text->SetText(std::to_string(value));
    }
}

} // namespace

// Hides by scale and alpha, not by SetActive: the growing tweens later start from this zero, while
// Init decides which parts are active.
void LevelCompletePointsPanelUI::ResetPanel() {
    if (panelCG != nullptr) {
        engine::Tween::Kill(panelCG->gameObject());
        panelCG->SetAlpha(0.0f);
    }
    SetScale(regularCoinPanel, 0.0f);
    SetScale(extraCoinPanel, 0.0f);
    SetScale(plusIcon, 0.0f);
}

void LevelCompletePointsPanelUI::Init(bool isChapterCompleted, bool isAlreadyCompleted, int regularCoinsAmount,
                                      int regularFromBalance, int regularToBalance, int extraCoinsAmount,
                                      int extraFromBalance, int extraToBalance) {
    regularCoins = regularCoinsAmount;
    regularFrom = regularFromBalance;
    regularTo = regularToBalance;
    extraCoins = extraCoinsAmount;
    extraFrom = extraFromBalance;
    extraTo = extraToBalance;
    // A chapter end shows its reward on the scratch card, a replay earns none.
    const bool levelReward = !isChapterCompleted && !isAlreadyCompleted;
    // A first completion with 10 level coins and 3 bonus coins shows both counters and the plus;
    // the same at a chapter's end or on a replay shows the bonus counter alone.
    EnableRegularCoinsPanel(levelReward);
    EnablePlusIcon(levelReward && extraCoins > 0);
    EnableExtraWordPanel(extraCoins > 0);
}

void LevelCompletePointsPanelUI::EnableRegularCoinsPanel(bool enable) { AuthoredPart::SetActive(regularCoinPanel, enable); }
void LevelCompletePointsPanelUI::EnablePlusIcon(bool enable) { AuthoredPart::SetActive(plusIcon, enable); }
void LevelCompletePointsPanelUI::EnableExtraWordPanel(bool enable) { AuthoredPart::SetActive(extraCoinPanel, enable); }

engine::Routine LevelCompletePointsPanelUI::AnimateCoins() {
    FadeIn();
    SetText(txtRegularCoins, regularCoins);
    if (txtCoinLabel != nullptr) {
        txtCoinLabel->SetText(GameplayTexts::Localized("txt_you_earned"));
    }
    GrowIn(regularCoinPanel);
    co_await engine::WaitForSeconds(kGrowSeconds);

    // Both flights are given the same end balance: with regularTo at 110 and 3 bonus coins that is
    // 113.
    int finalBalance = regularTo;
    if (extraCoins > 0) {
        SetText(txtExtraCoins, extraCoins);
        GrowIn(plusIcon);
        co_await engine::WaitForSeconds(0.25f);
        GrowIn(extraCoinPanel);
        finalBalance += extraCoins;
        co_await engine::WaitForSeconds(kGrowSeconds);
        // Nothing waits for this flight. The call below replaces its routine, so an end action
        // here could be lost.
        AnimateCoins(extraCoinRect, extraCoins, extraFrom, finalBalance, nullptr);
    }
    // Shared: the flight may outlast this routine. The waits take it by reference: a temporary
    // with a non-trivial member inside a co_await is destroyed twice by this compiler.
    const auto landed = std::make_shared<bool>(false);
    // The end action of this flight sets landed, so the wait needs the flight to run through;
    // replacing or stopping it would leave the routine waiting.
    AnimateCoins(regularCoinRect, regularCoins, regularFrom, finalBalance, [landed] { *landed = true; });
    co_await engine::WaitUntil([&landed] { return *landed; });
}

engine::Routine LevelCompletePointsPanelUI::AnimateExtraCoins() {
    if (extraCoins <= 0) {
        co_return;
    }
    // A panel already faded in is left as it is; the tween starts just from the hidden state.
    if (panelCG != nullptr && panelCG->Alpha() == 0.0f) {
        FadeIn();
    }
    SetText(txtExtraCoins, extraCoins);
    GrowIn(extraCoinPanel);
    co_await engine::WaitForSeconds(kGrowSeconds);
    const auto landed = std::make_shared<bool>(false);
    AnimateCoins(extraCoinRect, extraCoins, extraFrom, extraTo, [landed] { *landed = true; });
    co_await engine::WaitUntil([&landed] { return *landed; });
}

void LevelCompletePointsPanelUI::ShowMultipliedCoins() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Debugger::LogError("[LevelCompletePointsPanelUI] no gameplay controller to pay the multiplied reward");
        return;
    }
    const int multiplier = controller->GetRegularRewardMultiplier();
    EnableExtraWordPanel(false);
    EnablePlusIcon(false);
    EnableRegularCoinsPanel(true);
    if (txtCoinLabel != nullptr) {
        txtCoinLabel->SetText(GameplayTexts::Localized(multiplier == 2 ? "txt_reward_double" : "txt_reward_tripple"));
    }
    // With 10 level coins, 2 bonus coins and a multiplier of 3 the total is 12, the counter shows
    // 36 and the gift is 24.
    const int total = regularCoins + extraCoins;
    SetText(txtRegularCoins, multiplier * total);
    // The first share was paid with the level; the ad pays the rest.
    const int gift = multiplier * total - total;
    // The balance is read on both sides of the payment, so the flight shows what the controller
    // really holds.
    const int before = controller->Coins();
    controller->GiveCoins(gift);
    const int after = controller->Coins();
    CoinsData tally = Preferences::OtherCoinsData();
    tally.regularMultiplierGift += gift;
    Preferences::SetOtherCoinsData(tally);
    // Flight blocks the coin button, and the landing frees it again here; after the routines
    // above, the page's own sequence does that.
    AnimateCoins(regularCoinRect, gift, before, after, [] { GameEvents::ChangeHudButtonsInteractions(kCoinsKey, true); });

    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(controller->LastCompletedLevelNumber()));
    parameters.Set("game_type", controller->CurrentGameType());
    GameEvents::LogAnalyticsEvent(multiplier == 2 ? "reward_2x_selected" : "reward_3x_selected", parameters);
}

void LevelCompletePointsPanelUI::AnimateCoins(engine::RectTransform* source, int count, int startBalance,
                                              int endBalance, EndAction endAction) {
    StopAnimatingCoins();
    coinFlight = StartRoutine(Flight(source, count, startBalance, endBalance, std::move(endAction)));
}

void LevelCompletePointsPanelUI::StopAnimatingCoins() {
    StopRoutine(coinFlight);
}

engine::Routine LevelCompletePointsPanelUI::Flight(engine::RectTransform* source, int count, int startBalance,
                                                   int endBalance, EndAction endAction) {
    GameEvents::DisableHudButtons(kCoinsKey, true);
    GameEvents::ChangeHudButtonsInteractions(kCoinsKey, false);
    CoinController* coins = CoinController::Instance();
    // A count of zero or less must not reach the vector, whose size is unsigned: -1 would become a
    // huge length. The vector repeats the same source, one entry for each coin to fly.
    if (count > 0 && coins != nullptr && source != nullptr) {
        const auto landed = std::make_shared<bool>(false);
        coins->AnimateCoins(startBalance, endBalance, std::vector<engine::RectTransform*>(count, source),
                            [landed] { *landed = true; });
        co_await engine::WaitUntil([&landed] { return *landed; });
    } else if (coins != nullptr) {
        // Nothing flies; the counter still ends where the flight would have left it.
        coins->SetCoinsText(endBalance);
    }
    if (endAction) {
        endAction();
    }
}

void LevelCompletePointsPanelUI::GrowIn(engine::GameObject* panel) {
    if (panel != nullptr) {
        // Growth starts from the scale at hand, and OutBack overshoots 1 before settling.
        engine::Tween::Kill(*panel);
        engine::Tween::Scale(*panel, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack);
    }
}

void LevelCompletePointsPanelUI::FadeIn() {
    if (panelCG != nullptr) {
        engine::Tween::Kill(panelCG->gameObject());
        engine::Tween::Alpha(panelCG->gameObject(), 1.0f, kFadeSeconds);
    }
}

} // namespace PTQ
