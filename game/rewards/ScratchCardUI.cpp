/*
 * Runs one showing of the scratch card as a coroutine, StartAnimation, that the handlers steer
 * through shared fields. It resets and fades in the card, then waits for shouldContinue. Finishing
 * the scratch brings up the offer: declining starts CoinFlight, which sets the flag itself when
 * the coins are in, while doubling pays the reward once more and lets CoinFlight bring up the
 * continue button, whose click sets the flag. Beside this, an idle timer restarted by input shows
 * the hint until the scratching is done. StartAnimation must have set the amounts before a flight
 * starts.
 */
#include "game/rewards/ScratchCardUI.h"
#include <algorithm>
#include <fmt/format.h>
#include <vector>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/Text.h"
#include "game/core/ActiveLevel.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RemoteValue.h"
#include "game/localization/LocalizationHandler.h"
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[ScratchCard] ";
// One turn of the glow's colours every 100 s.
constexpr float kGlowSpeed = 0.01f;

std::string Localized(std::string_view id) {
    return Tormelin::Localization::LocalizationHandler::GetLocalizedString(id);
}

} // namespace

// The card's own widgets go with it, so their handlers hold its token and need no removal.
void ScratchCardUI::Awake() {
    if (scratchingImage != nullptr) {
        scratchingImage->onCoveredChanged.AddListener(Token(), [this](float share) { OnScratchAmountChanged(share); });
        scratchingImage->onScratchingComplete.AddListener(Token(), [this] { OnScratchingDone(); });
    }
    // OnRewardGranted is a plain function, not an event that holds a token, so the handler checks
    // the card's life itself.
    if (btnDouble != nullptr) {
        btnDouble->OnRewardGranted = [this, life = Token()] {
            if (life.Alive()) {
                On2XRewardGranted();
            }
        };
    }
    if (auto* relay = handAnim != nullptr ? handAnim->GetComponent<AnimationCallback>() : nullptr) {
        relay->onEventCallback = [this, life = Token()](std::string_view eventName) {
            if (life.Alive()) {
                OnAnimCallback(eventName);
            }
        };
    }
    // This event is game-wide and the handler is added without a token, so OnDestroy has to remove
    // it.
    GameEvents::OnAnyInput.Add(this, &ScratchCardUI::OnAnyInput);
}

void ScratchCardUI::OnDestroy() {
    GameEvents::OnAnyInput.Remove(this, &ScratchCardUI::OnAnyInput);
}

void ScratchCardUI::HideUI() {
    engine::Tween::Kill(panelCG->gameObject());
    panelCG->SetAlpha(0.0f);
    panelCG->ChangeInteraction(false);
}

engine::Routine ScratchCardUI::StartAnimation(int reward, int balanceBefore, int balanceAfter, bool lastLevel) {
    // The page runs this routine; every wait checks the card is still there.
    const engine::LifetimeToken life = Token();
    // Cleared before the idle timer starts, because OnIdleTimerFinished shows no hint while it is
    // set.
    isScratchingDone = false;
    // Stops the glow and any coin flight of an earlier showing; without this, a second Glow could
    // run beside the first.
    ResetCard();

    StartIdleTimer();
    scratchingImage->Clear();
    glowing = StartRoutine(Glow());
    bgParticleFX->SetActive(true);
    engine::Tween::Alpha(panelCG->gameObject(), 1.0f, 0.35f);
    panelCG->ChangeInteraction(true);
    co_await engine::WaitForSeconds(0.35f);
    if (!life.Alive()) {
        co_return;
    }

    // Strokes are accepted only after the fade-in. The reward text is set further down with no
    // wait between, so no stroke can uncover an old amount.
    scratchingImage->SetTakesTouches(true);
    eventParams = {};
    const GameController* controller = GameController::Instance();
    const std::optional<ActiveLevel>* level = controller != nullptr ? &controller->CurrentActiveLevel() : nullptr;
    const LevelData* levelData = level != nullptr && level->has_value() ? (*level)->Level() : nullptr;
    const PackInfo* chapter = level != nullptr && level->has_value() ? (*level)->Pack() : nullptr;
    eventParams.Set("level_num", levelData != nullptr ? std::to_string(levelData->GameLevelNumber()) : "");
    eventParams.Set("chapter_name", chapter != nullptr ? chapter->packName : "");
    LogEvent("scratch_card_screen_shown");
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins}, false);

    txtCoinValue->SetText(std::to_string(reward));
    shouldContinue = false;
    rewardedCoinAmount = reward;
    rewardedCoinFrom = balanceBefore;
    rewardedCoinTo = balanceAfter;
    if (lastLevel) {
        // Starts at nothing so that OnScratchingDone can grow the line in with the buttons.
        comingSoonTextObj->transform().SetLocalScale({0.0f, 0.0f});
    }
    comingSoonTextObj->SetActive(lastLevel);

    // Named: g++ 12 releases the captures of a lambda made inside a co_await expression twice.
    const engine::WaitUntil playerDone([this, life] { return !life.Alive() || shouldContinue; });
    co_await playerDone;
    if (!life.Alive()) {
        co_return;
    }
    // Gives the continue button its 0.5 s to shrink before the card fades.
    co_await engine::WaitForSeconds(0.5f);
    if (!life.Alive()) {
        co_return;
    }

    engine::Tween::Alpha(panelCG->gameObject(), 0.0f, 0.5f);
    panelCG->ChangeInteraction(false);
    GameEvents::DisableHudButtons({HudKeys::kCoins}, false);
    co_await engine::WaitForSeconds(0.3f);
    if (!life.Alive()) {
        co_return;
    }
    bgParticleFX->SetActive(false);
    // Nothing shows the glow once the card has gone, and a colour changing under a hidden card
    // would keep the window drawing through the next level.
    StopRoutine(glowing);
    co_await engine::NextFrame{};
}

void ScratchCardUI::ResetCard() {
    coinPanelCG->gameObject().SetActive(false);
    txtTitle->SetText(Localized("txt_scratch_win"));
    scratchingImage->SetColor(engine::Color::White());
    scratchingImage->SetTakesTouches(false);
    StopRoutine(glowing);
    StopRoutine(flying);
    coinPanelCG->SetAlpha(1.0f);
    for (engine::GameObject* button : {&btnContinue->gameObject(), &btnNoThanks->gameObject(), &btnDouble->gameObject()}) {
        engine::Tween::Kill(*button);
        button->transform().SetLocalScale({0.0f, 0.0f});
        // The buttons stay unusable at scale zero until ScaleButton grows them.
        if (auto* tap = button->GetComponent<engine::Button>()) {
            tap->SetInteractable(false);
        }
    }
    btnDouble->gameObject().SetActive(false);
}

engine::Routine ScratchCardUI::Glow() {
    float t = 0.0f;
    while (true) {
        glowImage->SetColor(glowGradient.ColorAt(t));
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime * kGlowSpeed;
        if (t >= 1.0f) {
            t = 0.0f;
        }
    }
}

// The reward shows under the cover from the first stroke, never before.
void ScratchCardUI::OnScratchAmountChanged(float) {
    engine::GameObject& coinPanel = coinPanelCG->gameObject();
    if (!coinPanel.ActiveSelf()) {
        coinPanel.SetActive(true);
    }
}

// Turns the card from scratching to choosing. The doubling and no-thanks buttons grow in, while
// continue stays at scale zero until the flight of a doubled reward is over.
void ScratchCardUI::OnScratchingDone() {
    isScratchingDone = true;
    revealFX->Play();
    engine::GameObject& coinPanel = coinPanelCG->gameObject();
    coinPanel.SetActive(true);
    coinPanel.transform().SetLocalScale({0.0f, 0.0f});
    engine::Tween::Scale(coinPanel, 1.0f, 0.65f).SetEase(engine::Ease::OutBack);
    scratchingImage->SetTakesTouches(false);
    scratchingImage->FadeAlpha(0.0f, 0.3f);
    btnDouble->gameObject().SetActive(true);
    ScaleButton(btnDouble->gameObject(), true);
    ScaleButton(btnNoThanks->gameObject(), true);
    txtTitle->SetText(Localized("txt_awesome"));
    SoundHandler::PlaySound(SoundType::REWARDS);
    if (comingSoonTextObj->ActiveSelf()) {
        engine::Tween::Scale(*comingSoonTextObj, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

// Growing makes the button usable at once and shrinking makes it unusable at once, so a second
// click during the 0.5 s shrink does nothing. The old tween is ended first, so a shrink can take
// over from a grow halfway. The optional callback runs when the scaling completes.
void ScratchCardUI::ScaleButton(engine::GameObject& button, bool up, std::function<void()> then) {
    engine::Tween::Kill(button);
    if (auto* tap = button.GetComponent<engine::Button>()) {
        tap->SetInteractable(up);
    }
    engine::Tween scaling = engine::Tween::Scale(button, up ? 1.0f : 0.0f, 0.5f)
                                .SetEase(up ? engine::Ease::OutBack : engine::Ease::InBack);
    if (then) {
        scaling.OnComplete(std::move(then));
    }
}

void ScratchCardUI::OnNoThanksClicked() {
    ScaleButton(btnNoThanks->gameObject(), false);
    engine::GameObject* doubleButton = &btnDouble->gameObject();
    ScaleButton(*doubleButton, false, [doubleButton] { doubleButton->SetActive(false); });
    // The reward alone: with 100 coins before and a reward of 50, the counter runs to 150.
    rewardedCoinTo = rewardedCoinFrom + rewardedCoinAmount;
    flying = StartRoutine(CoinFlight(true));
    LogEvent("scratch_card_no_thanks_clicked");
}

void ScratchCardUI::On2XRewardGranted() {
    engine::GameObject& coinPanel = coinPanelCG->gameObject();
    coinPanel.transform().SetLocalScale({0.0f, 0.0f});
    engine::Tween::Scale(coinPanel, 1.0f, 0.65f).SetEase(engine::Ease::OutBack);
    doubleRewardFX->Play();
    ScaleButton(btnNoThanks->gameObject(), false);
    engine::GameObject* doubleButton = &btnDouble->gameObject();
    ScaleButton(*doubleButton, false, [doubleButton] { doubleButton->SetActive(false); });

    txtTitle->SetText(Localized("txt_reward_doubled"));
    // With 100 coins before and a reward of 50, the counter runs to 200. Only 50 is paid below,
    // because the first 50 was paid before the card appeared.
    rewardedCoinTo = rewardedCoinFrom + 2 * rewardedCoinAmount;

    CoinsData tally = Preferences::OtherCoinsData();
    // Counts just the extra coins, not the doubled total.
    tally.scratchCard2X += rewardedCoinAmount;
    Preferences::SetOtherCoinsData(tally);
    if (GameController* controller = GameController::Instance()) {
        controller->GiveCoins(rewardedCoinAmount);
    } else {
        engine::Log::Error(fmt::format("{}no gameplay controller to pay the doubled {} coins", kTag, rewardedCoinAmount));
    }

    txtCoinValue->SetText(std::to_string(2 * rewardedCoinAmount));
    SoundHandler::PlaySound(SoundType::REWARDS);
    flying = StartRoutine(CoinFlight(false));
}

void ScratchCardUI::OnContinueClicked() {
    ScaleButton(btnContinue->gameObject(), false);
    shouldContinue = true;
    LogEvent("scratch_card_continue_clicked");
}

// Flies the coins to the HUD counter and waits for them. This moves only what is displayed; the
// paying is done elsewhere. The closing flag tells what follows: true ends the card, false brings
// up the continue button.
engine::Routine ScratchCardUI::CoinFlight(bool closing) {
    GameEvents::DisableHudButtons({HudKeys::kCoins}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
    co_await engine::WaitForSeconds(0.5f);
    CoinController* coins = CoinController::Instance();
    if (rewardedCoinAmount > 0 && coins != nullptr) {
        // Shared with the flight's end, which may come after this routine is stopped.
        const auto landed = std::make_shared<bool>(false);
        // One entry per flying coin, all pointing at the same icon and capped at maxFlyingCoins: a
        // reward of 3 gives three entries, if the cap allows. The amount is above 0 here, so the
        // cast to an unsigned size holds.
        const std::vector<engine::RectTransform*> sources(
            static_cast<std::size_t>(std::min(rewardedCoinAmount, CoinController::maxFlyingCoins)), flyingCoinRect);
        coins->AnimateCoins(rewardedCoinFrom, rewardedCoinTo, sources, [landed] { *landed = true; });
        const engine::LifetimeToken counter = coins->Token();
        // If the counter is destroyed, its callback may not come, so its life ends the wait too.
        const engine::WaitUntil flown([landed, counter] { return *landed || !counter.Alive(); });
        co_await flown;
    } else if (coins != nullptr) {
        // Nothing flies: the counter takes the balance at once.
        coins->SetCoinsText(rewardedCoinTo);
    }
    if (closing) {
        shouldContinue = true;
    } else {
        ScaleButton(btnContinue->gameObject(), true);
    }
}

void ScratchCardUI::LogEvent(std::string_view name) const {
    GameEvents::LogAnalyticsEvent(std::string(name), eventParams);
}

// Reads the delay from the remote value at every start, so a changed value counts from the next
// start on. Zero or less switches the hint off and stops a timer already running; that is logged
// once per card object.
void ScratchCardUI::StartIdleTimer() {
    idleSeconds = RemoteValue::Int("scratch_card_idle_timer");
    if (idleSeconds <= 0) {
        if (idleTimer) {
            idleTimer->StopTimerSilently();
        }
        if (!idleTimerOffLogged) {
            engine::Log::Info(fmt::format("{}the idle hint is off: scratch_card_idle_timer is {}", kTag, idleSeconds));
            idleTimerOffLogged = true;
        }
        return;
    }
    if (!idleTimer) {
        // The countdown starts again from its own end, so it is made once and reused.
        idleTimer = std::make_unique<Tools::Timer>(
            idleSeconds,
            [this, life = Token()] {
                if (life.Alive()) {
                    OnIdleTimerFinished();
                }
            },
            [this, life = Token()] {
                if (life.Alive()) {
                    ResetIdleHighlight();
                }
            },
            "ScratchCardIdle");
    }
    idleTimer->UpdateTargetTime(idleSeconds);
    idleTimer->StartTimer();
}

// Only a card fully in view counts the player's touches; one fading in or out does not.
void ScratchCardUI::OnAnyInput(bool) {
    if (panelCG == nullptr || panelCG->Alpha() != 1.0f) {
        return;
    }
    if (idleTimer) {
        idleTimer->StopTimer();
    }
    StartIdleTimer();
}

void ScratchCardUI::OnIdleTimerFinished() {
    // With the cover gone there is nothing to hint at, and the countdown ends here unless new
    // input starts it.
    if (isScratchingDone) {
        return;
    }
    LogEvent("scratch_idle_anim_shown");
    engine::Tween::Kill(*titleObject);
    // Six half-second legs take 3 s, as long as the hand's clip; an even number brings the title
    // back to its starting scale.
    engine::Tween::Scale(*titleObject, 1.2f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(6, engine::LoopType::Yoyo);
    handAnim->gameObject().SetActive(true);
    handAnim->Play(kHandClip);
    StartIdleTimer();
}

// Reached from a callback of the timer and from the end of the hand's clip. It may run with no
// hint showing, which merely sets the title and the hand to their resting state again.
void ScratchCardUI::ResetIdleHighlight() {
    engine::Tween::Kill(*titleObject);
    titleObject->transform().SetLocalScale({1.0f, 1.0f});
    handAnim->Stop();
    handAnim->gameObject().SetActive(false);
}

void ScratchCardUI::OnAnimCallback(std::string_view eventName) {
    if (eventName == "Finished") {
        ResetIdleHighlight();
    }
}

} // namespace PTQ
