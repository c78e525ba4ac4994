/*
 * Builds a small playable game for the menu tests: it writes a catalogue with levels to a
 * temporary folder, loads it into a controller, and puts the main, chapter, level and game screens
 * under one manager. The constructor prepares fonts, theme, localization and listeners, then a
 * test calls Build once before using the screen accessors, which depend on the manager made there.
 * Toasts, titles and analytics are collected as the game raises them, for the tests to read. The
 * destructor puts the static game state back and deletes the folder.
 */
#include "tests/game/menus/MenuListsFixture.h"
#include <algorithm>
#include <atomic>
#include <fstream>
#include <unistd.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/ChapterListLayout.h"
#include "game/menus/LevelListLayout.h"
#include "game/menus/LevelPreviewData.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

std::filesystem::path ShippedData() {
    return std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data";
}

// The process id and the counter together give each fixture its own folder, both across processes
// and for several tests within one.
std::filesystem::path MakeFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / fmt::format("glyphstead-menus-{}-{}", ::getpid(), counter++);
    std::filesystem::create_directories(made);
    return made;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // An output stream does not create missing folders and would fail without a word, so they are
    // made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The only word of the level is its full set of letters. The extra braces around the word make an
// array holding one object.
std::string Level(const std::string& id, const std::string& letters) {
    return nlohmann::json{{"id", id}, {"type", 1}, {"letters", letters}, {"rowCount", 0}, {"colCount", 0},
                          {"words", {{{"word", letters}, {"awardCoins", false}}}}}
        .dump();
}

} // namespace

// The shipped fonts, theme and tables are used, so texts and measurements are the game's own; only
// the levels are made up.
MenuListsFixture::MenuListsFixture()
    : folder(MakeFolder()), fonts(std::make_shared<engine::FontLibrary>(ShippedData() / "fonts")),
      tables(LocalizationCollection::Load(ShippedData() / "localization")) {
    engine::Text::UseFonts(fonts);
    if (auto theme = engine::Theme::Load(ShippedData() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
    // Tests compare English texts, so the language is set outright instead of being left to
    // whatever the machine prefers.
    tables->ChangeLanguage(LanguageType::English);
    Preferences::SetIsTutorialCompleted(true);
    GameConstants::IsInternetConnected = true;
    GameEvents::OnShowToast.Add(this, &MenuListsFixture::OnToast);
    GameEvents::OnPageTitleChanged.Add(this, &MenuListsFixture::OnTitle);
    GameEvents::OnBackgroundSwitch.Add(this, &MenuListsFixture::OnBackground);
    GameEvents::OnLogAnalyticsEventOnly.Add(this, &MenuListsFixture::OnPlainEvent);
}

// Events and constants are static and outlive the fixture. Left alone, the listeners would point
// at a destroyed object, and a chosen chapter would leak into the next test, where "no chapter
// chosen" is a case of its own.
MenuListsFixture::~MenuListsFixture() {
    GameEvents::Clear();
    GameEvents::OnLanguageChanged.Clear();
    GameConstants::IsInternetConnected = false;
    GameConstants::selectedPack.reset();
    GameConstants::StartLevelFrom.clear();
    GameConstants::isReplayingFromLevelSelect = false;
    engine::Text::UseFonts(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void MenuListsFixture::WriteCatalogue(const std::vector<AuthoredChapter>& chapters) {
    // The tutorial is put in front and takes level 0, so authored chapters count from 1 and their
    // levels from 1 as well. Chapters of four and two levels get the numbers 1-4 and 5-6.
    std::vector<AuthoredChapter> all{{"Tutorial", "Обучение", {"now"}}};
    all.insert(all.end(), chapters.begin(), chapters.end());
    nlohmann::json catalogue = {{"chapters", nlohmann::json::array()},
                                {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
                                {"languages", nlohmann::json::array()}};
    nlohmann::json files = nlohmann::json::array();
    int number = 0;
    for (std::size_t chapter = 0; chapter < all.size(); ++chapter) {
        catalogue["chapters"].push_back(
            {{"packName", all[chapter].english}, {"names", {{"en", all[chapter].english}, {"ru", all[chapter].russian}}}});
        nlohmann::json levels = nlohmann::json::array();
        for (const std::string& letters : all[chapter].levels) {
            const std::string file = fmt::format("chapter_{:02}/level_{:04}.json", chapter, number);
            // The file name was built with the number before it is raised here, so file and id
            // agree. The count runs on across chapters and does not start over in each.
            Write(folder / "en" / file, Level(fmt::format("en_{:04}", number++), letters));
            levels.push_back(file);
        }
        files.push_back(levels);
    }
    Write(folder / "en/levels.json", nlohmann::json{{"chapters", files}}.dump());
    Write(folder / "en/challenge/challenge_000.json", Level("en_c000", "now"));
    Write(folder / "en/challenges.json", nlohmann::json{{"chapters", {{"challenge/challenge_000.json"}}}}.dump());
    Write(folder / "en.txt", "now\n");
    catalogue["languages"].push_back(
        {{"language", "en"}, {"levels", "en/levels.json"}, {"challenges", "en/challenges.json"}, {"dictionary", "en.txt"}});
    Write(folder / "catalogue.json", catalogue.dump());
}

// To be called before the screens are used. Templates are registered before the manager is made,
// and the controller gets its progress before the active chapter is worked out from it. The frame
// after showing the main screen lets the start settle.
void MenuListsFixture::Build(const std::vector<AuthoredChapter>& chapters, int lastCompleted) {
    WriteCatalogue(chapters);
    ScreenManager::RegisterTemplate("main", Page("main", Fade(0.1f), Fade(0.1f)));
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::chapterScreenID), ChapterListLayout::Page());
    ScreenManager::RegisterTemplate(
        std::string(ScreenIDs::levelScreenID),
        LevelListLayout::Page(LevelPreviewData::Load(ShippedData() / "config/level_preview.json").value()));
    ScreenManager::RegisterTemplate("game", Page("game", Fade(0.1f), Fade(0.1f)));
    screens = &MakeScreenManager();
    controller = &engine::GameObject::Create("GameController")
                      .AddComponent<GameController>(*LevelCatalogue::Load(folder / "catalogue.json"));
    controller->SetLastCompletedLevelNumber(lastCompleted);
    controller->UpdateActivePackIndex();
    screens->Show("main");
    app.RunFrames(1);
}

// The cast is unchecked and holds because Build registers the chapter page under this id.
UIPackScreen& MenuListsFixture::Chapters() const {
    return *static_cast<UIPackScreen*>(screens->FindScreen(ScreenIDs::chapterScreenID));
}

UILevelsScreen& MenuListsFixture::Levels() const {
    return *static_cast<UILevelsScreen*>(screens->FindScreen(ScreenIDs::levelScreenID));
}

std::vector<PackItemUI*> MenuListsFixture::ListedChapters() const {
    const std::vector<PackItemUI*>& list = Chapters().PacksList();
    // Leaves out the first entry of the list. The check for an empty list matters, since stepping
    // past the start of one would be undefined.
    return {list.begin() + (list.empty() ? 0 : 1), list.end()};
}

PackItemUI& MenuListsFixture::ChapterItem(const std::string& packName) const {
    engine::GameObject* found = Chapters().gameObject().FindDescendant("PackItem_" + packName);
    if (found == nullptr) {
        throw std::out_of_range("no chapter item " + packName);
    }
    return *found->GetComponent<PackItemUI>();
}

// Calls the button's handler directly, without input or hit testing, so it works on items that are
// scrolled out of view. The item must carry a Button. The frame afterwards lets the effects of the
// click happen.
void MenuListsFixture::Tap(engine::GameObject& item) {
    // A finger comes a frame after the item is made at the soonest.
    app.RunFrames(1);
    item.GetComponent<engine::Button>()->onClick.Invoke();
    app.RunFrames(1);
}

// Events arrive in two separate records, and a match in either is enough. The line must be equal
// as a whole, parameters included.
bool MenuListsFixture::Logged(const std::string& line) const {
    return std::find(hub.events.begin(), hub.events.end(), line) != hub.events.end() ||
           std::find(plainEvents.begin(), plainEvents.end(), line) != plainEvents.end();
}

} // namespace PTQ
