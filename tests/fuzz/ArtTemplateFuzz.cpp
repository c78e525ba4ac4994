// Background templates as a pack or the game's data delivers them: any bytes as a template
// document, read from a folder and from a bundle that holds every picture, and an instance of
// what that gives built, drawn into nothing and taken down.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/assets/AssetBundle.h"
#include "engine/assets/FolderAssetBundle.h"
#include "engine/assets/JsonTemplate.h"
#include "engine/assets/TemplateComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/TestApp.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureLoader.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

// Every plain name is a one-pixel picture, so every document that is well formed gets built.
class EveryPicture : public engine::AssetBundle {
public:
    explicit EveryPicture(engine::NullRenderer& renderer) : renderer(renderer) {}
    const std::string& Name() const override { return name; }
    engine::TextureId LoadTexture(std::string_view texture) override {
        static constexpr std::uint8_t pixel[4] = {255, 255, 255, 255};
        return engine::FolderAssetBundle::IsPlainName(texture) ? renderer.CreateTexture(1, 1, pixel) : engine::NoTexture;
    }
    engine::Template LoadTemplate(std::string_view) override { return {}; }

private:
    engine::NullRenderer& renderer;
    std::string name = "every";
};

void Build(const engine::Template& made, engine::TestApp& app) {
    if (made.IsEmpty())
        return;
    engine::GameObject& instance = made.Instantiate();
    app.RunFrames(1);
    engine::GameObject::Destroy(instance);
    app.RunFrames(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    static engine::NullRenderer renderer;
    static const bool ready = [] {
        engine::TextureLoader::UseRenderer(&renderer);
        engine::TemplateComponents::Register("Probe", [](engine::GameObject& object, const nlohmann::json& settings) {
            object.SetName(object.Name() + std::to_string(settings.size()));
        });
        return true;
    }();
    static_cast<void>(ready);
    engine::TestApp app;

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = scratch.Fresh("pack");
    scratch.Write("pack/fuzz_bg.json", text);
    if (const auto bundle = engine::FolderAssetBundle::Open("fuzz", folder))
        Build(bundle->LoadTemplate("fuzz_bg"), app);

    const nlohmann::json document = engine::JsonText::ParseOrDiscarded(text);
    if (!document.is_discarded()) {
        EveryPicture pictures(renderer);
        Build(engine::JsonTemplate::Read("fuzz_bg", document, pictures), app);
    }
    // Whatever was read let go of its pictures with its template.
    if (renderer.Stats().texturesAlive != 0)
        __builtin_trap();
    return 0;
}
