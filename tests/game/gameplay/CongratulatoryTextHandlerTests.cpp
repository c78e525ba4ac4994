/*
 * Drives the praise shown for word streaks and tutorial words through GameEvents, then inspects
 * the handler's child objects. A praise takes a text and a particle burst, which sit under "Shown"
 * while it plays and go back to "TextPool" and "FxPool" when its time is over. The fixture
 * supplies a table with predictable words and a virtual clock, so tests can sample the animation
 * at known frames. Language and the tutorial counter are reached through static calls and outlive
 * a test, so the fixture puts them back.
 */
#include "game/gameplay/CongratulatoryTextHandler.h"
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/TestApp.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

// One id per streak length, so the entry picked is the word shown.
PraiseTable CountingTable() {
    PraiseTable table;
    const std::vector<std::pair<std::string, std::string>> words = {
        {"one", "ОДИН"}, {"two", "ДВА"}, {"three", "ТРИ"}, {"four", "ЧЕТЫРЕ"}, {"five", "ПЯТЬ"}};
    for (const auto& [id, russian] : words) {
        table.congratulatoryTexts.push_back({{id}});
        std::string english;
        // Works for ids made of a to z only, as these are: 'o' - 'a' + 'A' gives 'O', so "one"
        // becomes "ONE".
        for (const char letter : id) {
            english += static_cast<char>(letter - 'a' + 'A');
        }
        // Only English and Russian are lettered; the language test relies on Portuguese having no
        // entry.
        table.localizedTexts.push_back({id, {{LanguageType::English, english}, {LanguageType::Russian, russian}}});
    }
    // The order differs from the streak order, so a tutorial praise picked by streak length would
    // show the wrong word.
    table.tutorialTexts.push_back({{"three", "one", "two"}});
    return table;
}

// The handler over a board-sized canvas, on a virtual clock of 64 frames a second.
class CongratulatoryTextHandlerTest : public ::testing::Test {
protected:
    static constexpr double frame = 1.0 / 64.0;

    CongratulatoryTextHandlerTest() {
        engine::TweenRunner::Install(app);
        const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
        // The theme is made active before the handler is created. If it fails to load, the active
        // theme is left as it was and the test goes on.
        if (auto theme = engine::Theme::Load(std::filesystem::path(data ? data : GLYPHSTEAD_SOURCE_DIR "/data") /
                                             "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(3);
        GameConstants::tutorialWordFoundCounter = 0;
        board = &engine::UIBuilder::Root("Board").Object();
        handler = &CongratulatoryTextHandler::Create(*board, CountingTable());
        app.RunFrames(1);
    }
    // The body runs before the members are destroyed, so app still exists while the language
    // change is sent out.
    ~CongratulatoryTextHandlerTest() override {
        GameEvents::ChangeLanguage(LanguageType::English);
        GameConstants::tutorialWordFoundCounter = 0;
    }

    // Rounds each call to whole frames: 0.55 s is 35.2 frames and runs 35. Split runs therefore
    // round separately.
    void Run(double seconds) { app.RunFrames(static_cast<int>(seconds / frame + 0.5)); }

    engine::GameObject& Part(const char* name) const { return *handler->gameObject().FindChild(name); }
    // The praise words on screen, oldest first.
    std::vector<std::string> ShownWords() const {
        std::vector<std::string> words;
        // Texts and bursts share this parent, so the Text component tells the words apart.
        for (engine::GameObject* shown : Part("Shown").Children()) {
            if (const engine::Text* text = shown->GetComponent<engine::Text>()) {
                words.push_back(text->GetText());
            }
        }
        return words;
    }
    std::size_t ShownBursts() const {
        std::size_t bursts = 0;
        for (engine::GameObject* shown : Part("Shown").Children()) {
            bursts += shown->GetComponent<engine::ParticleSystem>() != nullptr ? 1 : 0;
        }
        return bursts;
    }
    // Reads the result without running a frame, so the handler has to react within the event. If a
    // praise is refused while others are up, this returns the newest older word, not an empty
    // string.
    std::string Praise(int streak) {
        GameEvents::ShowCongratulatoryText(streak);
        const std::vector<std::string> words = ShownWords();
        return words.empty() ? std::string() : words.back();
    }

    engine::TestApp app{frame};
    engine::GameObject* board = nullptr;
    CongratulatoryTextHandler* handler = nullptr;
};

TEST_F(CongratulatoryTextHandlerTest, StartsWithNothingShownAndFullPools) {
    EXPECT_FALSE(handler->isAnimationActive());
    for (const char* pool : {"TextPool", "FxPool"}) {
        ASSERT_EQ(Part(pool).ChildCount(), 5u) << pool;
        for (engine::GameObject* idle : Part(pool).Children()) {
            EXPECT_FALSE(idle->ActiveSelf()) << pool;
        }
    }
}

TEST_F(CongratulatoryTextHandlerTest, StreakPicksTheEntryOfItsLength) {
    // Streaks outside 1 to 5 are clamped: 9 takes the last entry, 0 and -3 the first.
    const struct {
        int streak;
        const char* word;
    } cases[] = {{1, "ONE"}, {2, "TWO"}, {4, "FOUR"}, {5, "FIVE"}, {9, "FIVE"}, {0, "ONE"}, {-3, "ONE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Praise(c.streak), c.word) << "streak " << c.streak;
        // Longer than one praise lasts, so the next case starts with nothing shown.
        Run(2.5);
    }
}

TEST_F(CongratulatoryTextHandlerTest, TutorialPraiseFollowsTheWordCounter) {
    const struct {
        int counter;
        // The counter is a zero-based index into the tutorial list, held at its last entry: 7
        // gives "TWO" like 2.
        const char* word;
    } cases[] = {{0, "THREE"}, {1, "ONE"}, {2, "TWO"}, {7, "TWO"}};
    for (const auto& c : cases) {
        GameConstants::tutorialWordFoundCounter = c.counter;
        GameEvents::ShowTutorialCongratulatoryText();
        ASSERT_FALSE(ShownWords().empty()) << "word " << c.counter;
        EXPECT_EQ(ShownWords().back(), c.word) << "word " << c.counter;
        Run(2.5);
    }
}

TEST_F(CongratulatoryTextHandlerTest, LanguageSwitchKeepsTheShownPraiseAndLettersTheNext) {
    EXPECT_EQ(Praise(1), "ONE");
    Run(0.5);
    GameEvents::ChangeLanguage(LanguageType::Russian);
    EXPECT_EQ(ShownWords(), std::vector<std::string>{"ONE"});
    EXPECT_EQ(Praise(3), "ТРИ");
    EXPECT_EQ(ShownWords(), (std::vector<std::string>{"ONE", "ТРИ"}));

    // A language the table does not letter shows nothing rather than a blank praise.
    GameEvents::ChangeLanguage(LanguageType::Portuguese);
    engine::LogCapture log;
    // Raised directly because Praise would return the "ТРИ" still on screen; the unchanged count
    // of two is what proves nothing was added.
    GameEvents::ShowCongratulatoryText(2);
    EXPECT_EQ(ShownWords().size(), 2u);
    EXPECT_TRUE(log.Contains("\"two\" has no lettering"));
}

TEST_F(CongratulatoryTextHandlerTest, PraiseRisesFadesAndIsTakenBackAfterItsTime) {
    Praise(2);
    // The reference stays usable after the praise ends, because the object is moved back to its
    // pool rather than destroyed.
    engine::GameObject& image = *Part("Shown").Children().front();
    EXPECT_EQ(ShownBursts(), 1u);
    EXPECT_TRUE(handler->isAnimationActive());

    Run(0.55);
    EXPECT_NEAR(image.transform().LocalScale().x, 1.2f, 0.01f);
    EXPECT_NEAR(image.GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f, 0.01f);
    Run(0.5);
    EXPECT_NEAR(image.transform().LocalPosition().y, 100.0f, 0.5f);
    EXPECT_NEAR(image.GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f, 0.01f);
    // 35 + 32 + 48 = 115 frames, about 1.8 s, partway through the fade; the wide bounds avoid
    // fixing its curve.
    Run(0.75);  // fading out since 1.3 s
    EXPECT_LT(image.GetComponent<engine::CanvasGroup>()->Alpha(), 0.9f);
    EXPECT_GT(image.GetComponent<engine::CanvasGroup>()->Alpha(), 0.1f);

    Run(0.45);  // 2.25 s
    EXPECT_TRUE(handler->isAnimationActive());
    // Six more frames make 150, about 2.34 s, so the praise must end between 2.25 s and here.
    Run(0.1);
    EXPECT_FALSE(handler->isAnimationActive());
    EXPECT_EQ(image.Parent(), &Part("TextPool"));
    EXPECT_FALSE(image.ActiveSelf());
    EXPECT_EQ(Part("FxPool").ChildCount(), 5u);
}

TEST_F(CongratulatoryTextHandlerTest, OverlappingPraisesHoldUntilTheLastIsBack) {
    // Two more than each pool holds at the start, so extra objects have to be made.
    for (int i = 0; i < 7; ++i) {
        Praise(1);
    }
    EXPECT_EQ(ShownWords().size(), 7u);
    EXPECT_EQ(ShownBursts(), 7u);
    Run(1.0);
    // The first seven are still up at 1.0 s, so this one needs an eighth text and burst.
    Praise(5);
    Run(1.5);  // the first seven are back, the last is still rising
    EXPECT_EQ(ShownWords(), std::vector<std::string>{"FIVE"});
    EXPECT_TRUE(handler->isAnimationActive());
    // 54 frames after the 96 already run bring the last praise to 150 frames, past its end.
    Run(0.85);
    EXPECT_FALSE(handler->isAnimationActive());
    // The pools grew to the most shown at once and keep them.
    EXPECT_EQ(Part("TextPool").ChildCount(), 8u);
    EXPECT_EQ(Part("FxPool").ChildCount(), 8u);
}

TEST_F(CongratulatoryTextHandlerTest, HidingTheBoardTakesBackWhatIsShown) {
    Praise(1);
    Run(0.3);
    board->SetActive(false);
    app.RunFrames(1);
    // Only about 0.3 s of the praise has played, so hiding the board ended it, not its own timing.
    EXPECT_FALSE(handler->isAnimationActive());

    GameEvents::ShowCongratulatoryText(1);
    EXPECT_FALSE(handler->isAnimationActive());

    // Praise must work again after hiding, and run its full time with nothing left over from the
    // one cut short.
    board->SetActive(true);
    EXPECT_EQ(Praise(2), "TWO");
    Run(2.35);
    EXPECT_FALSE(handler->isAnimationActive());
}

TEST_F(CongratulatoryTextHandlerTest, BadPraiseFileShowsNothing) {
    engine::LogCapture log;
    CongratulatoryTextHandler& empty = CongratulatoryTextHandler::Create(*board, "/nonexistent/praise.json");
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/praise.json"));
    // Hides the fixture's own handler, leaving the one built from the unreadable file to answer
    // the events.
    handler->gameObject().SetActive(false);
    GameEvents::ShowCongratulatoryText(2);
    GameEvents::ShowTutorialCongratulatoryText();
    EXPECT_FALSE(empty.isAnimationActive());
}

} // namespace
} // namespace PTQ
