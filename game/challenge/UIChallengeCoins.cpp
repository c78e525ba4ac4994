/*
 * Shows the coins gathered in a challenge and flies them in and out of the counter. MakeTemplate
 * builds the panel and a separate canvas for flying coins, and fills in the component's pointers;
 * Awake then creates the pool and subscribes to the hub's events. An added coin raises the count
 * when it lands, while a transfer clears the count as its coin leaves. Coins come from the pool
 * and go back at the end of their flight. The tween callbacks hold a life token, because they can
 * fire after the component is gone.
 */
#include "game/challenge/UIChallengeCoins.h"
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Debugger.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/GameController.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

// Material Icons glyph.
constexpr const char* kCoinIcon = "\uE263";

// Design units. The dock sits at the right of the page between the board and the hint button;
// the panel slides in from beyond the right edge.
constexpr engine::Vec2 kDockPos{-330.0f, 1040.0f};
constexpr engine::Vec2 kPanelSize{240.0f, 100.0f};
// Both x values are relative to the dock, which sits 330 units inside the right edge: 500 lies 170
// units past that edge, 130 lies 200 units inside it.
constexpr float kHiddenX = 500.0f;
constexpr float kShownX = 130.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kCoinSize = 80.0f;
constexpr float kCollectSeconds = 1.0f;
constexpr float kTransferSeconds = 0.75f;

// The same glyph as on the panel, drawn at 80 * 0.9 = 72 units so it is slightly smaller than the
// icon it lands on.
engine::Template FlyingCoin() {
    return engine::Template("ChallengeCoin", [](engine::GameObject& root) {
        const engine::UIBuilder coin(root);
        coin.Size({kCoinSize, kCoinSize});
        LayoutText::Icon(coin, kCoinIcon, kCoinSize * 0.9f, engine::Theme::Active().Palette("coin"));
    });
}

} // namespace

engine::Template UIChallengeCoins::MakeTemplate() {
    return engine::Template("ChallengeCoinsUI", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder layer(root);
        layer.Stretch();
        engine::Canvas& canvas = layer.AddCanvas("Hud", kSortingOrder, true);
        // ShowUI takes a disabled canvas to mean hidden, so the first call to show is not skipped.
        canvas.SetEnabled(false);
        UIChallengeCoins& coins = root.AddComponent<UIChallengeCoins>();
        coins._canvas = &canvas;

        const engine::UIBuilder dock = layer.Child("Dock");
        dock.Anchor({1.0f, 0.0f}).At(kDockPos).Size({10.0f, 10.0f});
        const engine::UIBuilder panel = dock.Child("Panel");
        panel.At({kHiddenX, 0.0f}).Size(kPanelSize);
        engine::Image& face = panel.AddPanel("panel", "pill");
        face.SetOutline(4.0f, theme.Palette("outline"));
        face.SetRaycastTarget(false);
        // The slide moves the panel within the dock, which itself stays in place.
        coins.animContainer = &panel.Object();

        const engine::UIBuilder icon = panel.Child("Coin");
        // The icon is centred 55 units from the panel's left side and 80 wide, so it ends at 95,
        // just short of the counter's inset of 100.
        icon.Anchor({0.0f, 0.5f}).At({55.0f, 0.0f}).Size({kCoinSize, kCoinSize});
        LayoutText::Icon(icon, kCoinIcon, kCoinSize, theme.Palette("coin"));
        coins.coinRect = &icon.Object().transform();

        const engine::UIBuilder count = panel.Child("Count");
        count.Stretch({100.0f, 20.0f, 10.0f, 10.0f});
        engine::Text& counter = LayoutText::Label(count, "0", "subtitle");
        // Long numbers shrink to fit, down to size 30 and never above the style's own size.
        counter.SetBestFit(true, 30.0f, counter.FontSize());
        coins.txtCoins = &counter;

        // The coins power play doubles what is gathered here.
        const engine::UIBuilder badge = panel.Child("Powerplay");
        badge.Anchor({0.0f, 1.0f}).At({12.0f, -4.0f}).Size({70.0f, 70.0f});
        badge.AddCircle(theme.Palette("accent")).SetRaycastTarget(false);
        LayoutText::Label(badge.Child("Text").Stretch(), "x2", "caption").SetColor(theme.Palette("text"));
        // Stays off until ShowUI finds that the coins power play is selected.
        badge.Object().SetActive(false);
        coins.powerplayPanel = &badge.Object();

        // Over the panel, so the coins land on top of its counter.
        const engine::UIBuilder pool = layer.Child("CoinPool");
        pool.Stretch();
        coins._poolCanvas = &pool.AddCanvas("Hud", kSortingOrder + 1, true);
        coins.poolParent = &pool.Object();
        coins.coinPrefab = FlyingCoin();
    });
}

// Defined here because the header only forward-declares ObjectPool, and unique_ptr needs the full
// type to delete it.
UIChallengeCoins::~UIChallengeCoins() = default;

void UIChallengeCoins::Awake() {
    // Needs coinPrefab and poolParent, which MakeTemplate sets after adding the component, so
    // Awake must not run before the builder has finished.
    coinsPool = std::make_unique<ObjectPool>(coinPrefab, kPoolSize, poolParent);
    coinsPool->ReturnAllObjectsToPool();
    GameEvents::OnResetChallengeCoins.Add(this, &UIChallengeCoins::OnResetChallengeCoins);
    GameEvents::OnAddChallengeCoins.Add(this, &UIChallengeCoins::OnAddChallengeCoins);
    GameEvents::OnShowChallengeCoinsUI.Add(this, &UIChallengeCoins::ShowUI);
    GameEvents::OnTransferChallengeCoins.Add(this, &UIChallengeCoins::TransferChallengeCoins);
}

// Mirrors the four subscriptions in Awake. One left behind would have the hub call into a
// destroyed object, so a new event needs a line in both.
void UIChallengeCoins::OnDestroy() {
    GameEvents::OnResetChallengeCoins.Remove(this, &UIChallengeCoins::OnResetChallengeCoins);
    GameEvents::OnAddChallengeCoins.Remove(this, &UIChallengeCoins::OnAddChallengeCoins);
    GameEvents::OnShowChallengeCoinsUI.Remove(this, &UIChallengeCoins::ShowUI);
    GameEvents::OnTransferChallengeCoins.Remove(this, &UIChallengeCoins::TransferChallengeCoins);
}

void UIChallengeCoins::ShowCount() {
    if (txtCoins != nullptr) {
        txtCoins->SetText(std::to_string(unclaimedCoins));
    }
}

void UIChallengeCoins::OnResetChallengeCoins() {
    unclaimedCoins = 0;
    ShowCount();
}

// The counter moves when the coin lands, so it lags behind the attempt's own tally.
void UIChallengeCoins::OnAddChallengeCoins(GameEvents::Rectangle from, int count) {
    if (coinRect == nullptr) {
        return;
    }
    engine::GameObject& coin = coinsPool->GetObject();
    // With no starting rectangle the coin flies from wherever it was last placed.
    if (from != nullptr) {
        coin.transform().SetWorldPosition(from->WorldPosition());
    }
    engine::Tween::Position(coin, coinRect->WorldPosition(), kCollectSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this, life = Token(), &coin, count] {
            // Checked before any member is used, since this may no longer exist a second after
            // take-off.
            if (!life.Alive()) {
                return;
            }
            // One coin carries the whole amount: a count of 3 moves the counter from 5 to 8 in a
            // single step.
            unclaimedCoins += count;
            ShowCount();
            coinsPool->ReturnObjectToPool(coin);
        });
}

// The canvas's enabled flag doubles as the record of whether the panel is shown, so a call that
// asks for the present state only writes the log line.
void UIChallengeCoins::ShowUI(bool show) {
    Debugger::Log(std::string("[Challenge]:") + (show ? "Showing" : "Hiding") + " coins panel");
    if (_canvas == nullptr || animContainer == nullptr) {
        return;
    }
    engine::RectTransform& container = animContainer->transform();
    if (show) {
        if (_canvas->Enabled()) {
            return;
        }
        if (_poolCanvas != nullptr) {
            _poolCanvas->SetEnabled(true);
        }
        _canvas->SetEnabled(true);
        // An earlier slide has to stop first, or it would go on moving the panel away from the
        // starting position set next.
        engine::Tween::Kill(*animContainer);
        container.SetAnchoredPosition({kHiddenX, container.AnchoredPosition().y});
        engine::Tween::AnchoredPositionX(*animContainer, kShownX, kSlideSeconds).SetEase(engine::Ease::OutBack);
        ShowCount();
        if (powerplayPanel != nullptr) {
            const GameController* controller = GameController::Instance();
            // Looked up at each showing, because the selection can differ from one challenge to
            // the next. Without a controller the badge stays off.
            powerplayPanel->SetActive(controller != nullptr && controller->IsCoinsPowerplaySelected());
        }
        return;
    }
    if (!_canvas->Enabled()) {
        return;
    }
    if (_poolCanvas != nullptr) {
        // Flying coins disappear at once, while the panel stays visible for its slide. Their
        // tweens are not stopped here.
        _poolCanvas->SetEnabled(false);
    }
    engine::Tween::Kill(*animContainer);
    engine::Tween::AnchoredPositionX(*animContainer, kHiddenX, kSlideSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this, life = Token()] {
            if (life.Alive() && _canvas != nullptr) {
                // Waits for the end of the slide; disabling the canvas earlier would make the
                // panel vanish instead of sliding out.
                _canvas->SetEnabled(false);
            }
        });
}

// One coin stands for them all: the end page counts the real number itself.
void UIChallengeCoins::TransferChallengeCoins(GameEvents::Rectangle to, const GameEvents::Callback& onTransferred) {
    engine::GameObject& coin = coinsPool->GetObject();
    // Cleared as the coin takes off, not when it lands, so UnclaimedCoins() has to be read before
    // the transfer event is sent.
    unclaimedCoins = 0;
    if (coinRect != nullptr) {
        coin.transform().SetWorldPosition(coinRect->WorldPosition());
    }
    // Ends any tween the reused coin still carries, so that only the new flight moves it.
    engine::Tween::Kill(coin);
    ShowCount();
    coin.SetActive(true);
    // With no target the coin stays where it is for 0.75 seconds, and onTransferred still runs at
    // the end.
    const engine::Vec2 target = to != nullptr ? to->WorldPosition() : coin.transform().WorldPosition();
    engine::Tween::Position(coin, target, kTransferSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this, life = Token(), &coin, onTransferred] {
            if (!life.Alive()) {
                return;
            }
            // The callback may be empty. It is not run at all if the component is destroyed during
            // the flight.
            if (onTransferred) {
                onTransferred();
            }
            coinsPool->ReturnObjectToPool(coin);
        });
}

} // namespace PTQ
