/*
 * Drives the bonus-word panel through showing, refilling and hiding, and compares what it displays
 * and which events it sends. The fixture builds the panel's object tree by hand around a real
 * GameController, whose extra-word list is the panel's source. Tests fill that list, call
 * ShowPanel, and then run frames so the animations can end. Events sent on the way are collected
 * in a listener that the fixture registers before the panel exists.
 */
#include "game/gameplay/ExtraWords.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/ExtraWordPanelElement.h"
#include "game/gameplay/GameController.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"

namespace PTQ {
namespace {

// What the panel tells the rest of the game.
struct Heard {
    engine::Lifetime lifetime;
    std::vector<std::string> analytics;
    std::vector<bool> hudShown;
    engine::LifetimeToken Token() const { return lifetime.Token(); }
    // Flattens an event into "name key=value key=value", with the parameters in the order they are
    // iterated, so the expected strings below depend on that order.
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + value;
        }
        analytics.push_back(line);
    }
    // The key list is checked on each event, which leaves the tests to compare just the shown
    // flags.
    void OnHud(const GameEvents::Keys& keys, bool shown) {
        EXPECT_EQ(keys, (GameEvents::Keys{"btn_back", "btn_coins", "title_cg"}));
        hudShown.push_back(shown);
    }
};

// Each row has two child panels with a text of their own, and the panel under test switches on the
// one that fits the word.
engine::Template Row() {
    return engine::Template("Row", [](engine::GameObject& root) {
        auto& row = root.AddComponent<ExtraWordPanelElement>();
        row.newFoundPanel = &root.CreateChild("New");
        row.newFoundTxt = &row.newFoundPanel->AddComponent<engine::Text>();
        row.alreadyFoundPanel = &root.CreateChild("Already");
        row.alreadyFoundTxt = &row.alreadyFoundPanel->AddComponent<engine::Text>();
    });
}

class ExtraWordsTest : public ::testing::Test {
protected:
    ExtraWordsTest() {
        engine::TweenRunner::Install(app);
        GameEvents::OnLogAnalyticsDictEvent.Add(&heard, &Heard::OnAnalytics);
        GameEvents::OnDisableHudButtons.Add(&heard, &Heard::OnHud);
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());

        engine::GameObject& button = engine::GameObject::Create("ExtraWordsButton");
        panel = &button.AddComponent<ExtraWords>();
        panel->extraWordsText = &button.CreateChild("Counter").AddComponent<engine::Text>();
        panel->extraWordsPanel = &button.CreateChild("Panel");
        panel->containerPanel = &panel->extraWordsPanel->CreateChild("Box");
        panel->extraWordsContentParent = &panel->containerPanel->CreateChild("Content");
        panel->rowTemplate = Row();
        // Three rows exist up front, fewer than the seven words listed below, so both reuse and
        // creation of rows are exercised.
        for (int i = 0; i < 3; ++i) {
            panel->rowTemplate.Instantiate(panel->extraWordsContentParent);
        }
        panel->extraWordsPanel->SetActive(false);
    }
    // The handlers point at heard, so they are removed here, before the members are destroyed.
    ~ExtraWordsTest() override { GameEvents::Clear(); }

    ExtraWordPanelElement& RowAt(std::size_t i) {
        return *panel->extraWordsContentParent->Child(i).GetComponent<ExtraWordPanelElement>();
    }

    // Members are destroyed in reverse order, so the app goes before the folder and the settings
    // store it was set up with.
    TempSettingsStore store;
    CatalogueFolder folder;
    engine::TestApp app;
    Heard heard;
    GameController* controller = nullptr;
    ExtraWords* panel = nullptr;
};

TEST_F(ExtraWordsTest, ListsEveryBonusWordOfTheLevelMakingRowsAsNeeded) {
    // Words are stored in lower case and expected in capitals, accented and Cyrillic letters
    // included. Rows follow the order in which the words were set, not the alphabet.
    const struct {
        std::string word;
        bool isNew;
        std::string shown;
    } words[] = {{"ant", true, "ANT"},  {"tan", false, "TAN"}, {"nat", true, "NAT"},    {"tea", true, "TEA"},
                 {"eat", false, "EAT"}, {"avó", true, "AVÓ"},  {"ёж", false, "ЁЖ"}};
    for (const auto& word : words) {
        controller->CurrentLevelExtraWords().Set(word.word, word.isNew);
    }
    panel->ShowPanel();

    // Three rows were there and seven words are listed, so four more must have been made. The loop
    // reaches rows by index and needs this count to hold.
    ASSERT_EQ(panel->extraWordsContentParent->ChildCount(), 7u);
    for (std::size_t i = 0; i < std::size(words); ++i) {
        ExtraWordPanelElement& row = RowAt(i);
        const bool isNew = words[i].isNew;
        EXPECT_TRUE(row.gameObject().ActiveSelf()) << i;
        EXPECT_EQ(row.newFoundPanel->ActiveSelf(), isNew) << i;
        EXPECT_EQ(row.alreadyFoundPanel->ActiveSelf(), !isNew) << i;
        EXPECT_EQ((isNew ? row.newFoundTxt : row.alreadyFoundTxt)->GetText(), words[i].shown) << i;
    }
    EXPECT_EQ(heard.analytics, (std::vector<std::string>{"popup_shown popup_name=extra_words coming_from=extra_words_button"}));
    EXPECT_EQ(heard.hudShown, (std::vector<bool>{false}));
    EXPECT_TRUE(panel->extraWordsPanel->ActiveSelf());

    // The opening animation needs frames to finish; afterwards the panel must be fully opaque and
    // the box at its normal size.
    app.RunFrames(40);
    EXPECT_FLOAT_EQ(panel->extraWordsPanel->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->containerPanel->transform().LocalScale().x, 1.0f);

    // A shorter list reuses the rows and hides the rest.
    controller->CurrentLevelExtraWords().Clear();
    controller->CurrentLevelExtraWords().Set("ёлка", true);
    panel->ShowPanel();
    EXPECT_EQ(panel->extraWordsContentParent->ChildCount(), 7u);
    EXPECT_EQ(RowAt(0).newFoundTxt->GetText(), "ЁЛКА");
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_FALSE(RowAt(i).gameObject().ActiveSelf()) << i;
    }
}

TEST_F(ExtraWordsTest, HidingFadesOutThenClosesThePanel) {
    panel->ShowPanel();
    app.RunFrames(40);
    panel->HidePanel();
    // Input is cut off and the HUD comes back as soon as HidePanel returns, while the panel stays
    // active so that its fade can still be seen.
    EXPECT_FALSE(panel->extraWordsPanel->GetComponent<engine::CanvasGroup>()->Interactable());
    EXPECT_EQ(heard.hudShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(heard.analytics.back(), "popup_button_clicked popup_name=extra_words button_name=button_close");
    EXPECT_TRUE(panel->extraWordsPanel->ActiveSelf());
    // The panel is switched off once the fade has run, not by the call itself.
    app.RunFrames(40);
    EXPECT_FALSE(panel->extraWordsPanel->ActiveSelf());
}

TEST_F(ExtraWordsTest, CounterShowsTheNumberFound) {
    // The number comes from the caller; no word is put in the list here.
    panel->SetNumExtraWordsFound(12);
    EXPECT_EQ(panel->extraWordsText->GetText(), "12");
}

} // namespace
} // namespace PTQ
