/*
 * Drives the language picker and its loading popup through the real popup manager: a test opens a
 * popup, injects taps at screen positions, runs frames, and then reads rows, labels, recorded
 * events and stored preferences. Pointing at a row touches the picker alone, while confirming a
 * different language changes the game language, stores it and hands over to the loading popup. The
 * constructor of the main fixture sets up theme, localization and templates before it makes the
 * manager, and clears its records last so that tests start from silence. The remaining tests check
 * how the language list is read, from small files written on the spot and from the shipped one.
 */
#include "game/menus/LanguageSelectPopup.h"
#include <algorithm>
#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/LanguageButtonUI.h"
#include "game/menus/UILanguageLoadingPopup.h"
#include "game/ui/PopupIDs.h"
#include "tests/TestDataDir.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

// Keeps each announcement in the order it came, repeats included, so a language announced twice
// gives two entries and fails a comparison with a one-entry list.
struct LanguageChanges {
    engine::Lifetime life;
    std::vector<LanguageType> heard;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnLanguageChanged(LanguageType language) { heard.push_back(language); }
};

// The popup manager with the picker and the loading popup, over the shipped tables, theme and
// language list, in a game that runs in English.
struct LanguagePickerTest : ManagersFixture {
    LanguageChanges changes;
    // Null until the constructor's last steps; the helpers below dereference it without a check.
    PopupManager* popups = nullptr;

    // The device language is set before the handler is created, and both templates are registered
    // before the manager is made. Keep that order when adding a popup here.
    LanguagePickerTest() {
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        engine::Device::SetLanguageOverride("en");
        engine::GameObject::Create("Localization")
            .AddComponent<LocalizationHandler>(LocalizationCollection::Load(DataDir() / "localization"));
        GameEvents::OnLanguageChanged.Add(&changes, &LanguageChanges::OnLanguageChanged);
        PopupManager::RegisterTemplate(
            std::string(PopupIDs::languageSelectPopup),
            LanguageSelectPopup::MakeTemplate(LanguageUIData::LoadList(DataDir() / "config/languages.json")));
        PopupManager::RegisterTemplate(std::string(PopupIDs::languageLoadingPopup),
                                       UILanguageLoadingPopup::MakeTemplate());
        popups = &MakePopupManager();
        // The listener is attached while setup is still going on, so whatever setup announced or
        // logged is dropped here. Without this, the tests that expect an empty record could fail
        // on setup noise.
        changes.heard.clear();
        hub.events.clear();
    }
    // The override is static state, so it is undone here rather than left for the next test in the
    // same process.
    ~LanguagePickerTest() override { engine::Device::Reset(); }

    // The cast is unchecked, so T must be the type whose template was registered under this id. An
    // unknown id throws, which the test framework reports as a failure of the one test instead of
    // a crash on a null pointer.
    template <typename T>
    T& PopupOf(std::string_view id) const {
        for (const PopupManager::PopupInfo& info : popups->popupInfos) {
            if (info.popupId == id) {
                return *static_cast<T*>(info.popup);
            }
        }
        throw std::runtime_error("no popup " + std::string(id));
    }
    LanguageSelectPopup& Picker() const { return PopupOf<LanguageSelectPopup>(PopupIDs::languageSelectPopup); }
    UILanguageLoadingPopup& Loading() const { return PopupOf<UILanguageLoadingPopup>(PopupIDs::languageLoadingPopup); }

    // The extra second lets the opening run its course, so taps and label checks that follow meet
    // a popup at rest.
    void OpenPicker() {
        popups->Show(PopupIDs::languageSelectPopup);
        Run(1.0);
    }
    // Goes through the input system instead of calling a handler: the middle of the rectangle is
    // taken from local to design to screen coordinates and tapped there. The object must therefore
    // be on screen and reachable at its centre. One frame is run so that the tap is handled before
    // the caller looks at the result.
    void TapOn(const engine::GameObject& object) {
        const engine::RectTransform& rect = object.transform();
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
    }
    // Looks the row up by language and not by position, so the tests that use it do not depend on
    // the order of the list.
    LanguageButtonUI& Row(LanguageType language) const {
        for (LanguageButtonUI* row : Picker().languageButtons) {
            if (row->languageData.languageType == language) {
                return *row;
            }
        }
        throw std::runtime_error("no row for the language");
    }
    // A row counts only if its own state and its visible icon agree. The result is a list so that
    // no highlight, or two at once, fails the comparison just as the wrong language does.
    std::vector<LanguageType> Highlighted() const {
        std::vector<LanguageType> shown;
        for (const LanguageButtonUI* row : Picker().languageButtons) {
            if (row->IsSelected() && row->selectedIcon->ActiveSelf()) {
                shown.push_back(row->languageData.languageType);
            }
        }
        return shown;
    }
    // Gives a marker instead of failing when something is absent, so the comparison in the test
    // prints which object or text was missing. The text is searched for below the named object
    // too, which lets a button be asked for its caption.
    std::string Shown(std::string_view name) const {
        const engine::GameObject* object = Picker().gameObject().FindDescendant(std::string(name));
        if (object == nullptr) {
            return "<missing " + std::string(name) + ">";
        }
        const engine::Text* text = object->GetComponentInChildren<engine::Text>();
        return text != nullptr ? std::string(text->GetText()) : "<no text>";
    }
    // Returns whole lines, parameters included, so a test can check both how many events there
    // were and what they carried.
    std::vector<std::string> Events(std::string_view prefix) const {
        std::vector<std::string> found;
        std::copy_if(hub.events.begin(), hub.events.end(), std::back_inserter(found),
                     [prefix](const std::string& line) { return line.starts_with(prefix); });
        return found;
    }
};

TEST_F(LanguagePickerTest, OpeningHighlightsTheLanguageInForceAndPointingOnlyPreviews) {
    OpenPicker();
    EXPECT_EQ(Highlighted(), std::vector<LanguageType>{LanguageType::English});
    EXPECT_EQ(Shown("Title"), "Language");
    EXPECT_EQ(Shown("btn_confirm"), "Confirm");

    TapOn(Row(LanguageType::Russian).gameObject());
    EXPECT_EQ(Highlighted(), std::vector<LanguageType>{LanguageType::Russian});
    EXPECT_EQ(Shown("Title"), "Язык");
    EXPECT_EQ(Shown("btn_confirm"), "Подтвердить");
    // The button background has to tell the chosen row from the others as well, not just the icon
    // that Highlighted looks at.
    EXPECT_NE(Row(LanguageType::Russian).btnImage->GetGradient(), Row(LanguageType::English).btnImage->GetGradient());

    TapOn(Row(LanguageType::Portuguese).gameObject());
    EXPECT_EQ(Highlighted(), std::vector<LanguageType>{LanguageType::Portuguese});
    EXPECT_EQ(Shown("Title"), "Idioma");

    // Two previews have been shown by now, yet the language in force, the stored choice, the
    // listeners and the analytics must all be as they were: nothing leaves the popup before it is
    // confirmed.
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::English);
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::English);
    EXPECT_TRUE(changes.heard.empty());
    EXPECT_TRUE(Events("language_select").empty());
}

TEST_F(LanguagePickerTest, ClosingAfterPointingKeepsTheLanguageAndTheNextOpenShowsItAgain) {
    OpenPicker();
    TapOn(Row(LanguageType::Russian).gameObject());
    TapOn(*Picker().gameObject().FindDescendant("Close"));
    Run(1.0);
    EXPECT_FALSE(Picker().IsShowing());
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::English);

    OpenPicker();
    EXPECT_EQ(Highlighted(), std::vector<LanguageType>{LanguageType::English});
    EXPECT_EQ(Shown("Title"), "Language") << "the preview does not outlive the popup";
}

// Taps Russian first and then returns to English, so the row being confirmed was really tapped.
// What counts is that the final choice equals the language in force, not whether the player
// touched the list.
TEST_F(LanguagePickerTest, ConfirmingTheLanguageInForceOnlyClosesThePicker) {
    OpenPicker();
    TapOn(Row(LanguageType::Russian).gameObject());
    TapOn(Row(LanguageType::English).gameObject());
    TapOn(*Picker().gameObject().FindDescendant("btn_confirm"));
    Run(1.0);
    EXPECT_FALSE(Picker().IsShowing());
    EXPECT_FALSE(Loading().IsShowing());
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_TRUE(changes.heard.empty());
    EXPECT_TRUE(Events("language_select").empty());
}

TEST_F(LanguagePickerTest, ConfirmingAnotherLanguageStoresItOnceAndShowsTheLoadingBarForASecond) {
    OpenPicker();
    TapOn(Row(LanguageType::Russian).gameObject());
    // Looked up once, before the first tap, so that both taps aim at the same object. The second
    // lands one frame later, after the choice has already been taken.
    const engine::GameObject& confirm = *Picker().gameObject().FindDescendant("btn_confirm");
    TapOn(confirm);
    TapOn(confirm);

    EXPECT_EQ(changes.heard, std::vector<LanguageType>{LanguageType::Russian}) << "a second tap changes nothing";
    EXPECT_EQ(Events("language_select"), std::vector<std::string>{"language_select language_name=Russian"});
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::Russian);
    // The settings are reopened before they are read, so the checks concern what was stored and
    // not merely what the running game remembers.
    settings.Reopen();
    EXPECT_TRUE(Preferences::HasLanguageSelected());
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::Russian);

    EXPECT_FALSE(Picker().IsShowing());
    EXPECT_TRUE(popups->IsPopupActive(PopupIDs::languageLoadingPopup));
    // The two runs bracket the one-second life of the bar: it still shows after 0.9 s and is gone
    // after 0.9 + 0.2 = 1.1 s.
    Run(0.9);
    EXPECT_TRUE(Loading().IsShowing());
    Run(0.2);
    EXPECT_FALSE(Loading().IsShowing());
    EXPECT_FLOAT_EQ(Loading().loadingSlider->FillAmount(), 1.0f);

    // Gives the loading popup time to finish closing before the picker is opened again.
    Run(1.0);
    OpenPicker();
    EXPECT_EQ(Highlighted(), std::vector<LanguageType>{LanguageType::Russian});
    EXPECT_EQ(Shown("Title"), "Язык");
}

// The picker is opened four times in one game. If an opening added rows without reusing or
// removing the old ones, the second pass would count 6 instead of 3. Both the children in the
// scene and the list of rows are counted, since either could grow alone.
TEST_F(LanguagePickerTest, TheListKeepsOneRowPerLanguageOverManyOpens) {
    for (int open = 0; open < 4; ++open) {
        OpenPicker();
        ASSERT_EQ(Picker().languageListParent->ChildCount(), 3u) << "open " << open;
        ASSERT_EQ(Picker().languageButtons.size(), 3u);
        TapOn(*Picker().gameObject().FindDescendant("Close"));
        Run(1.0);
    }
    // Each language is named in its own language, whatever the game runs in.
    const std::vector<std::string> expected = {"English", "Русский", "Português"};
    std::vector<std::string> labels;
    for (const LanguageButtonUI* row : Picker().languageButtons) {
        labels.emplace_back(row->txtLabel->GetText());
    }
    EXPECT_EQ(labels, expected);
}

TEST_F(LanguagePickerTest, TheLoadingBarFillsLinearlyFromAlmostEmptyInOneSecondInTheNewLanguage) {
    // The game still runs in English here, so the Portuguese text below can only come from the
    // language passed in the data.
    popups->Show(PopupIDs::languageLoadingPopup, UIData{std::vector<std::any>{LanguageType::Portuguese}});
    const engine::Image& bar = *Loading().loadingSlider;
    EXPECT_FLOAT_EQ(bar.FillAmount(), UILanguageLoadingPopup::kStartFill);
    EXPECT_EQ(Loading().loadingText->gameObject().GetComponent<engine::Text>()->GetText(), "Mudando o idioma...");
    Run(0.5);
    // Halfway in time must be halfway between the starting fill and full, not 0.5: a start of 0.1,
    // for instance, would give 0.1 + 0.9 / 2 = 0.55. The tolerance equals about 0.02 s of filling
    // and leaves room for the length of a frame.
    EXPECT_NEAR(bar.FillAmount(), UILanguageLoadingPopup::kStartFill + (1.0f - UILanguageLoadingPopup::kStartFill) / 2.0f,
                0.02f);
    EXPECT_TRUE(Loading().IsShowing());
    // Brings the total to 1.02 s, just past the end of the bar.
    Run(0.52);
    EXPECT_FALSE(Loading().IsShowing());
    // The popup stops counting as showing before its object is switched off, so the closing needs
    // time of its own.
    Run(1.0);
    EXPECT_FALSE(Loading().gameObject().ActiveSelf());

    // A second showing starts the bar over rather than from where the first left it.
    popups->Show(PopupIDs::languageLoadingPopup, UIData{std::vector<std::any>{LanguageType::English}});
    EXPECT_FLOAT_EQ(bar.FillAmount(), UILanguageLoadingPopup::kStartFill);
    EXPECT_EQ(Loading().loadingText->gameObject().GetComponent<engine::Text>()->GetText(), "Changing language...");
}

struct LanguageListTest : ::testing::Test {
    // The test's name is part of the path to keep tests of this fixture out of each other's files.
    // Asking for the current test works here because a fixture is constructed while its test is
    // running.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("languages-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    ~LanguageListTest() override { std::filesystem::remove(file); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before LoadList reads it. Each call overwrites the previous text, which lets one test load
    // several lists in turn.
    std::vector<LanguageUIData> Load(const std::string& text) {
        std::ofstream(file) << text;
        return LanguageUIData::LoadList(file);
    }
    static std::vector<LanguageType> Types(const std::vector<LanguageUIData>& list) {
        std::vector<LanguageType> types;
        for (const LanguageUIData& data : list) {
            types.push_back(data.languageType);
        }
        return types;
    }
};

// Two levels of tolerance are checked: a list that cannot be used as a whole is replaced by all
// three languages, while a usable list merely loses its bad entries.
TEST_F(LanguageListTest, ABadListFallsBackAndBadEntriesAreLeftOut) {
    const std::vector<LanguageType> all = {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese};
    struct Case {
        const char* what;
        std::string text;
        std::vector<LanguageType> expected;
    };
    // In the last case four entries become two: the unknown name goes, the second Russian goes
    // because the first one stands, and the order of the file is kept, with Russian ahead of
    // English.
    const std::vector<Case> cases = {
        {"not json", "{ languages", all},
        {"no list", R"({"languages": 3})", all},
        {"nothing offered", R"({"languages": []})", all},
        {"unknown and repeated", R"({"languages": [{"languageType": "Klingon"}, {"languageType": "Russian"},
                                    {"languageType": "Russian", "label": "again"}, {"languageType": "English"}]})",
         {LanguageType::Russian, LanguageType::English}},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(Types(Load(entry.text)), entry.expected) << entry.what;
    }
    // Four flag parts go in and one survives. The first has a colour and no rectangle, which is
    // allowed; the second has no colour, the third is zero wide, and the fourth names an unknown
    // shape.
    const std::vector<LanguageUIData> odd = Load(R"({"languages": [{"languageType": "Portuguese", "label": "Português",
        "fontAsset": {"weight": "Heavy"}, "flag": [{"color": "flagGreen"}, {"rect": [0, 0, 1, 1]},
        {"color": "flagRed", "rect": [0, 0, 0, 1]}, {"color": "flagGold", "shape": "star"}]}]})");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].fontAsset, Tormelin::Localization::FontAsset{}) << "an unknown weight keeps the default";
    ASSERT_EQ(odd[0].spFlag.size(), 1u) << "shapes without a colour, a size or a known form are left out";
    EXPECT_EQ(odd[0].spFlag[0].color, "flagGreen");
}

TEST(LanguageListData, TheShippedListOffersEveryLanguageOnceWithFlagsInThemeColours) {
    const std::vector<LanguageUIData> list = LanguageUIData::LoadList(DataDir() / "config/languages.json");
    std::vector<std::string> labels;
    for (const LanguageUIData& data : list) {
        labels.push_back(data.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"English", "Русский", "Português"}));
    // The theme is read as plain JSON so that each colour name is looked up in the file itself,
    // and a misspelt one is reported along with the language that uses it.
    const nlohmann::json theme = nlohmann::json::parse(std::ifstream(DataDir() / "config/theme.json"));
    for (const LanguageUIData& data : list) {
        EXPECT_GE(data.spFlag.size(), 3u) << data.label;
        for (const LanguageFlag::Part& part : data.spFlag) {
            EXPECT_TRUE(theme["palette"].contains(part.color)) << data.label << " names " << part.color;
        }
    }
}

} // namespace
} // namespace PTQ
