#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"
#include "game/core/SingletonComponent.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}

namespace PTQ {

// The HUD's coin counter and every coin flight of the game: coins pop up where they were
// earned, fly to the HUD coin icon, and the counter steps up to the new balance as they land.
// The balance lives in the gameplay controller; this only shows the numbers it is given. When
// the counter is set directly (a spend) during a flight, that flight's later landings leave
// the counter alone, so it never goes back to an older balance; flights that overlap all step it.
class CoinController : public SingletonComponent<CoinController> {
public:
    using Finished = std::function<void()>;

    // Authored: set before the first flight. Flying coins are made from coinPrefab under
    // animationContainer and land on animateTo; hudCoinRect pulses as they arrive.
    engine::Text* coinsText = nullptr;
    engine::RectTransform* animateTo = nullptr;
    engine::RectTransform* hudCoinRect = nullptr;
    engine::GameObject* animationContainer = nullptr;
    engine::Template coinPrefab;
    float animationDuration = 0.6f;
    float delayBetweenCoins = 0.08f;
    // Where the developer test flight starts.
    engine::RectTransform* dummyRect = nullptr;
    // Half-width, in world units, of the random spread of a spread flight's start points.
    float maxRange = 0.5f;

    static constexpr int maxFlyingCoins = 5;

    // The counter shows coins at once. The flag is kept for callers and ignored.
    void SetCoinsText(int coins, bool showFullCoins = false);
    // A flight from each rectangle (five at most), spread around them; finished runs when the
    // last coin lands.
    void AnimateCoins(int from, int to, const std::vector<engine::RectTransform*>& sources, Finished finished,
                      bool showFullCoins = false);
    // The same from exactly the rectangles' places, with nothing run at the end.
    void AnimateCoinsNormally(int from, int to, const std::vector<engine::RectTransform*>& sources);
    // One coin: after startDelay it flies; when it lands the counter shows textValue.
    void AnimateCoin(engine::RectTransform& source, float startDelay, int textValue, Finished finished,
                     bool showFullCoins, bool spread);

    // Coins of a flight in the air or waiting to take off.
    int FlyingCoins() const;

private:
#ifdef GLYPHSTEAD_DEVTOOLS
    void Update() override;
#endif
    void Flight(int from, int to, const std::vector<engine::RectTransform*>& sources, Finished finished, bool spread);
    void OnCoinArrived(engine::GameObject& coin);
    engine::Routine CountWhenLanded(float seconds, int textValue, std::uint64_t flightCounter, Finished finished);
    ObjectPool& CoinPool();

    std::unique_ptr<ObjectPool> coinPool;
    // Bumped by every direct set; a landing writes only when no set came after its flight began.
    std::uint64_t counterOwner = 0;
    // The highest balance a landing has shown since the last direct set.
    std::optional<int> highestLanded;
};

} // namespace PTQ
