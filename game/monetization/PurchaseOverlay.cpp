#include "game/monetization/PurchaseOverlay.h"
#include <cmath>
#include <numbers>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ::MobileTools {

namespace {

constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 70.0f;
constexpr float kDotSize = 32.0f;
constexpr float kSecondsPerTurn = 1.2f;

} // namespace

engine::Template PurchaseOverlay::MakeTemplate() {
    return engine::Template("PurchaseOverlay", [](engine::GameObject& root) {
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas("Overlay", sortingOrder);
        layer.Child("Dim").Stretch().AddImage(engine::Theme::Active().Palette("backgroundDeep").WithAlphaScaled(0.6f));
        const engine::UIBuilder spinner = layer.Child("Spinner");
        spinner.Anchor({0.5f, 0.5f}).Size({2 * kSpinnerRadius + kDotSize, 2 * kSpinnerRadius + kDotSize});
        const engine::Color color = engine::Theme::Active().Palette("primary");
        for (int dot = 0; dot < kSpinnerDots; ++dot) {
            const float angle = std::numbers::pi_v<float> * (0.5f + 2.0f * static_cast<float>(dot) / kSpinnerDots);
            spinner.Child(fmt::format("Dot{}", dot))
                .Size({kDotSize, kDotSize})
                .At({kSpinnerRadius * std::cos(angle), kSpinnerRadius * std::sin(angle)})
                .AddCircle(color.WithAlphaScaled(1.0f - 0.11f * static_cast<float>(dot)));
        }
        root.AddComponent<PurchaseOverlay>().spinner = &spinner.Object();
        root.SetActive(false);
    });
}

void PurchaseOverlay::OnEnable() {
    if (spinner == nullptr) {
        return;
    }
    // Every pass runs from upright to a full turn, so the loop never jumps.
    spinner->transform().SetRotation(0.0f);
    turning = engine::Tween::Rotation(*spinner, -360.0f, kSecondsPerTurn)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart)
                  .SetLink(Token());
}

void PurchaseOverlay::OnDisable() {
    turning.Kill();
    turning = engine::Tween();
}

} // namespace PTQ::MobileTools
