/*
 * Turns a change of balance into coins that fly to the HUD while the counter climbs. Flight
 * divides the change into one step per coin, and AnimateCoin gives each coin two independent
 * parts: tweens that move it and hand it back to the pool, and a routine that steps the counter,
 * plays the sound and runs the callback. SetCoinsText and the routines share counterOwner and
 * highestLanded, which decide whether a step may still be written.
 */
#include "game/gameplay/CoinController.h"
#include <algorithm>
#include <string>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

namespace {
constexpr float kPopSeconds = 0.3f;
constexpr float kPopScale = 0.8f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kSettleSeconds = 0.25f;
} // namespace

void CoinController::SetCoinsText(int coins, bool) {
    // Steps of coins already launched carry the old number and are ignored from here on. Clearing
    // the highest step lets the next flight start from a lower balance.
    ++counterOwner;
    highestLanded.reset();
    if (coinsText != nullptr) {
        coinsText->SetText(std::to_string(coins));
    }
}

void CoinController::AnimateCoins(int from, int to, const std::vector<engine::RectTransform*>& sources,
                                  Finished finished, bool) {
    Flight(from, to, sources, std::move(finished), true);
}

void CoinController::AnimateCoinsNormally(int from, int to, const std::vector<engine::RectTransform*>& sources) {
    Flight(from, to, sources, nullptr, false);
}

void CoinController::Flight(int from, int to, const std::vector<engine::RectTransform*>& sources, Finished finished,
                            bool spread) {
    std::vector<engine::RectTransform*> flying;
    for (engine::RectTransform* source : sources) {
        // Null sources are skipped and those beyond the fifth are dropped. The steps are divided
        // among the coins left, so the full amount is still counted.
        if (source != nullptr && flying.size() < static_cast<std::size_t>(maxFlyingCoins)) {
            flying.push_back(source);
        }
    }
    if (flying.empty()) {
        // With nothing to fly the callback runs at once, inside this call, and the counter is left
        // as it was.
        if (finished) {
            finished();
        }
        return;
    }
    const int n = static_cast<int>(flying.size());
    for (int k = 1; k <= n; ++k) {
        // Multiplying before dividing keeps the whole-number steps even, and the last one is
        // exactly the target: 100 to 110 with 3 coins shows 103, 106 and 110.
        const int textValue = from + (to - from) * k / n;
        AnimateCoin(*flying[static_cast<std::size_t>(k - 1)], static_cast<float>(k - 1) * delayBetweenCoins, textValue,
                    k == n ? finished : nullptr, false, spread);
    }
}

void CoinController::AnimateCoin(engine::RectTransform& source, float startDelay, int textValue, Finished finished,
                                 bool, bool spread) {
    engine::GameObject& coin = CoinPool().GetObject();
    engine::RectTransform& coinRect = coin.transform();
    if (animationContainer != nullptr) {
        coin.SetParent(animationContainer, true);
    }
    // At scale 0 the coin is invisible until its delay is over.
    coinRect.SetLocalScale({0.0f, 0.0f});
    engine::Vec2 start = source.WorldPosition();
    if (spread) {
        start += engine::Vec2{engine::Random::Range(-maxRange, maxRange), engine::Random::Range(-maxRange, maxRange)};
    }
    coinRect.SetWorldPosition(start);

    engine::Tween::Scale(coin, kPopScale, kPopSeconds).SetEase(engine::Ease::OutBack).SetDelay(startDelay);
    // Growing to full size and flying both wait for the pop to end. With the default timings the
    // third coin pops at 0.16 s and takes off at 0.46 s.
    engine::Tween::Scale(coin, 1.0f, animationDuration).SetEase(engine::Ease::OutSine).SetDelay(startDelay + kPopSeconds);
    // Without a target the coin flies to its own start, so the tween still completes and the coin
    // goes back to the pool.
    const engine::Vec2 landing = animateTo != nullptr ? animateTo->WorldPosition() : start;
    engine::Tween::Position(coin, landing, animationDuration)
        .SetEase(engine::Ease::InBack)
        .SetDelay(startDelay + kPopSeconds)
        .SetLink(Token())
        .OnComplete([this, &coin, life = coin.Token()] {
            if (life.Alive()) {
                OnCoinArrived(coin);
            }
        });
    // The owner number is copied at launch, so a direct set made during the flight can be noticed
    // later.
    StartRoutine(CountWhenLanded(animationDuration + startDelay, textValue, counterOwner, std::move(finished)));
}

void CoinController::OnCoinArrived(engine::GameObject& coin) {
    if (hudCoinRect != nullptr) {
        engine::GameObject& icon = hudCoinRect->gameObject();
        // By default coins follow each other by 0.08 s while a pulse lasts 0.2 s, so the running
        // pulse is stopped before a new one starts. Naming the icon as the sequence's target is
        // what lets this call find it.
        engine::Tween::Kill(icon);
        engine::Sequence::Create()
            .Append(engine::Tween::Scale(icon, kPulseScale, kPulseSeconds).SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::Scale(icon, 1.0f, kPulseSeconds).SetEase(engine::Ease::InBack))
            .SetTarget(icon);
    }
    CoinPool().ReturnObjectToPool(coin);
}

engine::Routine CoinController::CountWhenLanded(float seconds, int textValue, std::uint64_t flightCounter,
                                                Finished finished) {
    co_await engine::WaitForSeconds(seconds);
    // Flights only add coins: a late coin of an older flight never takes back a newer one's step.
    if (flightCounter == counterOwner && coinsText != nullptr && textValue >= highestLanded.value_or(textValue)) {
        highestLanded = textValue;
        coinsText->SetText(std::to_string(textValue));
    }
    // The sound and the callback do not depend on the check above: a flight whose steps are
    // ignored still reports its end.
    SoundHandler::PlaySound(SoundType::COINS_COLLECTED);
    if (finished) {
        finished();
    }
    if (hudCoinRect != nullptr) {
        engine::Tween::Scale(hudCoinRect->gameObject(), 1.0f, kSettleSeconds).SetEase(engine::Ease::InBack);
    }
}

// Made on first use because the prefab and the container are assigned after construction. Changing
// them later does not affect an existing pool.
ObjectPool& CoinController::CoinPool() {
    if (!coinPool) {
        coinPool = std::make_unique<ObjectPool>(coinPrefab, 1, animationContainer);
    }
    return *coinPool;
}

int CoinController::FlyingCoins() const {
    if (!coinPool) {
        return 0;
    }
    const std::vector<engine::GameObject*> coins = coinPool->Instances();
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const engine::GameObject* coin) {
        return coin->ActiveSelf();
    }));
}

#ifdef GLYPHSTEAD_DEVTOOLS
// A developer key: five test coins, counting from 0 to 100.
void CoinController::Update() {
    if (engine::Input::KeyDown(engine::Key::U) && dummyRect != nullptr) {
        AnimateCoins(0, 100, std::vector<engine::RectTransform*>(maxFlyingCoins, dummyRect), nullptr);
    }
}
#endif

} // namespace PTQ
