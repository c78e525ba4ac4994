/*
 * Checks the library that finds loaded textures and templates by name, and the registry that turns
 * a component's name and JSON settings into a call on an object.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/TemplateComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"

namespace engine {
namespace {

struct AssetLibraryTest : ::testing::Test {
    // The library is static, so what one test adds would otherwise still be found by the next.
    ~AssetLibraryTest() override { AssetLibrary::Clear(); }
};

TEST_F(AssetLibraryTest, FindsArtByNameAndNothingForAnUnknownName) {
    AssetLibrary::AddTexture("forest_thumb", 12);
    AssetLibrary::AddTexture("forest_thumb", 13);
    // Adding NoTexture leaves the name looking just like one that was never added.
    AssetLibrary::AddTexture("nothing", NoTexture);
    AssetLibrary::AddTemplate(Template{"forest_bg", [](GameObject&) {}});
    AssetLibrary::AddTemplate(Template{});

    EXPECT_EQ(AssetLibrary::Texture("forest_thumb"), 13u) << "a newer load replaces the older";
    EXPECT_EQ(AssetLibrary::Texture("nothing"), NoTexture);
    EXPECT_EQ(AssetLibrary::Texture("desert_thumb"), NoTexture);
    EXPECT_TRUE(AssetLibrary::HasTemplate("forest_bg"));
    EXPECT_TRUE(AssetLibrary::FindTemplate("desert_bg").IsEmpty());

    // Clearing empties textures and templates alike.
    AssetLibrary::Clear();
    EXPECT_EQ(AssetLibrary::Texture("forest_thumb"), NoTexture);
    EXPECT_FALSE(AssetLibrary::HasTemplate("forest_bg"));
}

TEST(TemplateComponentsTest, AddsOnlyRegisteredTypesWithTheirSettings) {
    TestApp app;
    std::string seen;
    // The function stands in for a component and records what it was given; a missing label would
    // read as an empty string.
    TemplateComponents::Register("Marker", [&seen](GameObject& object, const nlohmann::json& settings) {
        seen = object.Name() + ":" + settings.value("label", "");
    });
    GameObject& object = GameObject::Create("layer");

    EXPECT_TRUE(TemplateComponents::Add("Marker", object, {{"label", "far"}}));
    EXPECT_EQ(seen, "layer:far");
    // A default json is null and not an object, so the empty settings are spelled out.
    EXPECT_FALSE(TemplateComponents::Add("Unknown", object, nlohmann::json::object()));
    // Asking for an unknown type must not register it as a side effect.
    EXPECT_FALSE(TemplateComponents::Knows("Unknown"));
}

} // namespace
} // namespace engine
