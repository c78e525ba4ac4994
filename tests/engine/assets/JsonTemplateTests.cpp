/*
 * Checks that a JSON document becomes a template whose instances match one written by hand in
 * code. Read takes the document and a bundle, which supplies textures and records the requests;
 * Instantiate then builds the object tree, and Describe turns that tree back into JSON so that two
 * trees can be compared as text. Other tests alter the Meadow document or the bundle and look at
 * the log and the recorded requests. A malformed document or a missing image yields an empty
 * template, while an unknown component type costs only that component.
 */
#include "engine/assets/JsonTemplate.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TemplateComponents.h"
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A bundle of made-up textures that remembers what it was asked for.
class ListedBundle : public AssetBundle {
public:
    // The ids match those passed by hand in MeadowInCode, so both trees can agree on their
    // sprites. The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, TextureId, std::less<>> textures{{"meadow_far", 7}, {"meadow_clouds", 8}, {"meadow_near", 9}};
    std::vector<std::string> asked;

    const std::string& Name() const override { return name; }
    TextureId LoadTexture(std::string_view texture) override {
        // Recorded before the lookup, so a request for a texture the bundle lacks is noted too.
        asked.emplace_back(texture);
        const auto found = textures.find(texture);
        return found == textures.end() ? NoTexture : found->second;
    }
    Template LoadTemplate(std::string_view) override { return {}; }

private:
    // Name() returns a reference, so the string has to live in the object. The missing-image test
    // expects this value in the log.
    std::string name = "listed";
};

// Added from a template: what it saw of its object's parent when it woke, and its settings.
class Probe : public Component {
public:
    nlohmann::json settings;
    std::size_t siblingsAtAwake = 0;

private:
    // The count is taken at wake time. If objects woke as they were added, clouds, which is built
    // second, would see 2 children instead of 3.
    void Awake() override { siblingsAtAwake = gameObject().Parent() ? gameObject().Parent()->Children().size() : 0; }
};

// The layers are listed as near, far, clouds while their orders are 2, 0, 1, so a reader that
// ignored "order" would build a different tree. Far and clouds name the same material, and the
// second component has neither a layer nor settings.
nlohmann::json Meadow() {
    return nlohmann::json::parse(R"({
      "size": [1080, 1920],
      "materials": [{"name": "far", "colors": {"tint": "#C0D0E0FF"}}, {"name": "near"}],
      "layers": [
        {"name": "near", "image": "meadow_near", "place": [0, 1200, 1080, 720], "order": 2, "material": "near"},
        {"name": "far", "image": "meadow_far", "place": [0, 0, 1080, 1920], "order": 0, "material": "far"},
        {"name": "clouds", "image": "meadow_clouds", "place": [-40, 100, 1160, 400], "order": 1,
         "material": "far", "color": "#FFFFFF80", "uvRepeat": [2, 1]}
      ],
      "components": [
        {"type": "Probe", "layer": "clouds", "settings": {"speed": 0.01}},
        {"type": "Probe"}
      ]
    })");
}

// The same background written in code, as the game's own templates are.
Template MeadowInCode() {
    // The materials are made inside the builder function, so a new run makes a new pair instead of
    // sharing them between instances.
    return Template("meadow_bg", [](GameObject& root) {
        root.transform().SetSizeDelta({1080.0f, 1920.0f});
        auto far = std::make_shared<Material>("far");
        far->SetColor("tint", Color{0xC0, 0xD0, 0xE0, 0xFF});
        auto near = std::make_shared<Material>("near");
        TemplateMaterials& materials = root.AddComponent<TemplateMaterials>();
        materials.Add(far);
        materials.Add(near);
        // A place is measured from the top left with y going down, while anchored positions grow
        // upwards. With anchors and pivot in the top left corner only the sign of y changes:
        // clouds at [-40, 100] goes to (-40, -100).
        const auto layer = [&root](const char* name, Rect place, TextureId texture, std::shared_ptr<Material> material) -> Image& {
            GameObject& object = root.CreateChild(name);
            object.transform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            object.transform().SetPivot({0.0f, 1.0f});
            object.transform().SetAnchoredPosition({place.x, -place.y});
            object.transform().SetSizeDelta(place.Size());
            Image& image = object.AddComponent<Image>();
            image.SetSprite(texture);
            // The pointer came in by value, so the move gives up only this call's reference; the
            // caller can pass the same material to another layer.
            image.SetMaterial(std::move(material));
            image.SetRaycastTarget(false);
            return image;
        };
        // Created in the sequence of Meadow's "order" values, because Describe lists children in
        // sequence and the comparison would fail otherwise.
        layer("far", {0, 0, 1080, 1920}, 7, far);
        Image& clouds = layer("clouds", {-40, 100, 1160, 400}, 8, far);
        clouds.SetColor(Color{255, 255, 255, 0x80});
        clouds.SetRepeat({2.0f, 1.0f});
        layer("near", {0, 1200, 1080, 720}, 9, near);
        clouds.gameObject().AddComponent<Probe>().settings = {{"speed", 0.01}};
        // An empty object rather than the default null, which would dump differently. It is what a
        // component without "settings" is expected to receive.
        root.AddComponent<Probe>().settings = nlohmann::json::object();
    });
}

// Writes the channels as decimal numbers, so Color{10, 20, 30, 128} becomes "10 20 30 128" and a
// mismatch can be read straight from the dump.
std::string Rgba(Color color) {
    return fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a);
}

// What a player would see of a tree: places, pictures, colours and materials, by name.
nlohmann::json Describe(GameObject& object) {
    const RectTransform& t = object.transform();
    nlohmann::json out = {{"name", object.Name()},
                          {"anchors", {t.AnchorMin().x, t.AnchorMin().y, t.AnchorMax().x, t.AnchorMax().y}},
                          {"pivot", {t.Pivot().x, t.Pivot().y}},
                          {"at", {t.AnchoredPosition().x, t.AnchoredPosition().y}},
                          {"size", {t.SizeDelta().x, t.SizeDelta().y}}};
    // The image members are written only when the component exists, so an Image missing from one
    // of two trees shows up as a difference.
    if (const Image* image = object.GetComponent<Image>()) {
        out["sprite"] = image->Sprite();
        out["color"] = Rgba(image->GetColor());
        // Unlike "color", this includes the material's tint: clouds is white with alpha 0x80, but
        // draws as C0 D0 E0 with alpha 0x80.
        out["drawn"] = Rgba(image->DrawColor());
        out["repeat"] = {image->Repeat().x, image->Repeat().y};
        out["material"] = image->GetMaterial() ? image->GetMaterial()->Name() : "";
        out["raycast"] = image->RaycastTarget();
    }
    // push_back turns the absent member into a list on first use, so an empty material list leaves
    // no "materials" key. "children" below works the same way.
    if (const TemplateMaterials* materials = object.GetComponent<TemplateMaterials>())
        for (const auto& material : materials->All())
            out["materials"].push_back({material->Name(), Rgba(material->Tint())});
    if (const Probe* probe = object.GetComponent<Probe>())
        out["probe"] = probe->settings;
    for (GameObject* child : object.Children())
        out["children"].push_back(Describe(*child));
    return out;
}

struct JsonTemplateTest : ::testing::Test {
    TestApp app;
    ListedBundle bundle;

    // Meadow names the Probe type, so it has to be registered before a test instantiates the
    // template; otherwise it would be logged and left out.
    JsonTemplateTest() {
        TemplateComponents::Register("Probe", [](GameObject& object, const nlohmann::json& settings) {
            object.AddComponent<Probe>().settings = settings;
        });
    }
};

TEST_F(JsonTemplateTest, AnInstanceIsBuiltAsTheSameTemplateWrittenInCode) {
    const Template read = JsonTemplate::Read("meadow_bg", Meadow(), bundle);
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.Name(), "meadow_bg");
    // The requests follow "order", not the file's sequence of near, far, clouds.
    EXPECT_EQ(bundle.asked, (std::vector<std::string>{"meadow_far", "meadow_clouds", "meadow_near"}));

    GameObject& fromData = read.Instantiate();
    // The template is a temporary that ends with this statement, while the object it built is
    // still used below.
    GameObject& fromCode = MeadowInCode().Instantiate();
    // JSON objects keep their keys sorted, so equal trees give equal text whatever order the
    // members were set in. Indented text also makes a failure easier to read.
    EXPECT_EQ(Describe(fromData).dump(2), Describe(fromCode).dump(2));

    // Built whole before anything woke, as code templates are.
    EXPECT_EQ(fromData.FindChild("clouds")->GetComponent<Probe>()->siblingsAtAwake, 3u);
    // One material for the layers that name it, so one colour setter tints them together.
    EXPECT_EQ(fromData.FindChild("far")->GetComponent<Image>()->GetMaterial(),
              fromData.FindChild("clouds")->GetComponent<Image>()->GetMaterial());
}

// Recolours "far" in the first instance and then looks at clouds in both, since clouds draws
// through that material. The new tint with the layer's own alpha gives (10, 20, 30, 0x80), and the
// second instance must keep the tint from the document.
TEST_F(JsonTemplateTest, EachInstanceHasMaterialsOfItsOwn) {
    const Template read = JsonTemplate::Read("meadow_bg", Meadow(), bundle);
    GameObject& first = read.Instantiate();
    GameObject& second = read.Instantiate();
    first.GetComponent<TemplateMaterials>()->Find("far")->SetColor("tint", Color{10, 20, 30, 255});

    EXPECT_EQ(first.FindChild("clouds")->GetComponent<Image>()->DrawColor(), (Color{10, 20, 30, 0x80}));
    EXPECT_EQ(second.FindChild("clouds")->GetComponent<Image>()->DrawColor(), (Color{0xC0, 0xD0, 0xE0, 0x80}));
    EXPECT_EQ(bundle.asked.size(), 3u) << "the images are loaded once, when the template is read";
}

// The names run "b" then "a", so sorting by name instead of keeping the file's sequence would be
// caught.
TEST_F(JsonTemplateTest, ALayerWithoutOrderOrColourKeepsFileOrderAndShowsItsPictureAsItIs) {
    const nlohmann::json document = {
        {"size", {100, 100}},
        {"layers",
         {{{"name", "b"}, {"image", "meadow_near"}, {"place", {0, 0, 10, 10}}},
          {{"name", "a"}, {"image", "meadow_near"}, {"place", {5, 5, 10, 10}}}}}};
    GameObject& root = JsonTemplate::Read("plain", document, bundle).Instantiate();

    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[0]->Name(), "b");
    const Image& a = *root.Children()[1]->GetComponent<Image>();
    EXPECT_EQ(a.DrawColor(), Color::White());
    EXPECT_EQ(a.GetMaterial(), nullptr);
    // The root carries the component even when the document lists no materials; only its list is
    // empty.
    EXPECT_TRUE(root.GetComponent<TemplateMaterials>()->All().empty());
    EXPECT_EQ(bundle.asked, (std::vector<std::string>{"meadow_near"})) << "a shared picture is loaded once";
}

TEST_F(JsonTemplateTest, AnUnknownComponentIsLoggedAndLeftOutWhileTheRestIsBuilt) {
    nlohmann::json document = Meadow();
    // The layer exists, so the type is the only thing wrong with this entry.
    document["components"].push_back({{"type", "Sparkles"}, {"layer", "near"}});
    LogCapture log;
    GameObject& root = JsonTemplate::Read("meadow_bg", document, bundle).Instantiate();

    EXPECT_TRUE(log.Contains("'meadow_bg' names the component 'Sparkles' the game does not know"));
    EXPECT_EQ(root.Children().size(), 3u);
    EXPECT_NE(root.FindChild("clouds")->GetComponent<Probe>(), nullptr);
}

// A document of another form: nothing built, nothing loaded, and the fault named.
TEST_F(JsonTemplateTest, AMalformedDocumentGivesAnEmptyTemplateAndSaysWhatIsWrong) {
    struct Row {
        const char* path;  // JSON pointer of the member to change; "" for the whole document
        nlohmann::json value;  // null removes the member
        // The text expected after the common "cannot be read" prefix; it also labels the row when
        // a check fails.
        const char* said;
    };
    // Indexes follow Meadow's file order: /layers/0 is near, /layers/1 is far and /layers/2 is
    // clouds, while /components/0 is the Probe on clouds. Messages about layers and materials use
    // the index until a valid name is known, and the name after that.
    const std::vector<Row> rows = {
        {"", nlohmann::json::array(), "the document is not an object"},
        {"/size", nullptr, "it has no \"size\""},
        {"/size", {1080}, "\"size\" is not a list of 2 numbers"},
        {"/size", {0, 1920}, "\"size\" holds a number out of bounds"},
        {"/size", {"1080", 1920}, "\"size\" is not a list of 2 numbers"},
        {"/materials", "far", "\"materials\" is not a list"},
        {"/materials/1", {{"colors", nlohmann::json::object()}}, "material 1 has no \"name\""},
        {"/materials/1/name", "far", "material 'far' is named twice"},
        {"/materials/0/colors", "#FFFFFF", "material 'far': \"colors\" is not an object"},
        {"/materials/0/colors/tint", "white", "material 'far': the colour 'tint' is not a colour"},
        {"/layers", nullptr, "\"layers\" is not a list"},
        {"/layers", nlohmann::json::object(), "\"layers\" is not a list"},
        {"/layers/0", "near", "layer 0 is not an object"},
        {"/layers/1/name", nullptr, "layer 1 has no \"name\""},
        {"/layers/1/name", "", "layer 1: \"name\" is not a name"},
        {"/layers/1/name", "near", "layer 'near' is named twice"},
        {"/layers/1/image", nullptr, "layer 'far' has no \"image\""},
        {"/layers/1/image", 3, "layer 'far': \"image\" is not a name"},
        {"/layers/1/place", nullptr, "layer 'far' has no \"place\""},
        {"/layers/1/place", {0, 0, 1080}, "layer 'far': \"place\" is not a list of 4 numbers"},
        {"/layers/1/place", {0, 0, -1080, 1920}, "layer 'far': \"place\" has a negative size"},
        {"/layers/1/place", {0, 1e300, 1080, 1920}, "layer 'far': \"place\" holds a number out of bounds"},
        {"/layers/1/order", 0.5, "layer 'far': \"order\" is not a whole number"},
        {"/layers/1/order", "0", "layer 'far': \"order\" is not a whole number"},
        {"/layers/1/material", "sky", "layer 'far' names the material 'sky' the template does not have"},
        {"/layers/1/color", "#FFF", "layer 'far': \"color\" is not a colour"},
        {"/layers/2/uvRepeat", {0, 1}, "layer 'clouds': \"uvRepeat\" holds a number out of bounds"},
        {"/layers/2/uvRepeat", {2}, "layer 'clouds': \"uvRepeat\" is not a list of 2 numbers"},
        {"/components", nlohmann::json::object(), "\"components\" is not a list"},
        {"/components/1", 5, "component 1 is not an object"},
        {"/components/1", {{"layer", "near"}}, "component 1 has no \"type\""},
        {"/components/0/layer", "sky", "component 0 ('Probe') names the layer 'sky' the template does not have"},
        {"/components/0/settings", {1, 2}, "component 0 ('Probe'): \"settings\" is not an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.said);
        // A new copy for each row, so the changes do not pile up and the expected message has a
        // single cause.
        nlohmann::json document = Meadow();
        const nlohmann::json::json_pointer at(row.path);
        // Removal goes through the parent, as erase needs the container and a key: for
        // "/layers/1/name" it erases "name" from /layers/1. The key is a string, so a null row
        // must point at an object's member, not at a list element.
        if (std::string(row.path).empty())
            document = row.value;
        else if (row.value.is_null())
            document[at.parent_pointer()].erase(at.back());
        else
            document[at] = row.value;
        // The bundle is shared by all rows and must be cleared, while the log capture is made anew
        // for each.
        bundle.asked.clear();
        LogCapture log;

        EXPECT_TRUE(JsonTemplate::Read("meadow_bg", document, bundle).IsEmpty());
        // The failure text checks for an empty log first, because back() must not be called on an
        // empty list.
        EXPECT_TRUE(log.Contains(fmt::format("the template 'meadow_bg' cannot be read: {}", row.said)))
            << (log.Lines().empty() ? "nothing logged" : log.Lines().back().text);
        EXPECT_TRUE(bundle.asked.empty()) << "a bad document never reaches the bundle";
    }
}

// The erased picture belongs to the last layer by order, so finding the other two images must not
// be enough for a template.
TEST_F(JsonTemplateTest, AnImageTheBundleLacksGivesAnEmptyTemplateNamingIt) {
    bundle.textures.erase("meadow_near");
    LogCapture log;

    EXPECT_TRUE(JsonTemplate::Read("meadow_bg", Meadow(), bundle).IsEmpty());
    EXPECT_TRUE(log.Contains("layer 'near' shows the image 'meadow_near' that the bundle 'listed' does not hold"));
}

} // namespace
} // namespace engine
