#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "game/backgrounds/BackgroundHandler.h"
#include "game/backgrounds/BackgroundLooks.h"
#include "game/backgrounds/DynamicBackgroundController.h"

namespace {

engine::Gradient DayGradient(std::uint8_t shade) {
    return engine::Gradient(engine::Gradient::Direction::Vertical,
                            {{shade, 120, 200, 255}, {250, 220, shade, 255}, {20, 24, 60, 255}, {shade, 120, 200, 255}},
                            {0.0f, 0.3f, 0.7f, 1.0f});
}

// A chapter background as the art tools make one: six layers over three shared materials, each
// coloured by its own setter, and three sprite layers taking the layer colour.
engine::Template Chapter() {
    return engine::Template("bench_bg", [](engine::GameObject& root) {
        const engine::UIBuilder background(root);
        background.Stretch();
        engine::TemplateMaterials& materials = root.AddComponent<engine::TemplateMaterials>();
        PTQ::DynamicBackgroundController& controller = root.AddComponent<PTQ::DynamicBackgroundController>();
        for (int i = 0; i < 3; ++i) {
            auto material = std::make_shared<engine::Material>("layer" + std::to_string(i));
            materials.Add(material);
            PTQ::MaterialColorSetter setter;
            setter.gradient = DayGradient(static_cast<std::uint8_t>(60 * i));
            setter.materials = {material};
            controller.bgElements.push_back(std::move(setter));
            for (int layer = 0; layer < 2; ++layer) {
                background.Child("Layer" + std::to_string(i * 2 + layer)).Stretch().AddImage(engine::Color::White())
                    .SetMaterial(material);
            }
        }
        for (int i = 0; i < 3; ++i) {
            controller.bgLayers.push_back(&background.Child("Sprite" + std::to_string(i)).Stretch().AddImage(engine::Color::White()));
        }
        controller.bgLayerColorData.gradient = DayGradient(200);
    });
}

// One frame of the day cycle: the background's setters and layers, the sky's setters and the
// sun's turn, at a phase that moves on enough for every colour to change.
void BackgroundCycleFrame(benchmark::State& state) {
    engine::TestApp app;
    const std::filesystem::path looks = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/backgrounds.json";
    engine::GameObject& made = PTQ::BackgroundHandler::MakeTemplate(PTQ::BackgroundLooks::Load(looks), nullptr,
                                                                    PTQ::BackgroundHandler::Variant{})
                                   .Instantiate(nullptr);
    PTQ::BackgroundHandler& handler = *made.GetComponent<PTQ::BackgroundHandler>();
    handler.ChangeBG("Bench", Chapter());
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.0007f;
        if (phase >= 1.0f) {
            phase = 0.0f;
        }
        handler.ApplyPhase(phase);
        handler.SetSunPhase(phase);
    }
}
BENCHMARK(BackgroundCycleFrame);

} // namespace
