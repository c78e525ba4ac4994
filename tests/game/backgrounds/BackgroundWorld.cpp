/*
 * Builds a small game world for background tests: a level catalogue written as JSON into a
 * temporary folder and loaded back, chapter art registered as templates, and a game controller
 * that receives the catalogue. The constructor's order matters, because the built-in chapters must
 * have their prefab names before the catalogue is moved into the controller. Tests then move the
 * player with PlayUpTo, change remote values with UseRemote and create the handler with
 * MakeHandler, which Depth relies on. FarTint and NearColor look up the same "far" and "near"
 * names that the templates are built with. The destructor resets the static state that would
 * otherwise outlive the world.
 */
#include "tests/game/backgrounds/BackgroundWorld.h"
#include <fstream>
#include <fmt/format.h>
#include "engine/anim/TweenRunner.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "game/backgrounds/DynamicBackgroundController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/Preferences.h"
#include "game/core/SystemTimeHandler.h"
#include "game/gameplay/GameController.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "tests/TestDataDir.h"

namespace PTQ {

namespace {

// An ofstream does not create directories, so the parents come first. The stream is a temporary,
// so the text is flushed and the file closed by the end of the statement, ready to be read back.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// One level in each chapter, in English: level n lies in chapter n.
LevelCatalogue WriteCatalogue(const std::filesystem::path& root) {
    nlohmann::json chapters = nlohmann::json::array();
    nlohmann::json levels = {{"chapters", nlohmann::json::array()}};
    // The position in this list is the chapter number and also names the folder and the id: "Quiet
    // Brook" is chapter 2, stored in chapter_2/level.json with the id en_2.
    const char* names[] = {"Tutorial", "Morning Meadow", "Quiet Brook", "Pine Hollow", "Far Shore"};
    for (int chapter = 0; chapter < 5; ++chapter) {
        const std::string name = names[chapter];
        chapters.push_back({{"packName", name}, {"names", {{"en", name}}},
                            {"assetBundleName", name == "Far Shore" ? "farshore_pack" : ""}});
        // Level paths are relative to the "en" folder that holds levels.json, while the paths in
        // catalogue.json start at the root.
        const std::string file = fmt::format("chapter_{}/level.json", chapter);
        Write(root / "en" / file, nlohmann::json{{"id", fmt::format("en_{}", chapter)}, {"type", 1}, {"letters", "down"},
                                                 {"rowCount", 0}, {"colCount", 0},
                                                 {"words", {{{"word", "down"}, {"awardCoins", false}}}}}
                                      .dump());
        // Each chapter's entry is a list of level files, here with a single one.
        levels["chapters"].push_back({file});
    }
    Write(root / "en/levels.json", levels.dump());
    Write(root / "en/challenge.json", nlohmann::json{{"id", "en_c"}, {"type", 1}, {"letters", "down"}, {"rowCount", 0},
                                                     {"colCount", 0}, {"words", {{{"word", "down"}, {"awardCoins", false}}}}}
                                          .dump());
    Write(root / "en/challenges.json", nlohmann::json{{"chapters", {{"challenge.json"}}}}.dump());
    Write(root / "en.txt", "down\n");
    const nlohmann::json catalogue = {
        {"chapters", chapters},
        {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
        {"languages",
         {{{"language", "en"}, {"levels", "en/levels.json"}, {"challenges", "en/challenges.json"}, {"dictionary", "en.txt"}}}}};
    // Written last, so that everything the catalogue names is already on disk when Load runs.
    Write(root / "catalogue.json", catalogue.dump());
    return *LevelCatalogue::Load(root / "catalogue.json");
}

} // namespace

BackgroundWorld::BackgroundWorld() {
    engine::TweenRunner::Install(app);
    // A fixed local time lets code that reads this clock see the same noon on every run, whatever
    // the machine's own time.
    engine::CalendarClock::SetLocal({2026, 6, 15, 12, 0, 0});
    GameConstants::IsInternetConnected = false;
    // The tutorial is left out because it has no template of its own; it borrows
    // "morningmeadow_bg" below.
    for (const char* chapter : {"Morning Meadow", "Quiet Brook", "Pine Hollow", "Far Shore"}) {
        engine::AssetLibrary::AddTemplate(Background(BackgroundName(chapter)));
    }
    LevelCatalogue catalogue = WriteCatalogue(folder.Path());
    // The packs are changed by reference, in the local catalogue, before it is handed over. "Quiet
    // Brook" gets "quietbrook_bg", the name its template was registered under; a chapter from a
    // pack keeps what it was loaded with.
    for (PackInfo& pack : catalogue.packInfos) {
        // The tutorial shows the first chapter's art, as the built-in art gives it.
        if (!pack.IsAssetBundle()) {
            pack.bgPrefab = BackgroundName(pack.packName == "Tutorial" ? "Morning Meadow" : pack.packName);
        }
    }
    // The catalogue is moved from here, so changes to the packs have to be made above this line.
    controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(std::move(catalogue));
}

// The body runs before the members are destroyed, so app is still alive when the tween service
// installed by the constructor is taken out of it.
BackgroundWorld::~BackgroundWorld() {
    engine::AssetLibrary::Clear();
    SystemTimeHandler::SetTimeArray(TimeArrayData{});
    GameConstants::IsInternetConnected = false;
    app.RemoveService(engine::TweenRunner::Instance());
}

// Drops the spaces, lowers the letters and adds a suffix: "Morning Meadow" becomes
// "morningmeadow_bg". Templates and prefab names both go through here, so they cannot drift apart.
std::string BackgroundWorld::BackgroundName(const std::string& chapter) {
    std::string name;
    for (const char c : chapter) {
        if (c != ' ') {
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // detour through unsigned char.
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name + "_bg";
}

engine::Template BackgroundWorld::Background(const std::string& name) {
    return engine::Template(name, [](engine::GameObject& root) {
        const engine::UIBuilder background(root);
        background.Stretch();
        // Made inside the builder, so each run gets its own material and a tint on one background
        // does not show on another. The image and TemplateMaterials share the pointer, so FarTint
        // reads the tint the hills are drawn with.
        auto far = std::make_shared<engine::Material>("far");
        root.AddComponent<engine::TemplateMaterials>().Add(far);
        // Hills over the lower half and a near strip, so the sky shows above them.
        background.Child("far").Anchor({0.0f, 0.0f}, {1.0f, 0.5f}).Pivot({0.5f, 0.0f}).AddImage(engine::Color::White())
            .SetMaterial(far);
        background.Child("near").Anchor({0.0f, 0.0f}, {1.0f, 0.2f}).Pivot({0.5f, 0.0f}).AddImage(engine::Color::White());
        // The names "missing" and "nowhere" match nothing built above, so each background also
        // exercises settings that point at absent parts. The two gradients differ so that a test
        // can tell the material's tint from the layer's colour.
        const nlohmann::json settings = {
            {"bgElements",
             {{{"colorName", "tint"},
               {"materials", {"far", "missing"}},
               {"gradient", {{"keys", {{{"t", 0.0}, {"color", "#000000"}}, {{"t", 1.0}, {"color", "#FFFFFF"}}}}}}}}},
            {"bgLayers", {"near", "nowhere"}},
            {"bgLayerColorData",
             {{"gradient", {{"keys", {{{"t", 0.0}, {"color", "#FF0000"}}, {{"t", 1.0}, {"color", "#0000FF"}}}}}}}}};
        // Comes after the children and the material exist, since the settings refer to them by
        // name.
        DynamicBackgroundController::AddFromSettings(root, settings);
    });
}

void BackgroundWorld::UseRemote(const nlohmann::json& values) {
    if (RemoteConfigInitialize* current = RemoteConfigInitialize::Instance()) {
        // The frame after the Destroy lets the old component go before a new one is created in its
        // place.
        engine::GameObject::Destroy(current->gameObject());
        app.RunFrames(1);
    }
    std::ifstream shipped(DataDir() / "config/remote_defaults.json");
    nlohmann::json defaults = nlohmann::json::parse(shipped);
    // The update is shallow: a key in values replaces the shipped value whole, nested objects
    // included, and keys not mentioned keep their shipped values.
    defaults.update(values);
    const std::filesystem::path file = folder / "remote_defaults.json";
    // The merged table goes into the temporary folder, so the shipped file stays as it is.
    std::ofstream(file) << defaults.dump();
    engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(file);
    // Without a handler from MakeHandler the event is not raised; a handler made later finds the
    // new table already in place.
    if (handler != nullptr) {
        GameEvents::RemoteDataFetched();
    }
}

// The handler pointer follows the latest call: a second call creates another object and Depth then
// reads that one.
BackgroundHandler& BackgroundWorld::MakeHandler(BackgroundHandler::Variant variant) {
    engine::GameObject& made = BackgroundHandler::MakeTemplate(BackgroundLooks::Load(DataDir() / "config/backgrounds.json"),
                                                               controller, std::move(variant))
                                   .Instantiate(nullptr);
    handler = made.GetComponent<BackgroundHandler>();
    return *handler;
}

// Expects an object built by Background, which carries both the component and the "far" entry
// looked up here.
engine::Color BackgroundWorld::FarTint(const engine::GameObject& background) {
    return background.GetComponent<engine::TemplateMaterials>()->Find("far")->Tint();
}

// The near strip is built without a material, so its colour is read from the image itself.
engine::Color BackgroundWorld::NearColor(const engine::GameObject& background) {
    return background.FindDescendant("near")->GetComponent<engine::Image>()->GetColor();
}

// With one level in each chapter, level and chapter numbers coincide: chapter 2 means level 1 was
// the last completed, and chapter 0 gives -1 with the tutorial still open. The pack index is
// updated last, once both values are set.
void BackgroundWorld::PlayUpTo(int chapter) {
    Preferences::SetIsTutorialCompleted(chapter > 0);
    controller->SetLastCompletedLevelNumber(chapter - 1);
    controller->UpdateActivePackIndex();
}

// The position is in design units, so it is divided by the units in one world unit. MakeHandler
// must have been called first.
float BackgroundWorld::Depth() const {
    return handler->transform().AnchoredPosition().y / engine::ScreenSpace::designUnitsPerWorldUnit;
}

} // namespace PTQ
