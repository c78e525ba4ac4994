/*
 * Checks one background template against the images beside it and against itself, reporting
 * problems as gtest failures. CheckTemplate gathers the names of materials and layers first,
 * because the components refer to both by name. Comparing sets then shows that each material, and
 * each layer without one, takes its colour from the day cycle, and CheckDayGradient holds those
 * gradients to one list of key times.
 */
#include "tests/tools/artgen/TemplateCheck.h"
#include <gtest/gtest.h>
#include <fstream>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/assets/FolderAssetBundle.h"
#include "engine/assets/JsonGradient.h"
#include "engine/core/JsonText.h"
#include "tools/artgen/ArtBook.h"

namespace PTQ::Tools {

namespace {

void CheckDayGradient(const nlohmann::json& gradient, const std::string& where) {
    EXPECT_TRUE(engine::JsonGradient::Read(gradient).has_value()) << where;
    std::vector<double> times;
    // A missing list of keys gives no times and a key without "t" gives -1, so either one fails
    // the comparison below instead of throwing.
    for (const nlohmann::json& key : gradient.value("keys", nlohmann::json::array()))
        times.push_back(key.value("t", -1.0));
    EXPECT_EQ(times, (std::vector<double>{0.0, 0.25, 0.5, 0.7, 0.85, 1.0})) << where;
    // EXPECT_EQ lets the function run on after a mismatch, so keys 0 and 5 are read only when
    // there are six. Equal colours at 0.0 and 1.0 let the day repeat without a jump.
    if (times.size() == 6) {
        EXPECT_EQ(gradient["keys"][0]["color"], gradient["keys"][5]["color"]) << where << ": the day ends where it began";
    }
}

} // namespace

// A failed ASSERT returns from this function only, so a caller looping over templates goes on to
// the next one.
void CheckTemplate(const std::filesystem::path& folder, const std::string& name) {
    SCOPED_TRACE(name);
    std::ifstream stream(folder / (name + ".json"));
    ASSERT_TRUE(stream) << "no template " << name;
    const nlohmann::json bg = engine::JsonText::Parse(stream);
    EXPECT_EQ(bg["size"], (nlohmann::json{1080, 1920}));

    std::set<std::string> materials, layers, untinted, tintedMaterials;
    for (const nlohmann::json& material : bg["materials"]) {
        // The second member of insert's result is false for a name already in the set, which is
        // how duplicates are found.
        EXPECT_TRUE(materials.insert(material["name"].get<std::string>()).second) << "material twice";
        EXPECT_TRUE(material["colors"]["tint"].is_string());
    }
    // Starting at -1 lets the first layer have order 0; after that each order must be greater than
    // the one before, so equal orders fail too.
    int lastOrder = -1;
    for (const nlohmann::json& layer : bg["layers"]) {
        const std::string layerName = layer["name"];
        EXPECT_TRUE(layers.insert(layerName).second) << layerName << " twice";
        const std::string image = layer["image"];
        EXPECT_TRUE(engine::FolderAssetBundle::IsPlainName(image)) << image;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (image + ".png"))) << image << " is not beside the template";
        const std::vector<int> place = layer["place"];
        // The numbers are read by index below, so a wrong count has to end the check here.
        ASSERT_EQ(place.size(), 4u) << layerName;
        EXPECT_TRUE(place[0] >= 0 && place[1] >= 0 && place[2] > 0 && place[3] > 0) << layerName;
        // The first two numbers are an offset and the last two a size: {0, 960, 1080, 960} just
        // fits, while {1, 960, 1080, 960} reaches 1081 and fails.
        EXPECT_TRUE(place[0] + place[2] <= 1080 && place[1] + place[3] <= 1920) << layerName << " reaches past the screen";
        EXPECT_GT(layer["order"].get<int>(), lastOrder) << layerName;
        lastOrder = layer["order"];
        if (layer.contains("material"))
            EXPECT_TRUE(materials.contains(layer["material"].get<std::string>())) << layerName;
        else
            untinted.insert(layerName);
    }

    bool controlled = false;
    for (const nlohmann::json& component : bg["components"]) {
        const nlohmann::json& settings = component["settings"];
        if (component["type"] == "DynamicBackgroundController") {
            controlled = true;
            for (const nlohmann::json& element : settings["bgElements"]) {
                EXPECT_EQ(element["colorName"], "tint");
                for (const std::string material : element["materials"]) {
                    EXPECT_TRUE(materials.contains(material)) << material;
                    tintedMaterials.insert(material);
                }
                CheckDayGradient(element["gradient"], "bgElements");
            }
            // The controller must list exactly the layers without a material: leaving one out
            // fails, and so does listing a layer that has a material. When there are none, no
            // layer gradient is asked for.
            std::set<std::string> coloured;
            for (const std::string layer : settings["bgLayers"])
                coloured.insert(layer);
            EXPECT_EQ(coloured, untinted) << "every layer without a material is coloured by the controller";
            if (!coloured.empty())
                CheckDayGradient(settings["bgLayerColorData"]["gradient"], "bgLayerColorData");
        } else if (component["type"] == "RawImageTilingAnim") {
            EXPECT_TRUE(layers.contains(component["layer"].get<std::string>()));
            // Zero or a negative speed fails, so the layer has to move, and in the positive
            // direction.
            EXPECT_GT(settings["xAnimSpeed"].get<double>(), 0.0);
        } else {
            ADD_FAILURE() << "a component the game does not know: " << component["type"];
        }
    }
    // Needed besides the set comparisons: a template with neither materials nor a controller would
    // pass the next line with two empty sets.
    EXPECT_TRUE(controlled) << "no day cycle";
    EXPECT_EQ(tintedMaterials, materials) << "every material follows the day";
    EXPECT_TRUE(layers.contains("clouds") && layers.contains("near") && layers.contains("lights"));
}

} // namespace PTQ::Tools
