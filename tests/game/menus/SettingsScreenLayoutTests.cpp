/*
 * Builds the settings page with the shipped fonts and texts and measures its two legal links in
 * three languages. The fixture puts fonts and localization in place first, then registers the page
 * template and builds the screens from it. The test opens the page once, then switches language,
 * runs a frame and reads the laid-out text for each language.
 */
#include <memory>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/SettingsScreenLayout.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenIDs.h"
#include "tests/TestDataDir.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

struct SettingsScreenLayoutTest : HudSceneFixture {
    SettingsScreenLayoutTest() {
        engine::Text::UseFonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts"));
        engine::GameObject::Create("Localization")
            .AddComponent<LocalizationHandler>(LocalizationCollection::Load(DataDir() / "localization"));
        app.RunFrames(1);
        ScreenManager::RegisterTemplate(std::string(ScreenIDs::settingsScreenID), SettingsScreenLayout::Page());
        Build({std::string(ScreenIDs::settingsScreenID)});
    }
    // The fonts were set through a static call and would otherwise stay in use for later tests in
    // the same process.
    ~SettingsScreenLayoutTest() override { engine::Text::UseFonts(nullptr); }

    // The name must exist on the page and have a text at or below it: neither the found object nor
    // the list of texts is checked before use.
    engine::Text& LinkText(const char* name) const {
        engine::GameObject* link = screens->FindScreen(ScreenIDs::settingsScreenID)->gameObject().FindDescendant(name);
        return *link->GetComponentsInChildren<engine::Text>().front();
    }
};

// A long translation beside a short one must not shrink alone: the two links read as a pair.
TEST_F(SettingsScreenLayoutTest, TheLegalLinksReadAtOneSizeOnOneLineInEveryLanguage) {
    Open(ScreenIDs::settingsScreenID);
    for (const LanguageType language : {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese}) {
        LocalizationHandler::ChangeLanguage(language);
        // A frame passes between the switch and the measuring, so that the page can take up the
        // new language.
        app.RunFrames(1);
        const engine::LaidOutText& privacy = LinkText("btn_privacy_policy").Layout();
        const engine::LaidOutText& terms = LinkText("btn_terms").Layout();
        const std::string name(LocalizationCollection::LanguageName(language));
        EXPECT_FLOAT_EQ(privacy.fontSize, terms.fontSize) << name;
        // Layout() reports the size used and FontSize() the size asked for. Without this check,
        // two links shrunk by the same amount would pass.
        EXPECT_FLOAT_EQ(privacy.fontSize, LinkText("btn_privacy_policy").FontSize()) << name << ": at full size";
        EXPECT_TRUE(privacy.fits && terms.fits) << name;
        EXPECT_EQ(privacy.lines.size(), 1u) << name;
        EXPECT_EQ(terms.lines.size(), 1u) << name;
    }
}

} // namespace
} // namespace PTQ
