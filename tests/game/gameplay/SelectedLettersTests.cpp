/*
 * Checks the strip that shows the letters being picked and how it leaves the screen after each
 * verdict. Some tests drag across the letter wheel, whose updates pass through a relay into the
 * strip; others call the strip directly. Animations advance only as Run moves time on, so a test
 * sets letters, gives a verdict, runs for the length of the animation plus a small margin, and
 * then reads opacity, position and text.
 */
#include "game/gameplay/SelectedLetters.h"
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/text/CodePoints.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/gameplay/LetterWheelFixture.h"

namespace PTQ {
namespace {

class SelectedLettersTest : public LocalizedWheelFixture {
protected:
    // The wheel's reports feed the strip, as the gameplay controller wires them.
    struct Relay {
        engine::LifetimeToken Token() const { return life.Token(); }
        // Hands the letters to the strip first and then reads its text back, so shown holds what a
        // player would see, not what the wheel sent. Empty letters are logged as a marker instead,
        // since they start a fade. The display pointer must be set before the first update
        // arrives.
        void OnLetters(const std::string& letters) {
            display->SetSelectedLetters(letters);
            shown.push_back(letters.empty() ? std::string("(fading)") : display->selectedLettersText->GetText());
        }
        engine::Lifetime life;
        SelectedLetters* display = nullptr;
        std::vector<std::string> shown;
    };

    // Scales the text's own 0 to 255 alpha to 0 to 1; this is separate from the opacity of the
    // whole strip.
    float TextAlpha() const { return display->selectedLettersText->GetColor().a / 255.0f; }
};

TEST_F(SelectedLettersTest, ShowsTheWordBeingFormedUpperCasedInTheLanguageInForce) {
    struct Case {
        LanguageType language;
        const char* letters;
        std::vector<std::size_t> path;
        std::vector<std::string> shown;
    };
    // Path entries count characters, not bytes, so 3 is the last letter of the four-letter words
    // even where letters take two bytes. Stepping back to the previous tile drops the last letter:
    // 0, 1, 2, 1 over "tiles" shows T, TI, TIL, TI.
    const std::vector<Case> cases = {
        {LanguageType::English, "tiles", {0, 1, 2, 1}, {"T", "TI", "TIL", "TI"}},
        {LanguageType::Russian, "ёжик", {0, 1, 2, 3, 2, 1}, {"Ё", "ЁЖ", "ЁЖИ", "ЁЖИК", "ЁЖИ", "ЁЖ"}},
        {LanguageType::Portuguese, "irmã", {3, 2, 1, 0, 1}, {"Ã", "ÃM", "ÃMR", "ÃMRI", "ÃMR"}},
        {LanguageType::Portuguese, "ação", {1, 2, 3}, {"Ç", "ÇÃ", "ÇÃO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        UseLanguage(c.language);
        StartLevel(c.letters);
        Relay relay;
        relay.display = display;
        wheel->OnSelectedLettersUpdated.Add(&relay, &Relay::OnLetters);
        // Passing false keeps the finger down, so the word is still on the strip for the checks
        // before Release.
        Drag(c.path, false);
        EXPECT_EQ(relay.shown, c.shown);
        EXPECT_FLOAT_EQ(display->StripAlpha(), 1.0f);
        // The wheel shows the letters the same way, and hands the word on as the level spells it.
        EXPECT_EQ(Tile(c.path.front()).letterText->GetText(), c.shown.front());
        Release(TileScreen(c.path.back()));
        // The shown text is upper-cased and the reported word is not, so only lengths are
        // compared, in code points.
        EXPECT_EQ(engine::CodePoints::Length(listener.words.back()), engine::CodePoints::Length(c.shown.back()));
        // The relay ends with this pass of the loop, while the wheel's event is used again by the
        // next case.
        wheel->OnSelectedLettersUpdated.Remove(&relay, &Relay::OnLetters);
    }
}

TEST_F(SelectedLettersTest, OneLetterLeftAloneFadesAway) {
    StartLevel("abc");
    Relay relay;
    relay.display = display;
    wheel->OnSelectedLettersUpdated.Add(&relay, &Relay::OnLetters);
    // Touches one tile and lets go, so the wheel reports "B" and then empty letters.
    Drag({1});
    EXPECT_EQ(relay.shown, (std::vector<std::string>{"B", "(fading)"}));
    Run(SelectedLetters::FadeAnimDuration + 0.05);
    EXPECT_FLOAT_EQ(display->StripAlpha(), 0.0f);
}

TEST_F(SelectedLettersTest, VerdictsFadeTheStripTheirOwnWay) {
    BuildScene();
    display->SetSelectedLetters("word");
    EXPECT_EQ(ShownLetters(), "WORD");
    EXPECT_FLOAT_EQ(display->StripAlpha(), 1.0f);
    // The strip's pill grows to hold the word.
    EXPECT_GT(display->backgroundImage->transform().SizeDelta().x, display->selectedLettersText->Layout().bounds.width);

    display->SetAlreadyFound();
    Run(SelectedLetters::FadeAnimDuration + 0.05);
    EXPECT_FLOAT_EQ(display->StripAlpha(), 0.0f);

    display->SetSelectedLetters("lost");
    display->SetWrong();
    // Swings out of place, then back to the centre, then fades.
    Run(SelectedLetters::ShakeAnimDuration);
    EXPECT_NE(display->container->transform().AnchoredPosition().x, 0.0f);
    // One swing has already run, so the strip is back at the centre after six in all; the fade is
    // timed separately below.
    Run(5 * SelectedLetters::ShakeAnimDuration + 0.02);
    EXPECT_FLOAT_EQ(display->container->transform().AnchoredPosition().x, 0.0f);
    Run(SelectedLetters::FadeAnimDuration + 0.05);
    EXPECT_FLOAT_EQ(display->StripAlpha(), 0.0f);
}

TEST_F(SelectedLettersTest, NewWordCutsShortTheLastVerdictAndShowsAtFullOpacity) {
    struct Case {
        const char* name;
        std::function<void(SelectedLetters&)> verdict;
        double after;
    };
    BuildScene();
    // Each wait stops partway through its animation: the shake, for one, is cut a little after two
    // of its six swings.
    const std::vector<Case> cases = {
        {"mid-shake", [](SelectedLetters& d) { d.SetWrong(); }, 2 * SelectedLetters::ShakeAnimDuration + 0.02},
        {"mid-fade", [](SelectedLetters& d) { d.SetAlreadyFound(); }, 0.1},
        {"mid-float", [](SelectedLetters& d) { d.SetCorrect(); }, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display->SetSelectedLetters("lost");
        c.verdict(*display);
        Run(c.after);
        display->SetSelectedLetters("n");
        // Gives a leftover animation time to show itself; one still running would move or fade the
        // new word during this half second.
        Run(0.5);
        EXPECT_FLOAT_EQ(display->StripAlpha(), 1.0f);
        // Text and pill have alphas of their own, which a correct word brings to zero, so full
        // strip opacity alone would not prove that the new word is visible.
        EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
        EXPECT_EQ(display->backgroundImage->GetColor().a, 255);
        EXPECT_FLOAT_EQ(display->container->transform().AnchoredPosition().x, 0.0f);
        EXPECT_EQ(ShownLetters(), "N");
    }
}

TEST_F(SelectedLettersTest, CorrectWordsFloatUpTheirOwnText) {
    BuildScene();
    for (const char* word : {"cat", "act"}) {
        SCOPED_TRACE(word);
        display->SetSelectedLetters(word);
        display->SetCorrect();
        // The strip's own text vanishes at once and this copy does the moving. The second word
        // checks that the copy takes the current letters, not those of the word before.
        engine::Text* copy = display->SpawnedLetterText();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetText(), ShownLetters());
        EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
        // Read before time moves, so that the rise is measured from where the copy began.
        const float startY = copy->transform().AnchoredPosition().y;
        Run(SelectedLetters::FadeAnimDuration + 0.05);
        EXPECT_NEAR(copy->transform().AnchoredPosition().y, startY + SelectedLetters::floatUpDistance, 0.01f);
        EXPECT_FLOAT_EQ(copy->GetAlpha(), 0.0f);
        EXPECT_EQ(display->backgroundImage->GetColor().a, 0);
    }
}

TEST_F(SelectedLettersTest, BonusWordShrinksIntoItsButton) {
    BuildScene();
    engine::GameObject& button = root->CreateChild("BonusWordsButton");
    button.transform().SetAnchors({0, 0}, {0, 0});
    button.transform().SetAnchoredPosition({120, 700});
    display->SetSelectedLetters("tea");
    display->SetExtraWord(button.transform());
    Run(SelectedLetters::FadeAnimDuration + 0.05);
    engine::Text& copy = *display->SpawnedLetterText();
    EXPECT_FLOAT_EQ(copy.transform().LocalScale().x, SelectedLetters::extraWordScale);
    // Copy and button are compared in screen coordinates, because anchored positions depend on
    // each one's parent and anchors.
    const engine::Vec2 copyOnScreen = copy.transform().LocalToScreen({0, 0});
    const engine::Vec2 buttonOnScreen = button.transform().LocalToScreen({0, 0});
    EXPECT_LT((copyOnScreen - buttonOnScreen).Length(), 0.5f);
    EXPECT_FLOAT_EQ(copy.GetAlpha(), 0.0f);
}

} // namespace
} // namespace PTQ
