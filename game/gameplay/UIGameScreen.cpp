/*
 * Drives the game page around the board: its buttons, the introductions of new features, the
 * tutorial texts, the bullseye pick and the idle hint. OnShowing sets the page up, SwitchView
 * chooses the tutorial or the normal look, and AfterViewSwitch, a second later, picks an
 * introduction and starts a challenge if one is on. Introductions share one overlay:
 * LiftAboveOverlay moves a button above it and HintOverlayClicked puts everything back, unless
 * isForceHintActive holds it open. GameController owns the stocks and carries out the powerups,
 * while Preferences keeps the unlock states between levels.
 */
#include "game/gameplay/UIGameScreen.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChallengeModeDisplay.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameScreenData.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/RewardAdButton.h"
#include "game/gameplay/RemoteValue.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/AuthoredPart.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

constexpr const char* bullseyeIcon = "\uE39E";
constexpr const char* fireworksIcon = "\uEA65";
constexpr float viewSwitchSeconds = 1.0f;
constexpr float tutorialToastSeconds = 1.5f;
constexpr float handPulseScale = 1.5f;
constexpr float handPulseSeconds = 0.35f;
constexpr engine::Vec2 tutorialHandOffset{50.0f, -50.0f};
// World units: a little right of and below the cell, so the finger does not hide it.
constexpr engine::Vec2 bullseyeHandOffset{0.2f, -0.2f};

// A missing part counts as inactive. This reads the object's own flag, not whether its parents are
// active.
bool IsActive(const engine::GameObject* object) {
    return object != nullptr && object->ActiveSelf();
}

const GameEvents::Keys& BackAndCoins() {
    static const GameEvents::Keys keys{HudKeys::kBack, HudKeys::kCoins};
    return keys;
}

// Kept apart from the back and coins keys because challenge mode leaves the title hidden while the
// other two return.
const GameEvents::Keys& TitleKey() {
    static const GameEvents::Keys keys{HudKeys::kTitle};
    return keys;
}

// Introduced until it is used once.
bool Introducible(UnlockState state) {
    // CheckIntroductions moves a shown powerup from Unlocked to Unused. Counting Unused as well
    // makes the introduction return until the state moves on, as OnFireworksPowerupClicked does
    // with Normal.
    return state == UnlockState::Unlocked || state == UnlockState::Unused;
}

} // namespace

void UIGameScreen::HandViewsTo(GameController& controller) const {
    // Assigns only the GameplayViews base part of the controller, so the rest of its state is
    // untouched.
    static_cast<GameplayViews&>(controller) = views;
}

// The events keep a plain pointer to this screen, so an event added here needs its Remove in
// OnDestroy.
void UIGameScreen::Awake() {
    GameEvents::OnShowLetterRevealFeature.Add(this, &UIGameScreen::OnShowLetterRevealFeature);
    GameEvents::OnAnyInput.Add(this, &UIGameScreen::OnAnyInput);
    GameEvents::OnHideTutorialHint.Add(this, &UIGameScreen::OnHideTutorialHint);
    GameEvents::OnTutorialStepUpdated.Add(this, &UIGameScreen::OnTutorialStepUpdated);
    GameEvents::OnCloseHintOverlay.Add(this, &UIGameScreen::OnCloseHintOverlay);
    GameEvents::OnExtraWordUnlocked.Add(this, &UIGameScreen::OnExtraWordUnlocked);
    GameEvents::OnHighlightGrid.Add(this, &UIGameScreen::OnHighlightGrid);
    GameEvents::OnRefreshPowerups.Add(this, &UIGameScreen::OnRefreshPowerups);
    GameEvents::OnChangeInteractionGameplay.Add(this, &UIGameScreen::OnChangeInteractionGameplay);

    if (btnShuffle != nullptr) {
        btnShuffle->onClick.AddListener(Token(), [this] {
            // Looked up at the tap and not captured, so a wheel set after Awake is still found.
            if (views.letterWheel != nullptr) {
                views.letterWheel->Scramble();
            }
        });
    }
    if (engine::Button* button = btnExtraWords != nullptr ? btnExtraWords->GetComponent<engine::Button>() : nullptr) {
        button->onClick.AddListener(Token(), [this] { OnExtraWordsClicked(); });
    }
    if (engine::Button* button = hintOkayButton != nullptr ? hintOkayButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick.AddListener(Token(), [this] { HintOverlayClicked(); });
    }
    for (PowerupButtonGameplay* button : {btnHint, btnFireworksPowerup, btnBullseyePowerup}) {
        if (button != nullptr) {
            // The button keeps this callback and may call it after the screen has gone, so the
            // token is checked before the screen is used.
            button->OnInsufficientClosed = [this, button, life = Token()] {
                if (life.Alive()) {
                    OnPowerupUnaffordable(*button);
                }
            };
        }
    }
}

void UIGameScreen::OnDestroy() {
    GameEvents::OnShowLetterRevealFeature.Remove(this, &UIGameScreen::OnShowLetterRevealFeature);
    GameEvents::OnAnyInput.Remove(this, &UIGameScreen::OnAnyInput);
    GameEvents::OnHideTutorialHint.Remove(this, &UIGameScreen::OnHideTutorialHint);
    GameEvents::OnTutorialStepUpdated.Remove(this, &UIGameScreen::OnTutorialStepUpdated);
    GameEvents::OnCloseHintOverlay.Remove(this, &UIGameScreen::OnCloseHintOverlay);
    GameEvents::OnExtraWordUnlocked.Remove(this, &UIGameScreen::OnExtraWordUnlocked);
    GameEvents::OnHighlightGrid.Remove(this, &UIGameScreen::OnHighlightGrid);
    GameEvents::OnRefreshPowerups.Remove(this, &UIGameScreen::OnRefreshPowerups);
    GameEvents::OnChangeInteractionGameplay.Remove(this, &UIGameScreen::OnChangeInteractionGameplay);
    // The timer's callbacks refer to this screen, so it must not outlive it.
    hintIdleTimer.reset();
}

void UIGameScreen::OnApplicationPause(bool paused) {
    if (!paused) {
        OnGameForegrounded();
    }
}

void UIGameScreen::OnApplicationFocus(bool focused) {
    if (focused) {
        OnGameForegrounded();
    }
}

void UIGameScreen::OnGameForegrounded() {
    // Reached from both the pause and the focus callback, so one return to the app can run it
    // twice.
    if (challengeHandler != nullptr && ScreenActive() && GameConstants::isChallengeModeActive) {
        challengeHandler->OnGameForegrounded();
    }
}

// --- Showing ---

void UIGameScreen::OnShowing(const UIData& data) {
    // Data means a new level is starting; without it the player has come back to a level already
    // in progress.
    const bool levelStart = data.has_value();
    if (levelStart) {
        playIntroAnim = ReadRecord<GameScreenData>(data).playIntroAnim;
        // A new level begins with the challenge display put away; AfterViewSwitch starts it again
        // if challenge mode is on.
        if (challengeHandler != nullptr) {
            challengeHandler->HideChallengeMode();
        }
    } else {
        // On a return the buttons stand at full size at once, and AfterViewSwitch does not start
        // the challenge a second time.
        playIntroAnim = false;
        if (GameConstants::isChallengeModeActive) {
            // false resumes the clock and true pauses it, as in the other calls of this event.
            GameEvents::PauseChallengeTimer(false);
            GameEvents::DisableHudButtons(TitleKey(), false);
            GameEvents::ShowChallengeCoinsUI(true);
        }
        GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, true);
    }
    AuthoredPart::SetActive(tutorialToastPanel, false);
    SetupPowerupButtons();
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    // Uses playIntroAnim for the starting scale of the buttons, so it must follow the branch that
    // sets it.
    SwitchView(!tutorialCompleted);

    const GameController* controller = GameController::Instance();
    const int lastCompleted = controller != nullptr ? controller->LastCompletedLevelNumber() : 0;
    if (levelStart) {
        GameEvents::TextParameters values;
        // The level being started is the one after the last completed: with 11 completed, level 12
        // is reported.
        values.Set("level", std::to_string(lastCompleted + 1));
        GameEvents::SendAFEvent("level_start", values);
    }
    if (tutorialCompleted) {
        // The second argument keeps this call from bringing the HUD parts back; CheckIntroductions
        // decides on them later.
        OnChangeInteractionGameplay(true, true);
        StartIdleTimer();
    } else {
        GameEvents::DisableHudButtons(BackAndCoins(), false);
    }
    // A fallback for the title, used when there is no active level to give its own number.
    int levelNumber = lastCompleted + 1;
    const LevelData* level =
        controller != nullptr && controller->CurrentActiveLevel() ? controller->CurrentActiveLevel()->Level() : nullptr;
    if (level != nullptr) {
        levelNumber = level->GameLevelNumber();
    }
    GameEvents::ChangePageTitle(GameplayTexts::Fill("gameplay_level_title", levelNumber));
}

void UIGameScreen::Hide(bool back, bool immediate) {
    Screen::Hide(back, immediate);
    // The hint must not light up while the page is away.
    StopIdleTimer();
    if (btnRewardedAd != nullptr) {
        btnRewardedAd->ShowTimer();
    }
}

// The banner waits until the tutorial is over.
void UIGameScreen::ShowBannerAds() {
    if (Preferences::IsTutorialCompleted()) {
        Screen::ShowBannerAds();
    }
}

void UIGameScreen::SetupPowerupButtons() {
    const GameController* controller = GameController::Instance();
    // Takes the counter as a member pointer, so one null check covers the three powerups: without
    // a controller each reads as a stock of 0.
    const auto stock = [controller](int (GameController::*count)() const) {
        return controller != nullptr ? (controller->*count)() : 0;
    };
    if (btnBullseyePowerup != nullptr) {
        btnBullseyePowerup->Setup("bullseye_unlock_level", "bullseye_use_coins", stock(&GameController::BullseyeCount),
                                  [this] { OnBullseyePowerupClicked(); }, false, "bullseye");
    }
    if (btnFireworksPowerup != nullptr) {
        btnFireworksPowerup->Setup("fireworks_unlock_level", "fireworks_use_coins",
                                   stock(&GameController::FireworksCount), [this] { OnFireworksPowerupClicked(); }, true,
                                   "fireworks");
    }
    if (btnHint != nullptr) {
        btnHint->Setup("hint_unlock_level", "hint_use_coins", stock(&GameController::HintCount),
                       [this] { OnHintPowerupClicked(); }, true, "hint");
    }
}

// Lists the buttons that are wired, so the result may hold fewer than six. Callers can use the
// entries without null checks.
std::vector<engine::GameObject*> UIGameScreen::SixButtons() const {
    std::vector<engine::GameObject*> buttons;
    for (PowerupButtonGameplay* powerup : {btnFireworksPowerup, btnBullseyePowerup, btnHint}) {
        if (powerup != nullptr) {
            buttons.push_back(&powerup->gameObject());
        }
    }
    if (btnRewardedAd != nullptr) {
        buttons.push_back(&btnRewardedAd->gameObject());
    }
    if (btnShuffle != nullptr) {
        buttons.push_back(&btnShuffle->gameObject());
    }
    if (btnExtraWords != nullptr) {
        buttons.push_back(btnExtraWords);
    }
    return buttons;
}

void UIGameScreen::SwitchView(bool tutorial) {
    for (engine::GameObject* button : SixButtons()) {
        // The bonus-words button has a further condition, set just below: it is also hidden in
        // challenge mode.
        if (button != btnExtraWords) {
            button->SetActive(!tutorial);
        }
    }
    AuthoredPart::SetActive(btnExtraWords, !tutorial && !GameConstants::isChallengeModeActive);
    AuthoredPart::SetActive(tutorialOverlay, tutorial);
    for (engine::GameObject* button : SixButtons()) {
        // A scale still running from an earlier intro would override the size set next.
        engine::Tween::Kill(*button);
        // With an intro the buttons start at zero and wait for CheckIntroductions to scale them
        // up.
        button->transform().SetLocalScale(playIntroAnim ? engine::Vec2{0.0f, 0.0f} : engine::Vec2{1.0f, 1.0f});
    }
    // Showing the page again within the wait must not run the introductions or the toast twice, so
    // both routines are stopped whichever view follows.
    StopRoutine(viewSwitch);
    StopRoutine(toastPop);
    if (tutorial) {
        toastPop = StartRoutine(PopTutorialToast());
    } else {
        viewSwitch = StartRoutine(AfterViewSwitch());
        if (btnRewardedAd != nullptr) {
            btnRewardedAd->ShowTimer();
        }
    }
}

engine::Routine UIGameScreen::PopTutorialToast() {
    co_await engine::WaitForSeconds(tutorialToastSeconds);
    // Checked after the wait, since the panel is an optional part of the page.
    if (tutorialToastPanel == nullptr) {
        co_return;
    }
    tutorialToastPanel->SetActive(true);
    tutorialToastPanel->transform().SetLocalScale({0.0f, 0.0f});
    engine::Tween::Scale(*tutorialToastPanel, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

engine::Routine UIGameScreen::AfterViewSwitch() {
    co_await engine::WaitForSeconds(viewSwitchSeconds);
    // Has to come before the lock checks: a hint introduction also moves the shuffle state to
    // Unused, and the shuffle test below reads it.
    CheckIntroductions();
    for (PowerupButtonGameplay* button : {btnHint, btnFireworksPowerup, btnBullseyePowerup}) {
        if (button != nullptr) {
            button->UpdateLockStatus();
        }
    }
    if (btnShuffle != nullptr) {
        // Lock is the one state that blocks the button; a shuffle not yet used can be tapped.
        btnShuffle->SetInteractable(Preferences::ShuffleUnlockState() != UnlockState::Lock);
    }
    // True for a level start with an intro, so returning from another page does not restart a
    // running challenge.
    if (playIntroAnim) {
        engine::Log::Info(fmt::format("{}:ChallengeModeActive:{}", Tag, static_cast<bool>(GameConstants::isChallengeModeActive)));
        if (GameConstants::isChallengeModeActive) {
            if (challengeHandler != nullptr) {
                challengeHandler->StartChallengeMode();
            }
            GameEvents::DisableHudButtons(TitleKey(), false);
        }
    }
}

// --- Introductions ---

void UIGameScreen::CheckIntroductions() {
    // Shows at most one introduction per call, in a fixed order: letter reveal, hint with shuffle,
    // bullseye, fireworks. If bullseye and fireworks are both waiting, fireworks is held back
    // until the bullseye state is neither Unlocked nor Unused.
    if (playIntroAnim) {
        for (engine::GameObject* button : SixButtons()) {
            // With the one second wait in AfterViewSwitch, the buttons begin to grow 1.5 s after
            // the view switch.
            engine::Tween::Scale(*button, 1.0f, buttonIntroSeconds).SetDelay(0.5f).SetEase(engine::Ease::OutBack);
        }
    }
    // Read once up front, so the states written in the branches below do not affect which branch
    // is chosen.
    const UnlockState bullseye = Preferences::BullsEyeUnlockState();
    const UnlockState hint = Preferences::HintUnlockState();
    const UnlockState fireworks = Preferences::FireworksUnlockState();
    engine::Log::Info("CheckButtonsUnlockedStatus");
    engine::Log::Info("BullseyeUnlockState:" + std::string(UnlockStateName(bullseye)));
    engine::Log::Info("HintUnlockState:" + std::string(UnlockStateName(hint)));
    engine::Log::Info("FireworksUnlockState:" + std::string(UnlockStateName(fireworks)));
    // Clears what an earlier introduction may have left open before a new one is chosen.
    AuthoredPart::SetActive(hintOkayButton, false);
    AuthoredPart::SetActive(regularIntroPanel, false);
    AuthoredPart::SetActive(bigIntroPanel, false);
    if (confettiFX != nullptr) {
        confettiFX->Stop();
    }

    const GameController* controller = GameController::Instance();
    // Goes first because the controller is already showing the revealed letter, and the notice
    // explains it.
    if (controller != nullptr && controller->AlreadyShowingLetterReveal() && !Preferences::LetterRevealUnlocked()) {
        ShowLetterRevealUnlockToast();
    } else if (hint == UnlockState::Unlocked) {
        if (btnHint != nullptr) {
            LiftAboveOverlay(btnHint->gameObject(), false);
        }
        if (btnShuffle != nullptr) {
            LiftAboveOverlay(btnShuffle->gameObject(), false);
        }
        // This branch tests for Unlocked alone, so the hint introduction is shown a single time,
        // unlike those of bullseye and fireworks.
        Preferences::SetHintUnlockState(UnlockState::Unused);
        Preferences::SetShuffleUnlockState(UnlockState::Unused);
        if (txtHintOverlay != nullptr) {
            txtHintOverlay->SetText(GameplayTexts::Localized("txt_hintshuffle_unlock_msg"));
        }
        // This introduction may be dismissed, so it gets a button for that; a forced one ends with
        // the powerup's use or when it cannot be paid for.
        AuthoredPart::SetActive(hintOkayButton, true);
        AuthoredPart::SetActive(regularIntroPanel, true);
        if (btnHint != nullptr) {
            btnHint->ActivateParticle(true);
        }
        AuthoredPart::SetActive(shuffleParticle, true);
    } else if (Introducible(bullseye) && btnBullseyePowerup != nullptr) {
        ShowForcedIntroduction(*btnBullseyePowerup, bullseyeIcon, "txt_bullseye_unlock_title",
                               GameplayTexts::Localized("txt_bullseye_unlock_msg"));
        // Unused also tells OnBullseyePowerupClicked that the coming tap answers the introduction,
        // so it ends it and sends the hand to a cell.
        Preferences::SetBullsEyeUnlockState(UnlockState::Unused);
    } else if (Introducible(fireworks) && btnFireworksPowerup != nullptr) {
        ShowForcedIntroduction(*btnFireworksPowerup, fireworksIcon, "txt_fireworks_unlock_title",
                               GameplayTexts::Fill("txt_fireworks_unlock_msg", RemoteValue::Int("fireworks_reveal_letters_count")));
        Preferences::SetFireworksUnlockState(UnlockState::Unused);
    } else if (playIntroAnim) {
        // With nothing to introduce, the HUD can appear now. In the other cases it stays hidden
        // until the overlay closes.
        ShowHudParts();
        SetHudInteractable(true);
    }
}

void UIGameScreen::ShowForcedIntroduction(PowerupButtonGameplay& button, const char* icon, const std::string& title,
                                          const std::string& message) {
    // While this is set, HintOverlayClicked returns at once, so touches beside the button cannot
    // close the overlay.
    isForceHintActive = true;
    if (hintOverlayObject != nullptr) {
        if (engine::Image* image = hintOverlayObject->GetComponent<engine::Image>()) {
            // The letter-reveal notice turns this off, so it is set again here: the overlay must
            // catch the taps meant for what lies beneath.
            image->SetRaycastTarget(true);
        }
        if (engine::Canvas* canvas = hintOverlayObject->GetComponent<engine::Canvas>()) {
            canvas->SetSortingOrder(1);
        }
    }
    LiftAboveOverlay(button.gameObject(), true);
    AuthoredPart::SetActive(bigIntroPanel, true);
    if (powerupIntroImg != nullptr) {
        powerupIntroImg->SetText(icon);
    }
    if (txtPowerupIntroTitle != nullptr) {
        txtPowerupIntroTitle->SetText(GameplayTexts::Localized(title));
    }
    if (txtPowerupIntroMsg != nullptr) {
        txtPowerupIntroMsg->SetText(message);
    }
    if (confettiFX != nullptr) {
        confettiFX->Play();
    }
}

void UIGameScreen::LiftAboveOverlay(engine::GameObject& button, bool forced) {
    // Hidden for as long as the overlay is up; HintOverlayClicked shows the parts again.
    HideHudParts();
    AuthoredPart::SetActive(hintOverlayObject, true);
    if (overlayButtonsContainer != nullptr) {
        button.SetParent(overlayButtonsContainer);
    }
    // A button lifted twice is listed once, so ReturnLiftedButtons moves it back a single time.
    if (std::find(liftedButtons.begin(), liftedButtons.end(), &button) == liftedButtons.end()) {
        liftedButtons.push_back(&button);
    }
    // An idle highlight would compete with the introduction for attention.
    StopIdleTimer();
    // The ray and the hand point at one button the player has to use, so a dismissible
    // introduction goes without them.
    if (!forced) {
        AuthoredPart::SetActive(raySpriteObject, false);
        HideHand(tutorialHandRect);
        return;
    }
    if (raySpriteObject != nullptr) {
        raySpriteObject->SetActive(true);
        // Design positions are used because the ray and the button have different parents.
        raySpriteObject->transform().SetDesignPosition(button.transform().DesignPosition());
    }
    if (tutorialHandRect != nullptr) {
        engine::GameObject& hand = tutorialHandRect->gameObject();
        hand.SetActive(true);
        // Drawn after its siblings, so the hand lies over the button it points at.
        hand.SetAsLastSibling();
        tutorialHandRect->SetDesignPosition(button.transform().DesignPosition());
        // Placed on the button first and then moved 50 right and 50 down in its parent's space, so
        // the button stays visible.
        tutorialHandRect->SetLocalPosition(tutorialHandRect->LocalPosition() + tutorialHandOffset);
        PulseHand(*tutorialHandRect);
    }
}

void UIGameScreen::PulseHand(engine::RectTransform& hand) {
    // The old loop must end and the scale return to 1, or a hand caught in mid-beat would pulse
    // from the wrong size.
    engine::Tween::Kill(hand.gameObject());
    hand.SetLocalScale({1.0f, 1.0f});
    // Endless: 0.35 s up to 1.5 and 0.35 s back, until HideHand kills it.
    engine::Tween::Scale(hand.gameObject(), handPulseScale, handPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIGameScreen::HideHand(engine::RectTransform* hand) {
    if (hand == nullptr) {
        return;
    }
    // The pulse loops without end, so it has to be killed explicitly.
    engine::Tween::Kill(hand->gameObject());
    hand->gameObject().SetActive(false);
}

void UIGameScreen::ReturnLiftedButtons() {
    // StartBullseyePick takes the bullseye button out of this list, so closing the overlay does
    // not pull it out of its highlight during a pick.
    for (engine::GameObject* button : liftedButtons) {
        if (gameplayButtonsContainer != nullptr) {
            button->SetParent(gameplayButtonsContainer);
        }
    }
    liftedButtons.clear();
}

void UIGameScreen::HintOverlayClicked() {
    // Touches and the close event arrive here too, and none of them may end a forced introduction.
    // EndForcedIntroduction has to run first.
    if (isForceHintActive) {
        return;
    }
    if (btnHint != nullptr) {
        btnHint->ActivateParticle(false);
    }
    AuthoredPart::SetActive(shuffleParticle, false);
    AuthoredPart::SetActive(hintOverlayObject, false);
    AuthoredPart::SetActive(regularIntroPanel, false);
    AuthoredPart::SetActive(bigIntroPanel, false);
    AuthoredPart::SetActive(raySpriteObject, false);
    if (hintOverlayObject != nullptr) {
        if (engine::Canvas* canvas = hintOverlayObject->GetComponent<engine::Canvas>()) {
            canvas->SetSortingOrder(0);
        }
    }
    if (confettiFX != nullptr) {
        confettiFX->Stop();
    }
    // Closing the overlay counts as having seen the bonus-words introduction; from then on the
    // button opens its panel.
    if (Preferences::ExtraWordUnlockState() == UnlockStateName(UnlockState::Unlocked)) {
        Preferences::SetExtraWordUnlockState(UnlockStateName(UnlockState::Normal));
    }
    ReturnLiftedButtons();
    HideHand(tutorialHandRect);
    const GameController* controller = GameController::Instance();
    // During a bullseye pick the HUD parts stay hidden; they return when the pick is over.
    if (controller == nullptr || !controller->PlayerSelectingHint()) {
        ShowHudParts();
    }
}

void UIGameScreen::OnCloseHintOverlay() {
    HintOverlayClicked();
}

// A forced introduction the player cannot pay for ends for this level; it comes back at the
// next level start until the powerup is used.
void UIGameScreen::OnPowerupUnaffordable(const PowerupButtonGameplay& button) {
    // Other buttons report here as well, so the button must be one that stands above the overlay.
    const bool lifted = std::find(liftedButtons.begin(), liftedButtons.end(), &button.gameObject()) != liftedButtons.end();
    if (!isForceHintActive || !lifted) {
        return;
    }
    // Must come before HintOverlayClicked, which does nothing while the introduction is forced.
    EndForcedIntroduction();
    HintOverlayClicked();
    SetHudInteractable(true);
}

// Only lifts the guard; the overlay stays up until HintOverlayClicked runs.
void UIGameScreen::EndForcedIntroduction() {
    isForceHintActive = false;
}

void UIGameScreen::ShowHudParts() {
    // Despite the event's name, true shows the buttons and false hides them.
    GameEvents::DisableHudButtons(BackAndCoins(), true);
    if (!GameConstants::isChallengeModeActive) {
        GameEvents::DisableHudButtons(TitleKey(), true);
    }
}

void UIGameScreen::HideHudParts() {
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins, HudKeys::kTitle}, false);
}

void UIGameScreen::SetHudInteractable(bool interactable) {
    // Affects whether the buttons react, not whether they are shown; the two are set separately.
    GameEvents::ChangeHudButtonsInteractions(BackAndCoins(), interactable);
}

// --- The letter-reveal notice ---

void UIGameScreen::OnShowLetterRevealFeature(bool show) {
    engine::Log::Info(fmt::format("shouldShow:{} letterReveal:{}", show, Preferences::LetterRevealUnlocked()));
    if (show) {
        ShowLetterRevealUnlockToast();
    }
}

void UIGameScreen::ShowLetterRevealUnlockToast() {
    // The flag is saved at the touch that closes the notice, so the notice does not return
    // afterwards.
    if (Preferences::LetterRevealUnlocked()) {
        return;
    }
    StopRoutine(letterRevealNotice);
    letterRevealNotice = StartRoutine(OpenLetterRevealNotice());
}

engine::Routine UIGameScreen::OpenLetterRevealNotice() {
    co_await engine::WaitForSeconds(1.0f);
    // Set after the wait, so a touch during the first second does not count as closing a notice
    // that is not yet visible.
    letterRevealUnlockToastActive = true;
    if (GameConstants::isChallengeModeActive) {
        // The notice stops play, so the challenge clock waits with it; OnAnyInput resumes it.
        GameEvents::PauseChallengeTimer(true);
    }
    if (hintOverlayObject != nullptr) {
        hintOverlayObject->SetActive(true);
        if (engine::Canvas* canvas = hintOverlayObject->GetComponent<engine::Canvas>()) {
            canvas->SetSortingOrder(1);
        }
        // The revealed cell is lifted above the overlay and must take the tap.
        if (engine::Image* image = hintOverlayObject->GetComponent<engine::Image>()) {
            image->SetRaycastTarget(false);
        }
    }
    AuthoredPart::SetActive(hintOkayButton, false);
    AuthoredPart::SetActive(raySpriteObject, false);
    AuthoredPart::SetActive(letterRevealUnlockIntroPanel, true);
    if (txtLetterRevealIntro != nullptr) {
        txtLetterRevealIntro->SetText(GameplayTexts::Localized("txt_letter_reveal_unlocked_msg"));
    }
    HideHudParts();
    SetHudInteractable(false);
}

void UIGameScreen::CloseLetterRevealNotice() {
    letterRevealUnlockToastActive = false;
    if (hintOverlayObject != nullptr) {
        if (engine::Canvas* canvas = hintOverlayObject->GetComponent<engine::Canvas>()) {
            canvas->SetSortingOrder(0);
        }
        // Later introductions need the overlay to catch taps again.
        if (engine::Image* image = hintOverlayObject->GetComponent<engine::Image>()) {
            image->SetRaycastTarget(true);
        }
        hintOverlayObject->SetActive(false);
    }
    AuthoredPart::SetActive(letterRevealUnlockIntroPanel, false);
}

// --- Touches ---

void UIGameScreen::OnAnyInput(bool down) {
    engine::Log::Debug(fmt::format("letterRevealUnlockToastActive:{}", letterRevealUnlockToastActive));
    // A press closes the notice, while a release is ignored; otherwise lifting the finger from an
    // earlier touch could close it unread.
    if (letterRevealUnlockToastActive && down) {
        if (GameConstants::isChallengeModeActive) {
            GameEvents::PauseChallengeTimer(false);
        }
        Preferences::SetLetterRevealUnlocked(true);
        // Switches the overlay off, so the check below does not treat the same press as a tap on
        // an introduction.
        CloseLetterRevealNotice();
        GameEvents::DisableHudButtons(BackAndCoins(), true);
        if (GameController* controller = GameController::Instance()) {
            controller->ChangeLetterRevealCanvas();
        }
        if (!GameConstants::isChallengeModeActive) {
            GameEvents::DisableHudButtons(TitleKey(), true);
        }
        SetHudInteractable(true);
    }
    if (down) {
        engine::Log::Debug(fmt::format("hintOverlayObject:{}", IsActive(hintOverlayObject)));
        // A press anywhere closes a dismissible introduction, not just one on its button.
        if (IsActive(hintOverlayObject)) {
            HintOverlayClicked();
        }
    }
    // Press and release both begin the idle wait anew, but not while an overlay or an introduction
    // covers the board.
    const bool overlaid = IsActive(regularIntroPanel) || IsActive(bigIntroPanel) || IsActive(hintOverlayObject) ||
                          IsActive(tutorialOverlay);
    if (!overlaid && ScreenActive()) {
        StartIdleTimer();
    }
}

// --- Tutorial ---

void UIGameScreen::OnHideTutorialHint() {
    if (tutorialToastPanel == nullptr) {
        return;
    }
    // An earlier run of the sequence below is bound to this panel, so repeated calls do not pile
    // up.
    engine::Tween::Kill(*tutorialToastPanel);
    // Shrinks for 0.5 s, stays away for 2.5 s and grows for 0.5 s, so the toast is back at full
    // size after 3.5 s.
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(*tutorialToastPanel, 0.0f, 0.5f).SetEase(engine::Ease::InBack))
        .AppendInterval(2.5f)
        .Append(engine::Tween::Scale(*tutorialToastPanel, 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
        .SetTarget(*tutorialToastPanel);
}

void UIGameScreen::OnTutorialStepUpdated() {
    // The count of words found picks the text. With three texts, counts 0 to 2 show one and a
    // count of 3 closes the tutorial overlay and toast.
    const int step = GameConstants::tutorialWordFoundCounter;
    if (step >= 0 && step < static_cast<int>(tutorialStrings.size())) {
        // Shown as the wheel and the board show letters: upper case in the language in force.
        const std::string word = GameConstants::currentTutorialWord
                                     ? engine::TextCase::Upper(GameConstants::currentTutorialWord->Word(),
                                                               LevelCatalogue::LanguageCode(
                                                                   Tormelin::Localization::LocalizationHandler::GetLanguageType()))
                                     : "";
        if (txtTutorial != nullptr) {
            txtTutorial->SetText(GameplayTexts::Fill(tutorialStrings[static_cast<std::size_t>(step)], word));
        }
        return;
    }
    AuthoredPart::SetActive(tutorialOverlay, false);
    AuthoredPart::SetActive(tutorialToastPanel, false);
}

// --- Bonus words ---

void UIGameScreen::OnExtraWordsClicked() {
    GameController* controller = GameController::Instance();
    // The panel stays shut in challenge mode, after the level has ended and while a word is being
    // drawn.
    if (controller == nullptr || GameConstants::isChallengeModeActive || controller->IsLevelFinished() ||
        GameConstants::isWordForming) {
        return;
    }
    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(controller->LastCompletedLevelNumber() + 1));
    parameters.Set("game_type", controller->CurrentGameType());
    GameEvents::LogAnalyticsEvent("extra_words_clicked", parameters);
    // During the button's own introduction a tap ends the introduction and does not open the
    // panel. The click has already been logged by then.
    if (Preferences::ExtraWordUnlockState() == UnlockStateName(UnlockState::Unlocked)) {
        HintOverlayClicked();
        return;
    }
    // An empty list gets an explaining toast in place of an empty panel.
    if (controller->CurrentLevelExtraWords().Empty()) {
        GameEvents::ShowToast(GameplayTexts::Localized("toast_extra_words_click"));
        return;
    }
    if (views.extraWords != nullptr) {
        views.extraWords->ShowPanel();
    }
    StopIdleTimer();
}

void UIGameScreen::OnExtraWordUnlocked() {
    // The event is acted on only in the Unlocked state. This state is stored as text, so it is
    // compared by name.
    if (Preferences::ExtraWordUnlockState() != UnlockStateName(UnlockState::Unlocked) || btnExtraWords == nullptr) {
        return;
    }
    AuthoredPart::SetActive(regularIntroPanel, true);
    // Not forced, so the next press anywhere closes it.
    LiftAboveOverlay(*btnExtraWords, false);
    if (txtHintOverlay != nullptr) {
        txtHintOverlay->SetText(GameplayTexts::Localized("txt_extrawords_unlock_msg"));
    }
}

void UIGameScreen::OnHighlightGrid(bool on) {
    AuthoredPart::SetActive(gridBGOverlay, on);
}

void UIGameScreen::OnRefreshPowerups() {
    const GameController* controller = GameController::Instance();
    // Off screen there is nothing to refresh: OnShowing runs SetupPowerupButtons, which reads the
    // stocks anew.
    if (!ScreenActive() || controller == nullptr) {
        return;
    }
    const std::pair<PowerupButtonGameplay*, int> stocks[] = {{btnHint, controller->HintCount()},
                                                             {btnFireworksPowerup, controller->FireworksCount()},
                                                             {btnBullseyePowerup, controller->BullseyeCount()}};
    for (const auto& [button, stock] : stocks) {
        if (button != nullptr) {
            button->SetPowerupCount(stock);
            button->UpdateLockStatus();
        }
    }
}

// --- Button interaction ---

void UIGameScreen::SetGameplayButtonsInteractable(bool enable) {
    for (PowerupButtonGameplay* button : {btnHint, btnFireworksPowerup, btnBullseyePowerup}) {
        if (button != nullptr) {
            button->SetInteractive(enable);
        }
    }
    // The rewarded button wraps an engine button, so its inner one is used, and a missing wrapper
    // becomes a null entry that the loop skips.
    for (engine::Button* button : {btnShuffle, btnRewardedAd != nullptr ? btnRewardedAd->btn : nullptr}) {
        if (button != nullptr) {
            button->SetInteractable(enable);
        }
    }
    if (engine::Button* button = btnExtraWords != nullptr ? btnExtraWords->GetComponent<engine::Button>() : nullptr) {
        button->SetInteractable(enable);
    }
}

void UIGameScreen::OnChangeInteractionGameplay(bool enable, bool onScreenShowing) {
    if (enable && btnBullseyePowerup != nullptr) {
        btnBullseyePowerup->ActivateParticle(false);
    }
    SetGameplayButtonsInteractable(enable);
    const GameController* controller = GameController::Instance();
    // A pick is still open, so the button stays in its highlight and the hand on the cell; the
    // early return skips the clean-up below.
    if (controller != nullptr && controller->PlayerSelectingHint()) {
        // The pick can be cancelled by the same button.
        bullseyeReenable = DelayThis(0.5f, [this] {
            if (btnBullseyePowerup != nullptr) {
                btnBullseyePowerup->SetInteractive(true);
            }
        });
        if (!onScreenShowing) {
            GameEvents::DisableHudButtons(BackAndCoins(), false);
        }
        return;
    }
    // The pick is over. The button is moved back only if it still stands in the highlight
    // container, so a button lifted for an introduction keeps its place.
    if (btnBullseyePowerup != nullptr && powerupUseHighlightContainer != nullptr && gameplayButtonsContainer != nullptr &&
        btnBullseyePowerup->gameObject().Parent() == powerupUseHighlightContainer) {
        btnBullseyePowerup->gameObject().SetParent(gameplayButtonsContainer);
    }
    HideHand(bullseyeGridHandRect);
    // The HUD waits for a running powerup to end, and a page that is just being shown decides on
    // it elsewhere.
    if (!GameConstants::isPowerupActive && !onScreenShowing) {
        ShowHudParts();
    }
}

// --- The three powerups ---

void UIGameScreen::OnHintPowerupClicked() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    // A stocked hint is spent here; at zero the count is left alone and does not go negative.
    if (controller->HintCount() > 0) {
        controller->DecreasePowerup("hint", 1);
    }
    // Blocks a second tap while the hint plays; SetGameplayButtonsInteractable turns the button on
    // again.
    if (btnHint != nullptr) {
        btnHint->SetInteractive(false);
    }
    controller->UseHintPowerup();
}

void UIGameScreen::OnFireworksPowerupClicked() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    // Has to be tested before the state becomes Normal at the end. It frees the overlay so that it
    // can be closed.
    if (Preferences::FireworksUnlockState() == UnlockState::Unused) {
        EndForcedIntroduction();
    }
    if (controller->FireworksCount() > 0) {
        controller->DecreasePowerup("fireworks", 1);
    }
    controller->UseFireworkPowerup();
    // Normal ends the introductions: CheckIntroductions no longer picks fireworks at later level
    // starts.
    Preferences::SetFireworksUnlockState(UnlockState::Normal);
}

void UIGameScreen::OnBullseyePowerupClicked() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    const UnlockState state = Preferences::BullsEyeUnlockState();
    engine::Log::Info("OnBullseyePowerupClicked:" + std::string(UnlockStateName(state)));
    // The same button starts and cancels a pick, so an open pick is checked before the unlock
    // state.
    if (controller->PlayerSelectingHint()) {
        engine::Log::Info("OnBullseyePowerupClicked:1");
        CancelBullseyePick();
        return;
    }
    // First use after the introduction: the guard is lifted and a hand shows where to tap. Later
    // uses get the button's particle effect instead.
    if (state == UnlockState::Unused) {
        engine::Log::Info("OnBullseyePowerupClicked:0");
        EndForcedIntroduction();
        StartBullseyePick();
        PointHandAtEmptyCell();
        return;
    }
    engine::Log::Info("OnBullseyePowerupClicked:2");
    if (btnBullseyePowerup != nullptr) {
        btnBullseyePowerup->ActivateParticle(true);
    }
    StartBullseyePick();
}

void UIGameScreen::StartBullseyePick() {
    StopIdleTimer();
    if (GameController* controller = GameController::Instance()) {
        controller->UseBullseyePowerup();
    }
    if (btnBullseyePowerup != nullptr && powerupUseHighlightContainer != nullptr) {
        // Taken off the lifted list before it is moved, or closing the overlay would return it to
        // its normal place in the middle of the pick.
        liftedButtons.erase(std::remove(liftedButtons.begin(), liftedButtons.end(), &btnBullseyePowerup->gameObject()),
                            liftedButtons.end());
        btnBullseyePowerup->gameObject().SetParent(powerupUseHighlightContainer);
    }
}

// Undoes StartBullseyePick. No stock is given back here, and none is taken when the pick starts on
// this screen.
void UIGameScreen::CancelBullseyePick() {
    if (btnBullseyePowerup != nullptr) {
        btnBullseyePowerup->ActivateParticle(false);
        if (gameplayButtonsContainer != nullptr) {
            btnBullseyePowerup->gameObject().SetParent(gameplayButtonsContainer);
        }
    }
    if (GameController* controller = GameController::Instance()) {
        controller->EndPlayerSelectingHint();
    }
    HideHand(bullseyeGridHandRect);
}

void UIGameScreen::PointHandAtEmptyCell() {
    GameController* controller = GameController::Instance();
    engine::RectTransform* cell = controller != nullptr ? controller->GetEmptyCellPosition() : nullptr;
    // Without a free cell to point at, the pick goes on without the hand.
    if (bullseyeGridHandRect == nullptr || cell == nullptr || btnBullseyePowerup == nullptr) {
        return;
    }
    engine::GameObject& hand = bullseyeGridHandRect->gameObject();
    engine::Tween::Kill(hand);
    hand.SetActive(true);
    // A former pulse may have left another size behind.
    hand.transform().SetLocalScale({1.0f, 1.0f});
    hand.transform().SetWorldPosition(btnBullseyePowerup->transform().WorldPosition());
    // World positions are used because the cell and the hand do not share a parent. A cell at
    // (1.0, 2.0) puts the hand at (1.2, 1.8).
    const engine::Vec2 target = cell->WorldPosition() + bullseyeHandOffset;
    // The pulse begins on arrival. The screen may be destroyed within that half second, so the
    // token is checked first.
    engine::Tween::Position(hand, target, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([this, life = Token()] {
        if (life.Alive() && bullseyeGridHandRect != nullptr) {
            PulseHand(*bullseyeGridHandRect);
        }
    });
}

// --- The idle timer ---

void UIGameScreen::StartIdleTimer() {
    // Read at each start, so a changed remote value applies from the next wait on.
    hintIdleSeconds = RemoteValue::Int("hint_idle_timer");
    // Zero or less, which includes a missing configuration, switches the idle hint off.
    if (hintIdleSeconds <= 0) {
        if (hintIdleTimer) {
            hintIdleTimer->StopTimerSilently();
        }
        // Touches lead here again and again, so the switched-off state is logged once.
        if (!idleTimerOffLogged) {
            engine::Log::Info(fmt::format("[Timer]Hint idle timer is off: {}s", hintIdleSeconds));
            idleTimerOffLogged = true;
        }
        return;
    }
    engine::Log::Info(fmt::format("[Timer]Starting Hint Idle Timer after:{}s", hintIdleSeconds));
    if (!hintIdleTimer) {
        // The timer restarts from its own finished callback, so it is made once and reused.
        hintIdleTimer = std::make_unique<Tools::Timer>(
            hintIdleSeconds,
            [this, life = Token()] {
                if (life.Alive()) {
                    OnIdleTimerFinished();
                }
            },
            [this, life = Token()] {
                if (life.Alive()) {
                    OnIdleTimerCancelled();
                }
            },
            "HintIdle");
    }
    // The timer kept the length it was made with, so a reused one must be given the current value
    // before it starts.
    hintIdleTimer->UpdateTargetTime(hintIdleSeconds);
    hintIdleTimer->StartTimer();
}

void UIGameScreen::OnIdleTimerFinished() {
    engine::Log::Info("[Timer]Highlighting Hint");
    GameEvents::TextParameters parameters = LevelParameters();
    parameters.Set("idle_seconds", std::to_string(hintIdleSeconds));
    GameEvents::LogAnalyticsEvent("hint_idle_anim_shown", parameters);
    if (btnHint != nullptr) {
        btnHint->HighlightButton();
    }
    // Starts the next wait, so the highlight repeats for as long as the player does nothing.
    StartIdleTimer();
}

void UIGameScreen::OnIdleTimerCancelled() {
    engine::Log::Info("[Timer]Reseting Hint Idle Anim");
    if (btnHint != nullptr) {
        btnHint->ResetHighlight();
    }
}

void UIGameScreen::StopIdleTimer() {
    // Stopping a running timer calls OnIdleTimerCancelled, which resets the hint button. A timer
    // that is not running sends no such call, so the button is reset directly.
    if (hintIdleTimer && hintIdleTimer->IsRunning()) {
        hintIdleTimer->StopTimer();
    } else if (btnHint != nullptr) {
        btnHint->ResetHighlight();
    }
    for (PowerupButtonGameplay* button : {btnBullseyePowerup, btnFireworksPowerup}) {
        if (button != nullptr) {
            button->ResetHighlight();
        }
    }
}

// Describes the current level for analytics. Without a controller the set is empty, so callers can
// still add their own values to it.
GameEvents::TextParameters UIGameScreen::LevelParameters(bool withChapter) {
    GameEvents::TextParameters parameters;
    const GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return parameters;
    }
    const std::optional<ActiveLevel>& level = controller->CurrentActiveLevel();
    // A challenge is identified by its own id; a normal level by the number after the last
    // completed one.
    if (GameConstants::isChallengeModeActive) {
        parameters.Set("challenge_id", controller->GetActiveChallengeID());
    } else {
        parameters.Set("level_num", std::to_string(controller->LastCompletedLevelNumber() + 1));
    }
    if (withChapter) {
        // The chapter is sent as empty text when no level or pack is active, so the parameter is
        // present either way.
        const PackInfo* pack = level ? level->Pack() : nullptr;
        parameters.Set("chapter_info", pack != nullptr ? GameController::ChapterInfo(*pack) : "");
    }
    parameters.Set("game_type", controller->CurrentGameType());
    return parameters;
}

} // namespace PTQ
