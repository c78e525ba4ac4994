/*
 * Runs the language handler on the authored tables and follows a language choice from its source
 * to what is shown. A handler picks the language as it is created, from the stored choice or else
 * the device, and passes it to the collection, the preferences and the hub events. Text, font and
 * image components then follow those changes. Events, preferences and the device override are
 * reached through static functions, so the fixture resets them and the inputs must be in place
 * before MakeHandler is called.
 */
#include "game/localization/LocalizationHandler.h"
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizedFontAsset.h"
#include "game/localization/LocalizedImageScript.h"
#include "game/localization/LocalizedTextScript.h"
#include "tests/game/core/TempSettingsStore.h"

namespace Tormelin::Localization {
namespace {

using PTQ::GameEvents;
using PTQ::Preferences;

// Hears the hub's language and analytics events.
struct HubListener {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnLanguage(LanguageType language) { languages.push_back(language); }
    // Joins the event name and its language parameter into one string, such as
    // "auto_selected_language=Russian", so one comparison covers both. Without the parameter,
    // nothing follows the equals sign.
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        const std::string* value = parameters.Find("language_name");
        analytics.push_back(name + "=" + (value != nullptr ? *value : std::string()));
    }

    engine::Lifetime life;
    std::vector<LanguageType> languages;
    std::vector<std::string> analytics;
};

// Listens to the collection's own event, which is separate from the hub event that HubListener
// hears.
struct Counter {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnChanged() { ++count; }
    engine::Lifetime life;
    int count = 0;
};

class LocalizationHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded anew for each test, because the collection itself remembers the language in
        // force.
        collection = LocalizationCollection::Load(std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "localization");
        ASSERT_NE(collection, nullptr);
        GameEvents::OnLanguageChanged.Add(&listener, &HubListener::OnLanguage);
        GameEvents::OnLogAnalyticsDictEvent.Add(&listener, &HubListener::OnAnalytics);
    }
    // These are static and outlive the fixture. Clearing them here drops the subscriptions before
    // the listener member is destroyed, and returns the device to its own language for the next
    // test.
    void TearDown() override {
        GameEvents::OnLanguageChanged.Clear();
        GameEvents::OnLogAnalyticsDictEvent.Clear();
        engine::Device::Reset();
    }

    // Every call creates another game object with its own handler on the same collection, so
    // calling it twice in a test sets up two competing handlers.
    LocalizationHandler& MakeHandler() {
        return engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(collection);
    }

    engine::TestApp app;
    TempSettingsStore store;
    std::shared_ptr<LocalizationCollection> collection;
    HubListener listener;
};

TEST_F(LocalizationHandlerTest, TheFirstStartTakesTheSystemLanguageAndALaterOneTheStoredChoice) {
    struct Case {
        std::string systemLanguage;
        std::optional<LanguageType> storedChoice;
        LanguageType expected;
        std::vector<std::string> analytics;
    };
    // The device language counts only while nothing is stored: "pt" alone gives Portuguese, but
    // "pt" with a stored Russian gives Russian. "de" has no table and falls back to English. Only
    // an automatic pick is reported to analytics, so the last row expects no entry.
    const std::vector<Case> cases = {
        {"pt", std::nullopt, LanguageType::Portuguese, {"auto_selected_language=Portuguese"}},
        {"ru", std::nullopt, LanguageType::Russian, {"auto_selected_language=Russian"}},
        {"de", std::nullopt, LanguageType::English, {"auto_selected_language=English"}},
        {"pt", LanguageType::Russian, LanguageType::Russian, {}},
    };
    for (const Case& entry : cases) {
        // The store and the listener are shared by all rows, so what the row before left must go.
        // A leftover choice would otherwise override the device language.
        store.Store().DeleteAll();
        listener.languages.clear();
        listener.analytics.clear();
        if (entry.storedChoice) {
            Preferences::SetHasLanguageSelected(true);
            Preferences::SetGameLanguage(*entry.storedChoice);
        }
        engine::Device::SetLanguageOverride(entry.systemLanguage);
        engine::LogCapture log;

        LocalizationHandler& handler = MakeHandler();

        EXPECT_EQ(LocalizationHandler::GetLanguageType(), entry.expected) << entry.systemLanguage;
        EXPECT_EQ(store.Store().GetString(Preferences::GAME_LANGUAGE), LocalizationCollection::LanguageName(entry.expected));
        EXPECT_TRUE(Preferences::HasLanguageSelected());
        // One entry means the start raises the language event exactly once, even when the outcome
        // is English.
        EXPECT_EQ(listener.languages, std::vector<LanguageType>{entry.expected});
        EXPECT_EQ(listener.analytics, entry.analytics);
        EXPECT_TRUE(log.Contains("hasLanguageSelected:" + std::string(entry.storedChoice ? "True" : "False") +
                                 " language:" + entry.systemLanguage));
        // The handler has to be gone before the next row, or the next one would count as a second
        // handler and remove itself. The frame gives the destruction time to happen.
        engine::GameObject::Destroy(handler.gameObject());
        app.RunFrames(1);
    }
}

TEST_F(LocalizationHandlerTest, OneChangeOfLanguageRaisesEachEventOnceAndIsStored) {
    MakeHandler();
    Counter collectionListener;
    collection->OnLanguageChanged.Add(&collectionListener, &Counter::OnChanged);
    // Creating the handler already raised a language event; it is cleared so that only the
    // explicit change is counted.
    listener.languages.clear();

    LocalizationHandler::ChangeLanguage(LanguageType::Russian);

    EXPECT_EQ(collectionListener.count, 1);
    EXPECT_EQ(listener.languages, std::vector<LanguageType>{LanguageType::Russian});
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::Russian);
    EXPECT_EQ(LocalizationHandler::GetLocalizedString("quit_popup_yes"), "Выйти");
    // Naming a language reads its table directly, although Russian is in force by now.
    EXPECT_EQ(LocalizationHandler::GetTranslationForLanguage("quit_popup_yes", LanguageType::Portuguese), "Sair");
    EXPECT_EQ(LocalizationHandler::GetChapterName(0), "Обучение");
}

TEST_F(LocalizationHandlerTest, AMissingIdShowsTheIdItself) {
    MakeHandler();
    engine::LogCapture log;
    EXPECT_EQ(LocalizationHandler::GetLocalizedString("no_such_text"), "no_such_text");
    EXPECT_EQ(LocalizationHandler::GetHTPLocalizedString("no_such_page"), "no_such_page");
    EXPECT_TRUE(log.Contains("no_such_text is not initialized in the localization"));
}

TEST_F(LocalizationHandlerTest, ASecondHandlerRemovesItselfAndStillAppliesTheSavedLanguage) {
    LocalizationHandler& first = MakeHandler();
    // Written straight to the preferences, so the first handler does not hear of it. It takes
    // effect only when the second handler starts.
    Preferences::SetGameLanguage(LanguageType::Portuguese);
    listener.languages.clear();

    // A token is kept instead of a reference, because it can still be asked whether the handler
    // lives after the handler is destroyed.
    const engine::LifetimeToken second = MakeHandler().Token();
    app.RunFrames(1);

    EXPECT_EQ(LocalizationHandler::Instance(), &first);
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::Portuguese);
    EXPECT_EQ(listener.languages, std::vector<LanguageType>{LanguageType::Portuguese}) << "through the first handler";
}

TEST_F(LocalizationHandlerTest, LocalizedTextsAndFontsFollowTheLanguage) {
    MakeHandler();
    engine::GameObject& title = engine::GameObject::Create("Title");
    engine::Text& titleText = title.AddComponent<engine::Text>();
    LocalizedTextScript& localized = title.AddComponent<LocalizedTextScript>("quit_popup_title", FontType::Thin);
    engine::GameObject& counter = engine::GameObject::Create("Counter");
    engine::Text& counterText = counter.AddComponent<engine::Text>();
    counterText.SetText("12");
    // This component sets only the font and look. The counter's "12" has no translation id and
    // must stay as it is through a language change.
    counter.AddComponent<LocalizedFontAsset>(FontType::Bold, FontMaterialType::DropShadow);
    engine::GameObject& missing = engine::GameObject::Create("Missing");
    engine::Text& missingText = missing.AddComponent<engine::Text>();
    missing.AddComponent<LocalizedTextScript>("no_such_text");

    // No frame has run since the components were added, so they apply the language as soon as they
    // are attached.
    EXPECT_EQ(titleText.GetText(), "Leaving already?");
    EXPECT_EQ(titleText.Style().weight, engine::FontWeight::Light);
    EXPECT_FALSE(titleText.Style().shadow);
    EXPECT_EQ(counterText.Style().weight, engine::FontWeight::Bold);
    EXPECT_TRUE(counterText.Style().shadow);
    EXPECT_EQ(missingText.GetText(), "no_such_text");

    LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    EXPECT_EQ(titleText.GetText(), "Уже уходите?");
    EXPECT_EQ(localized.WordData().translatedWord, "Уже уходите?");
    EXPECT_EQ(counterText.GetText(), "12");

    // The preview replaces the shown text for one language, while the stored choice stays Russian.
    localized.UpdatePreviewText(LanguageType::Portuguese);
    EXPECT_EQ(titleText.GetText(), "Já vai embora?");
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::Russian) << "a preview changes nothing stored";
}

TEST_F(LocalizationHandlerTest, ALocalizedImageShowsThePictureOfTheLanguage) {
    MakeHandler();
    engine::GameObject& flag = engine::GameObject::Create("Flag");
    engine::Image& image = flag.AddComponent<engine::Image>();
    // Each language has a different sprite number, so the number alone shows which entry was
    // picked.
    flag.AddComponent<LocalizedImageScript>(std::vector<LocalizedImageScript::LocalizedSprite>{
        {LanguageType::English, 11}, {LanguageType::Russian, 12}, {LanguageType::Portuguese, 13}});

    EXPECT_EQ(image.Sprite(), 11u);
    LocalizationHandler::ChangeLanguage(LanguageType::Portuguese);
    EXPECT_EQ(image.Sprite(), 13u);
}

} // namespace
} // namespace Tormelin::Localization
