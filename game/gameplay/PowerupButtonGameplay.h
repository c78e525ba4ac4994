#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "game/core/GameEvents.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace PTQ {

// One powerup button of the game screen: it shows the stock, or the coin price, or a lock until
// the powerup is unlocked; with an empty stock it charges the price (or sends the player to the
// coin offer) and then hands the use on.
class PowerupButtonGameplay : public engine::Component {
public:
    using Action = std::function<void()>;

    // Authored parts.
    engine::Text* txtCoins = nullptr;
    engine::Text* txtCount = nullptr;
    engine::GameObject* coinsObject = nullptr;
    engine::GameObject* countObject = nullptr;
    engine::GameObject* lockObject = nullptr;
    engine::Button* btnPowerup = nullptr;
    engine::GameObject* particleFXObject = nullptr;

    // Runs when the coin offer closes and the powerup is still out of reach (no stock, too few
    // coins), and at once when there is no coin offer to open.
    Action OnInsufficientClosed;

    void Setup(std::string unlockLevelKey, std::string priceKey, int stock, Action onUse, bool canAutoDeduct,
               std::string type);
    void UpdateLockStatus();
    void OnPowerupClicked();
    bool IsLevelReached(bool showToast) const;
    void HighlightButton();
    void ResetHighlight();
    void SetPowerupCount(int stock) { PowerupCount = stock; }
    void ActivateParticle(bool on);

    bool Interactive() const;
    void SetInteractive(bool value);

    int UnlockLevel = 0;
    // The price in coins.
    int UnlockCoins = 0;
    // The stock shown.
    int PowerupCount = 0;
    const std::string& PowerupType() const { return powerupType; }
    bool IsHighlighting() const { return isHighlighting; }
    float DefaultScale() const { return defaultScale; }

    static constexpr const char* Tag = "[PowerupButton]";

private:
    void Awake() override;

    bool CanAfford() const;
    void OpenCoinOffer();
    void RecordCoinsSpent() const;
    void LogEvent(const std::string& format) const;

    Action OnUsePowerupCallback;
    std::string unlockLevelKey;
    std::string unlockCoinKey;
    bool canAutoDeduct = false;
    std::string powerupType;
    float defaultScale = 1.0f;
    bool isHighlighting = false;
};

} // namespace PTQ
