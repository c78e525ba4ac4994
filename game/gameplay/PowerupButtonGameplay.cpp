/*
 * Sets up one powerup button and carries a press through to the powerup's use. Setup takes the
 * keys, the stock and the callback, and UpdateLockStatus turns them into what the button displays;
 * it has to run again after SetPowerupCount, which stores the number and nothing more. A press
 * passes the guards, then the unlock check, then the price when the stock is empty, and last the
 * callback. The stock is never lowered here, so the code behind the callback has to do that and
 * report the new number. The highlight is a tween on the button's own object, which Setup and
 * ResetHighlight kill.
 */
#include "game/gameplay/PowerupButtonGameplay.h"
#include <fmt/format.h>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/CoinOfferData.h"
#include "game/gameplay/CoinWallet.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

// Without a remote configuration the value is 0 and a warning names the key, so Setup still runs
// to its end.
int RemoteInt(const std::string& key) {
    const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance();
    if (remote == nullptr) {
        engine::Log::Warning(std::string(PowerupButtonGameplay::Tag) + " no remote configuration for \"" + key + "\"");
        return 0;
    }
    return remote->GetRemoteValue(key);
}

// Only the three powerups have an unlock state; anything else is always there.
std::optional<UnlockState> UnlockStateOf(std::string_view type) {
    if (type == "hint") {
        return Preferences::HintUnlockState();
    }
    if (type == "bullseye") {
        return Preferences::BullsEyeUnlockState();
    }
    if (type == "fireworks") {
        return Preferences::FireworksUnlockState();
    }
    // An empty result means the type has no lock; IsLevelReached takes it as available.
    return std::nullopt;
}

} // namespace

void PowerupButtonGameplay::Awake() {
    if (btnPowerup != nullptr) {
        btnPowerup->onClick.AddListener(Token(), [this] { OnPowerupClicked(); });
    }
}

void PowerupButtonGameplay::Setup(std::string levelKey, std::string priceKey, int stock, Action onUse,
                                  bool autoDeduct, std::string type) {
    isHighlighting = false;
    engine::Tween::Kill(gameObject());
    const float scale = transform().LocalScale().x;
    // The pulse multiplies this value, so a scale of zero or less is replaced by 1 to keep the
    // highlight visible.
    defaultScale = scale > 0.0f ? scale : 1.0f;
    unlockLevelKey = std::move(levelKey);
    unlockCoinKey = std::move(priceKey);
    powerupType = std::move(type);
    PowerupCount = stock;
    OnUsePowerupCallback = std::move(onUse);
    canAutoDeduct = autoDeduct;
    // The hint ignores its level key and uses the game constant. UnlockLevel only fills the locked
    // toast; whether the button is locked follows from the saved unlock state.
    UnlockLevel = powerupType == "hint" ? GameConstants::HintShuffleUnlockLevel : RemoteInt(unlockLevelKey);
    UnlockCoins = RemoteInt(unlockCoinKey);
    UpdateLockStatus();
}

// At most one of count, lock and price is visible, and stock wins: a stock of 2 shows the count
// even for a locked powerup, while a stock of 0 shows the lock or, once unlocked, the price.
void PowerupButtonGameplay::UpdateLockStatus() {
    const bool locked = !IsLevelReached(false) && PowerupCount <= 0;
    const bool stocked = PowerupCount > 0;
    if (countObject != nullptr) {
        countObject->SetActive(stocked);
    }
    if (lockObject != nullptr) {
        lockObject->SetActive(locked);
    }
    if (txtCount != nullptr) {
        txtCount->SetText(std::to_string(PowerupCount));
    }
    if (txtCoins != nullptr) {
        txtCoins->SetText(std::to_string(UnlockCoins));
    }
    if (coinsObject != nullptr) {
        coinsObject->SetActive(!locked && !stocked);
    }
    SetInteractive(true);
}

// Goes by the saved unlock state and compares no level numbers. UpdateLockStatus passes false so
// that a mere redraw raises no toast.
bool PowerupButtonGameplay::IsLevelReached(bool showToast) const {
    const std::optional<UnlockState> state = UnlockStateOf(powerupType);
    const bool available = !state || *state != UnlockState::Lock;
    if (!available && showToast) {
        // The language goes along because upper-casing differs between languages, as with the
        // Turkish i.
        const std::string language(
            LevelCatalogue::LanguageCode(Tormelin::Localization::LocalizationHandler::GetLanguageType()));
        const std::string name =
            engine::TextCase::Upper(GameplayTexts::Localized("txt_powerup_" + powerupType), language);
        GameEvents::ShowToast(GameplayTexts::Fill("txt_powerup_locked", name, UnlockLevel));
    }
    return available;
}

void PowerupButtonGameplay::OnPowerupClicked() {
    GameController* controller = GameController::Instance();
    // These checks come before any payment, so a press during word forming, another powerup or a
    // finished level costs nothing and is not logged.
    if (controller == nullptr || GameConstants::isWordForming || controller->IsLevelFinished() ||
        GameConstants::isPowerupActive) {
        return;
    }
    if (!IsLevelReached(true)) {
        LogEvent("locked_{0}_Clicked");
        return;
    }
    if (PowerupCount <= 0) {
        // Coins equal to the price are enough: at a price of 50, a player with 50 goes on and one
        // with 49 gets the offer.
        if (controller->Coins() < UnlockCoins) {
            OpenCoinOffer();
            LogEvent("{0}_Clicked");
            return;
        }
        // With auto-deduct off the callback still runs and the charge is left to the code behind
        // it. Powerups, for one, charges a bullseye only when its letter is shown.
        if (canAutoDeduct) {
            controller->DeductCoins(UnlockCoins);
            RecordCoinsSpent();
            LogEvent("{0}_purchased_with_coins");
            if (CoinController* counter = CoinController::Instance()) {
                counter->SetCoinsText(controller->Coins());
            }
        }
    }
    if (OnUsePowerupCallback) {
        OnUsePowerupCallback();
    }
    LogEvent("{0}_Clicked");
}

// Reads the coins afresh at each call, so coins gained while the offer was open count when it
// closes.
bool PowerupButtonGameplay::CanAfford() const {
    const GameController* controller = GameController::Instance();
    return PowerupCount > 0 || (controller != nullptr && controller->Coins() >= UnlockCoins);
}

void PowerupButtonGameplay::OpenCoinOffer() {
    PopupManager* popups = PopupManager::Instance();
    const std::string id(PopupIDs::notEnoughPopup);
    if (popups == nullptr || !popups->HasPopup(id)) {
        engine::Log::Info(fmt::format("{} no \"{}\" offer yet for {}", Tag, id, powerupType));
        if (OnInsufficientClosed) {
            OnInsufficientClosed();
        }
        return;
    }
    popups->Show(id, RecordData(CoinOfferData{powerupType}),
                 [this, life = Token()](bool, const UIData&) {
                     // The popup can outlive this button, so the token has to be tested first; the
                     // conditions after it read members.
                     if (life.Alive() && !CanAfford() && OnInsufficientClosed) {
                         OnInsufficientClosed();
                     }
                 });
}

// The save comes after the record, so that whatever the record puts into the settings is written
// with it.
void PowerupButtonGameplay::RecordCoinsSpent() const {
    CoinWallet::RecordPowerupSpend(powerupType, UnlockCoins);
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
}

void PowerupButtonGameplay::LogEvent(const std::string& format) const {
    // The pattern is known only at run time, hence fmt::runtime. For the type hint, "{0}_Clicked"
    // becomes "hint_Clicked".
    GameEvents::LogAnalyticsEvent(fmt::format(fmt::runtime(format), powerupType), UIGameScreen::LevelParameters(true));
}

// Swells by a tenth and settles back: from a default of 1 the scale goes to 1.1, then 1, 1.1 and
// 1, in half-second legs. The odd number of yoyo passes is what makes it end at the default size.
void PowerupButtonGameplay::HighlightButton() {
    isHighlighting = true;
    engine::Tween::Kill(gameObject());
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(gameObject(), 1.1f * defaultScale, 0.5f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tween::Scale(gameObject(), defaultScale, 0.5f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(3, engine::LoopType::Yoyo))
        .OnComplete([this, life = Token()] {
            if (life.Alive()) {
                isHighlighting = false;
            }
        })
        .SetTarget(gameObject());
}

// Acts only during a highlight. The flag is cleared by hand because the sequence that would clear
// it on completion is killed here.
void PowerupButtonGameplay::ResetHighlight() {
    if (!isHighlighting) {
        return;
    }
    isHighlighting = false;
    engine::Tween::Kill(gameObject());
    engine::Tween::Scale(gameObject(), defaultScale, 1.0f);
}

void PowerupButtonGameplay::ActivateParticle(bool on) {
    if (particleFXObject != nullptr) {
        particleFXObject->SetActive(on);
    }
}

bool PowerupButtonGameplay::Interactive() const {
    return btnPowerup != nullptr && btnPowerup->Interactable();
}

void PowerupButtonGameplay::SetInteractive(bool value) {
    if (btnPowerup != nullptr) {
        btnPowerup->SetInteractable(value);
    }
}

} // namespace PTQ
