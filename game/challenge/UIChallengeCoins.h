#pragma once
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/core/GameEvents.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

class ObjectPool;

// The challenge's own coin counter, one in the "Game" scene on a canvas above the pages: it slides
// in at the side of the game page while a challenge runs, gathers the coins flying from the
// board's coin cells, and at the end page hands them over as one coin flying to its counter.
// Driven only through the hub's challenge-coin events.
class UIChallengeCoins : public engine::Component {
public:
    static constexpr int kPoolSize = 10;
    // Over the pages and the HUD bar, under the popups.
    static constexpr int kSortingOrder = 1;

    // Authored parts.
    engine::Canvas* _canvas = nullptr;
    engine::Canvas* _poolCanvas = nullptr;
    engine::RectTransform* coinRect = nullptr;
    engine::Text* txtCoins = nullptr;
    engine::Template coinPrefab;
    engine::GameObject* poolParent = nullptr;
    engine::GameObject* powerplayPanel = nullptr;
    engine::GameObject* animContainer = nullptr;

    // The panel, hidden; make it a child of the scene's root.
    static engine::Template MakeTemplate();

    ~UIChallengeCoins() override;

    int UnclaimedCoins() const { return unclaimedCoins; }

private:
    void Awake() override;
    void OnDestroy() override;

    void OnResetChallengeCoins();
    void OnAddChallengeCoins(GameEvents::Rectangle from, int count);
    void ShowUI(bool show);
    void TransferChallengeCoins(GameEvents::Rectangle to, const GameEvents::Callback& onTransferred);
    void ShowCount();

    std::unique_ptr<ObjectPool> coinsPool;
    int unclaimedCoins = 0;
};

} // namespace PTQ
