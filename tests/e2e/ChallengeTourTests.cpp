/*
 * Plays the timed challenge mode from its offer to its end, once through a paid continue to
 * victory and once with a power play and a quit, in English and Russian. Expected times, rewards
 * and trigger levels are read from the shipped remote defaults, so the tests follow the
 * configuration. Each test seeds progress just short of a trigger level, solves that level on the
 * wheel and takes the offer. It then compares the texts on screen with the controller's balance
 * and the stored statistics. A second game on the same user folder finally shows that the results
 * were kept.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/anim/Animator.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeContinuePopup.h"
#include "game/challenge/ChallengeContinueRewardButton.h"
#include "game/challenge/ChallengeEndscreenRewardButton.h"
#include "game/challenge/ChallengeEndscreenTitleUI.h"
#include "game/challenge/ChallengeGameplayFTUE.h"
#include "game/challenge/ChallengeGameplayHandler.h"
#include "game/challenge/ChallengeLevelCompleteScreen.h"
#include "game/challenge/ChallengePowerplayRewardButton.h"
#include "game/challenge/ChallengeTriggerFTUE.h"
#include "game/challenge/ChallengeTriggerPopup.h"
#include "game/challenge/UIChallengeCoins.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/menus/ButtonWithTag.h"
#include "game/sound/SoundHandler.h"
#include "game/sound/SoundType.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/TestDataDir.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;
using ShippedGame::PopupOpen;

// Online, every rewarded ad paying and no interstitial to show.
const GameHarness::Options kOnline{
    R"({"network": "ok", "ads": {"interstitial": "failed", "rewarded": "grant", "latencySeconds": 0.3}})", false};

// Read and parsed once, on the first call; later calls return a reference to the same object. A
// missing key throws here, which ends the test with a clear cause.
const nlohmann::json& ChallengeConfig() {
    static const nlohmann::json config =
        ShippedGame::ReadJson(DataDir() / "config/remote_defaults.json").at("challenge_trigger_levels");
    return config;
}

// The regular level whose first completion offers the challenge entry `index`.
int TriggerLevel(int index) { return ChallengeConfig().at("levels").at(index).at("levelNumber").get<int>(); }
int Setting(const char* key) { return ChallengeConfig().at(key).get<int>(); }

bool On(std::string_view page) {
    const ScreenManager* screens = ScreenManager::Instance();
    // The null check lets this be polled while scenes are changing and no screen manager exists.
    return screens != nullptr && screens->IsScreenActive(page);
}

// The popup must carry a component of type T: the result is dereferenced without a check, so the
// caller has to know which class belongs to the id.
template <typename T> T& PopupAs(std::string_view id) { return *ShippedGame::PopupObject(id).GetComponent<T>(); }

ChallengeGameplayHandler& Clock() {
    auto* handler = engine::GameObject::FindObjectOfType<ChallengeGameplayHandler>(true);
    if (handler == nullptr) {
        throw std::runtime_error("no challenge clock on the game page");
    }
    return *handler;
}

UIChallengeCoins& CoinsPanel() {
    auto* panel = engine::GameObject::FindObjectOfType<UIChallengeCoins>(true);
    if (panel == nullptr) {
        throw std::runtime_error("no challenge coins panel in the scene");
    }
    return *panel;
}

ChallengeLevelCompleteScreen& EndPage() {
    // The cast gives null both for a page that is not there and for a page of another class, so
    // one check covers the two.
    auto* page = dynamic_cast<ChallengeLevelCompleteScreen*>(
        ScreenManager::Instance()->FindScreen(ScreenIDs::challengeCompleteScreenID));
    if (page == nullptr) {
        throw std::runtime_error("no challenge end page");
    }
    return *page;
}

std::string ClockText() { return Clock().txtTimer->GetText(); }
// The seconds a clock text "mm:ss" shows.
int SecondsLeft(const std::string& text = ClockText()) {
    // Relies on two digits on each side of the colon: "01:30" gives 1 * 60 + 30 = 90.
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}
// Reads what the player sees, while Controller().Coins() is the balance itself. The two differ
// while coins are still flying, which is why the tests check them separately.
int HudCoins() { return std::stoi(CoinController::Instance()->coinsText->GetText()); }
int PanelCoins() { return std::stoi(CoinsPanel().txtCoins->GetText()); }

// The challenge level `index` of the chapter is in play on the game page.
bool ChallengeOnGamePage(int index) {
    const GameController* controller = GameController::Instance();
    // Each thing is checked before it is used, so this can be polled from the moment the offer
    // closes, before the page or the level is ready.
    if (controller == nullptr || !GameConstants::isChallengeModeActive || !On(ScreenIDs::gameScreenID) ||
        !controller->CurrentActiveLevel()) {
        return false;
    }
    const LevelData* level = controller->CurrentActiveLevel()->Level();
    // Levels are compared by id with the entry of the chapter's challenge pack, so a regular level
    // or another challenge level does not pass.
    return level != nullptr && level->Id() == controller->ChallengePack().LevelDatas().at(index).Id();
}

// The board words holding coin cells, and how many coin cells they hold.
std::pair<std::vector<std::string>, int> CoinWords(const LevelData& level) {
    std::vector<std::string> withCoins;
    // A set of positions, because crossing words share cells: if two words both have a coin at row
    // 2, column 3, both are listed as coin words but the coin counts once.
    std::set<std::pair<int, int>> cells;
    for (const WordData& word : level.Words()) {
        if (word.HasCoinLetter() && word.CoinIndices()) {
            withCoins.push_back(word.Word());
            for (const int index : *word.CoinIndices()) {
                const WordData::Cell cell = word.CellOf(index);
                cells.emplace(cell.row, cell.col);
            }
        }
    }
    return {withCoins, static_cast<int>(cells.size())};
}

class ChallengeTour : public ::testing::TestWithParam<const char*> {
protected:
    std::string Shot(const std::string& name) const { return fmt::format("challenge_{}_{}", GetParam(), name); }

    // Without a folder the harness begins a new profile; with the folder of an earlier game it
    // continues that one, which is how the second runs find their statistics.
    std::unique_ptr<GameHarness> Start(const std::shared_ptr<GameHarness::UserFolder>& folder) {
        auto game = folder ? std::make_unique<GameHarness>(folder, kOnline) : std::make_unique<GameHarness>(kOnline);
        game->UseLanguage(GetParam());
        return game;
    }

    // A player about to finish the level that offers the challenge entry `index` for the first time.
    static void SeedBefore(GameHarness& game, int index) {
        game.GiveConsent();
        // Stops one short of the trigger, so that solving it is its first completion: a trigger at
        // level 20 would mean progress up to 19.
        ShippedGame::StoreProgressUpTo(TriggerLevel(index) - 1);
        ShippedGame::PowerupsAlreadyIntroduced();
        Preferences::SetLetterRevealUnlocked(true);
    }

    // Every board word of the regular level in play.
    void SolveLevel(GameHarness& game, int number) {
        // An ASSERT in a helper leaves the helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The trace adds the level number to
        // failures in here.
        SCOPED_TRACE(fmt::format("level {}", number));
        ASSERT_TRUE(ShippedGame::ReachLevelPastAnyGift(game, number, 15.0));
        game.App().Advance(1.5);
        const LevelData level = ShippedGame::Level(GetParam(), number);
        for (const auto& word : level.Words()) {
            ASSERT_TRUE(game.SpellOnWheel(word.Word())) << word.Word();
            // Gives the game time to handle the word before the next one is drawn on the wheel.
            game.App().Advance(0.6);
        }
    }

    // Spells the given words on whatever level is in play, so that a test can leave part of a
    // board unsolved.
    static void Spell(GameHarness& game, const std::vector<std::string>& words) {
        for (const std::string& word : words) {
            ASSERT_TRUE(game.SpellOnWheel(word)) << word;
            game.App().Advance(0.6);
        }
    }
};

// The first challenge ever: its offer explains it page by page, the clock waits under the
// first-time overlay for a touch, the coin cells fly to the side panel, the time runs out and a
// paid continue adds its seconds, the board is finished, the end page pays its double and leads
// on to the next regular level; the next run keeps the statistics.
TEST_P(ChallengeTour, TheFirstChallengeFromItsExplainedOfferThroughAContinueToTheEndPage) {
    // These outlive the first game: the folder carries its profile to the second one, and the
    // other two hold what that one must find again.
    std::shared_ptr<GameHarness::UserFolder> folder;
    ChallengeDBData stats;
    int balance = 0;
    {
        // The inner block destroys the first game before the second opens the same folder, so the
        // two are not running on one profile at once.
        std::unique_ptr<GameHarness> game = Start(nullptr);
        folder = game->Folder();
        SeedBefore(*game, 0);
        // Created before the game starts, so that no event is missed.
        const AnalyticsRecorder analytics;
        ASSERT_TRUE(game->StartGame());
        ASSERT_TRUE(game->TapPlay());
        ASSERT_NO_FATAL_FAILURE(SolveLevel(*game, TriggerLevel(0)));

        // The offer, covered by its explanation.
        ASSERT_TRUE(game->WaitForChallengeOffer());
        ChallengeTriggerPopup& offer = *GameHarness::ChallengeOffer();
        EXPECT_TRUE(offer.ftueHandler->gameObject().ActiveInHierarchy());
        EXPECT_EQ(offer.ftueHandler->PagesShown(), 1);
        EXPECT_FALSE(offer.btnPowerplay->gameObject().ActiveSelf()) << "no power play before the explanation is done";
        game->App().Advance(1.0);
        game->Screenshot(Shot("1_offer_explained"));
        ASSERT_TRUE(game->PlayChallengeOffer());
        EXPECT_EQ(offer.ftueHandler->PagesShown(), 0) << "the pages are put back for the next offer";

        // The first challenge: the overlay holds the clock until a touch.
        ASSERT_TRUE(game->WaitFor([] { return ChallengeOnGamePage(0); }, 10.0));
        // Taken after the trigger level has paid its points and before the first challenge word,
        // so that the difference at the end is the experience of the challenge alone.
        const int pointsBefore = Controller().GamePoints();
        balance = Controller().Coins();
        ChallengeGameplayHandler& clock = Clock();
        ASSERT_TRUE(game->WaitFor([&clock] { return clock.timerObject->ActiveInHierarchy(); }, 5.0));
        // Built the way the clock shows it: a level time of 90 seconds becomes "01:30".
        const std::string fullTime = fmt::format("{:02}:{:02}", Setting("levelTime") / 60, Setting("levelTime") % 60);
        EXPECT_EQ(ClockText(), fullTime);
        ASSERT_TRUE(clock.ftueHandler->gameObject().ActiveInHierarchy()) << "the first challenge is explained";
        game->App().Advance(3.0);
        EXPECT_EQ(ClockText(), fullTime) << "the clock waits under the overlay";
        game->Screenshot(Shot("2_first_time_overlay"));
        game->Tap(*clock.ftueHandler->gridOverlay);
        ASSERT_TRUE(game->WaitFor([&clock] { return !clock.ftueHandler->gameObject().ActiveInHierarchy(); }, 3.0));
        EXPECT_TRUE(Preferences::HasChallengeFTUEShown());
        // More than two seconds, so the whole seconds on the clock must have changed at least once
        // if it runs.
        game->App().Advance(2.2);
        EXPECT_NE(ClockText(), fullTime) << "the touch started the clock";
        EXPECT_TRUE(CoinsPanel()._canvas->Enabled());

        // The coin cells fly to the side panel.
        const LevelData& level = *Controller().CurrentActiveLevel()->Level();
        const auto [coinWords, coins] = CoinWords(level);
        ASSERT_GT(coins, 0) << "the challenge level has coin cells";
        // The words with coins go first and the rest are left unsolved on purpose: a finished
        // board would end the challenge before its time could run out.
        ASSERT_NO_FATAL_FAILURE(Spell(*game, coinWords));
        // The count rises as letters land and the panel's text follows later, so the two are
        // waited for one after the other.
        ASSERT_TRUE(game->WaitFor([coins] { return GameConstants::challengeLevelCoins == coins; }, 3.0))
            << "each coin cell counts once its letter lands";
        ASSERT_TRUE(game->WaitFor([coins] { return PanelCoins() == coins; }, 3.0)) << "the coins land in the panel";
        EXPECT_EQ(Controller().Coins(), balance) << "challenge coins are paid at the end";
        game->Screenshot(Shot("3_clock_and_coins"));

        // The time runs out: the last seconds warn, then the continue offer opens.
        ASSERT_TRUE(game->WaitFor([] { return ClockText() == "00:05"; }, Setting("levelTime") + 5.0));
        EXPECT_TRUE(SoundHandler::IsLoopSoundPlaying() || !Preferences::IsSoundOn());
        game->Screenshot(Shot("4_clock_closing"));
        ASSERT_TRUE(game->WaitFor([] { return PopupOpen(PopupIDs::challengeContinuePopup); }, 10.0));
        ChallengeContinuePopup& continueOffer = PopupAs<ChallengeContinuePopup>(PopupIDs::challengeContinuePopup);
        EXPECT_EQ(continueOffer.txtExtraTime->GetText(), fmt::format("+{}s", Setting("extraTime")));
        // The message must name the number of unsolved words: with 9 words on the board and 3 of
        // them spelled for their coins, it has to contain "6".
        EXPECT_NE(continueOffer.txtMessage->GetText().find(std::to_string(level.Words().size() - coinWords.size())),
                  std::string::npos)
            << continueOffer.txtMessage->GetText();
        // The second title image belongs to the English version and must stay hidden in the other
        // language.
        EXPECT_EQ(continueOffer.imageTitle2Obj->ActiveSelf(), std::string(GetParam()) == "en");
        EXPECT_FALSE(SoundHandler::IsLoopSoundPlaying()) << "time's up silences the warning";
        game->App().Advance(1.0);
        game->Screenshot(Shot("5_continue_offer"));
        const engine::GameObject& more = continueOffer.challengeContinue->gameObject();
        ASSERT_TRUE(game->WaitUntilTappable(more, 5.0));
        game->Tap(more);
        ASSERT_TRUE(game->WaitFor([] { return !PopupOpen(PopupIDs::challengeContinuePopup); }, 5.0)) << "the ad paid";
        const std::string added = fmt::format("{}s", Setting("extraTime"));
        ASSERT_TRUE(game->WaitFor([&] { return clock.txtAddedNewText->GetText() == added; }, 2.0));
        game->App().Advance(0.3);
        game->Screenshot(Shot("6_time_added"));
        // The clock had run down to zero, so after the continue it shows the extra seconds alone.
        const std::string extraTime = fmt::format("{:02}:{:02}", Setting("extraTime") / 60, Setting("extraTime") % 60);
        ASSERT_TRUE(game->WaitFor([&extraTime] { return ClockText() == extraTime; }, 3.0));
        // The bar is still measured against the full level time, not the added time: 30 extra
        // seconds of a 120-second level would fill a quarter of it.
        EXPECT_NEAR(clock.timerFillerImage->FillAmount(),
                    static_cast<float>(Setting("extraTime")) / static_cast<float>(Setting("levelTime")), 0.01f);

        // The board finished in the added time.
        std::vector<std::string> left;
        for (const WordData& word : level.Words()) {
            if (std::ranges::find(coinWords, word.Word()) == coinWords.end()) {
                left.push_back(word.Word());
            }
        }
        ASSERT_NO_FATAL_FAILURE(Spell(*game, left));
        ASSERT_TRUE(game->WaitFor([] { return On(ScreenIDs::challengeCompleteScreenID); }, 15.0));
        ChallengeLevelCompleteScreen& page = EndPage();
        EXPECT_EQ(Controller().Coins(), balance + coins) << "the controller paid before the page opened";
        // The reward button is offered after the page has played its counting, so this wait comes
        // before the texts and the HUD are read.
        ASSERT_TRUE(game->WaitFor([&page] { return page.IsMultiplierOffered(); }, 30.0));
        EXPECT_EQ(page.titleUI->anim->CurrentClip(), "TitleWon");
        EXPECT_EQ(page.txtCoins->GetText(), std::to_string(coins));
        EXPECT_EQ(PanelCoins(), 0) << "the panel handed its coins over";
        EXPECT_EQ(HudCoins(), balance + coins) << "the coins flew to the HUD";
        const int m = Setting("rewardMultiplier");
        EXPECT_EQ(page.btnDoubleReward->txtRewardMultiplier->GetText(), fmt::format("{}x", m));
        game->App().Advance(0.6);
        game->Screenshot(Shot("7_end_page"));
        const engine::GameObject& doubled = page.btnDoubleReward->gameObject();
        ASSERT_TRUE(game->WaitUntilTappable(doubled, 5.0));
        game->Tap(doubled);
        // The plain reward is already in the balance, so the ad adds the remaining (m - 1) shares:
        // with 100 coins before, 8 won and a multiplier of 2, the balance goes from 108 to 116.
        ASSERT_TRUE(game->WaitFor([&] { return Controller().Coins() == balance + m * coins; }, 5.0));
        // The HUD text is compared only after the last coin has landed, since until then it may
        // lag behind the balance.
        ASSERT_TRUE(game->WaitFor([] { return CoinController::Instance()->FlyingCoins() == 0; }, 5.0));
        game->App().Advance(1.0);
        EXPECT_EQ(HudCoins(), balance + m * coins);
        EXPECT_EQ(page.txtCoins->GetText(), std::to_string(m * coins));
        game->Screenshot(Shot("8_end_page_doubled"));
        const engine::GameObject& onwards = page.btnContinue->gameObject();
        ASSERT_TRUE(game->WaitUntilTappable(onwards, 5.0));
        game->Tap(onwards);
        ASSERT_TRUE(game->WaitFor([] { return LevelOnGamePage(TriggerLevel(0) + 1); }, 15.0));
        EXPECT_FALSE(GameConstants::isChallengeModeActive);
        EXPECT_FALSE(Clock().timerObject->ActiveInHierarchy()) << "no clock on a regular level";
        game->App().Advance(1.0);
        game->Screenshot(Shot("9_next_level"));

        // Read again here so that it includes the multiplied reward; the second game must start
        // with exactly this amount.
        balance = Controller().Coins();
        stats = Preferences::GetChallengeDBData();
        EXPECT_EQ(stats.challengesPlayed, 1);
        EXPECT_EQ(stats.challengesWon, 1);
        EXPECT_EQ(stats.challengesLost, 0);
        EXPECT_EQ(stats.powerplayPlayed, 0);
        EXPECT_EQ(stats.coinsWon, coins);
        // Holds the share added by the ad, apart from coinsWon: 8 coins at a multiplier of 2 give
        // 8 in each, at 3 they give 8 and 16.
        EXPECT_EQ(stats.multiplierCoins, (m - 1) * coins);
        EXPECT_GT(stats.challengeExp, 0);
        EXPECT_EQ(stats.challengeExp, Controller().GamePoints() - pointsBefore);
        // Exactly one of each, so an event raised twice fails the test as much as a missing one.
        for (const char* event : {"challenge_popup_shown", "challenge_play_clicked", "challenge_started",
                                  "challenge_timeup_shown", "challenge_timeup_yes_clicked", "challenge_success",
                                  "end_screen_continue_clicked"}) {
            EXPECT_EQ(analytics.Count(event), 1) << event;
        }
    }
    std::unique_ptr<GameHarness> again = Start(folder);
    ASSERT_TRUE(again->StartGame());
    EXPECT_EQ(Preferences::GetChallengeDBData(), stats);
    EXPECT_TRUE(Preferences::HasChallengeFTUEShown());
    EXPECT_EQ(Controller().Coins(), balance);
    ASSERT_TRUE(again->TapPlay());
    // The trigger level was stored as finished and the challenge takes no place among the regular
    // levels, so play resumes at the one after the trigger.
    EXPECT_TRUE(again->WaitFor([] { return LevelOnGamePage(TriggerLevel(0) + 1); }, 15.0));
}

// A player who has met the challenge before is offered the coins power play at the second
// trigger level, takes it for an ad, plays, and leaves by the back key: the quit question pauses
// the clock, yes goes home to the normal music paying nothing; the next run keeps the statistics
// and plays on from the level after the trigger.
TEST_P(ChallengeTour, ThePowerPlayOfferAndQuittingByTheBackKey) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    ChallengeDBData stats;
    int balance = 0;
    {
        std::unique_ptr<GameHarness> game = Start(nullptr);
        folder = game->Folder();
        SeedBefore(*game, 1);
        // Marks the explanation as seen, so neither the offer nor the clock is covered by it this
        // time.
        Preferences::SetHasChallengeFTUEShown(true);
        const AnalyticsRecorder analytics;
        ASSERT_TRUE(game->StartGame());
        ASSERT_TRUE(game->TapPlay());
        ASSERT_NO_FATAL_FAILURE(SolveLevel(*game, TriggerLevel(1)));

        ASSERT_TRUE(game->WaitForChallengeOffer());
        ChallengeTriggerPopup& offer = *GameHarness::ChallengeOffer();
        EXPECT_FALSE(offer.ftueHandler->gameObject().ActiveInHierarchy()) << "explained once is enough";
        const ChallengePowerplayRewardButton& powerplay = *offer.btnPowerplay;
        ASSERT_TRUE(powerplay.gameObject().ActiveSelf()) << "the second entry has the coins power play";
        EXPECT_TRUE(powerplay.coinObject->ActiveSelf());
        EXPECT_FALSE(powerplay.expObject->ActiveSelf());
        // With two buttons on the offer, the play button takes the size meant for standing beside
        // the power play.
        EXPECT_FLOAT_EQ(offer.btnPlay->Size().x, ChallengeTriggerPopup::kPlaySizeBeside.x);
        game->App().Advance(1.0);
        game->Screenshot(Shot("10_offer_power_play"));
        // Read after the trigger level has paid its reward and before the challenge starts, so any
        // coin paid for quitting would show as a difference.
        balance = Controller().Coins();
        ASSERT_TRUE(game->WaitUntilTappable(powerplay.gameObject(), 5.0));
        game->Tap(powerplay.gameObject());

        ASSERT_TRUE(game->WaitFor([] { return ChallengeOnGamePage(1); }, 10.0))
            << "the ad paid and the challenge starts";
        EXPECT_TRUE(Controller().IsPowerplayModeSelected());
        ChallengeGameplayHandler& clock = Clock();
        ASSERT_TRUE(game->WaitFor([&clock] { return clock.timerObject->ActiveInHierarchy(); }, 5.0));
        EXPECT_FALSE(clock.ftueHandler->gameObject().ActiveInHierarchy());
        // The panel is waited for separately, as it may appear a little after the clock.
        ASSERT_TRUE(game->WaitFor([] { return CoinsPanel()._canvas->Enabled(); }, 2.0));
        EXPECT_TRUE(CoinsPanel().powerplayPanel->ActiveSelf()) << "the panel wears the coins power play's badge";
        game->App().Advance(3.0);
        // The opposite of the first tour: three seconds without a touch must change the clock
        // here, because there is no overlay to hold it.
        EXPECT_NE(ClockText(), fmt::format("{:02}:{:02}", Setting("levelTime") / 60, Setting("levelTime") % 60))
            << "no overlay holds the clock";
        game->Screenshot(Shot("11_power_play_clock"));

        // Back asks first, with the clock held; no goes back to the clock where it was.
        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(game->WaitFor([] { return PopupOpen(PopupIDs::challengeQuitPopup); }, 5.0));
        // The text at the moment the question opened is the reference for both checks: that the
        // clock stands still now and that it goes on from here later.
        const std::string held = ClockText();
        game->App().Advance(3.0);
        EXPECT_EQ(ClockText(), held) << "the question holds the clock";
        game->Screenshot(Shot("12_quit_question"));
        // The same popup object serves both times the question opens, so this reference is used
        // again to find the yes button.
        const engine::GameObject& question = ShippedGame::PopupObject(PopupIDs::challengeQuitPopup);
        const engine::GameObject& no = *question.FindDescendant("btn_no");
        ASSERT_TRUE(game->WaitUntilTappable(no, 5.0));
        game->Tap(no);
        ASSERT_TRUE(game->WaitFor([] { return !PopupOpen(PopupIDs::challengeQuitPopup); }, 3.0));
        game->App().Advance(1.5);
        // Under two seconds have passed since no, the three held ones not counted.
        EXPECT_LT(SecondsLeft(), SecondsLeft(held)) << "the clock runs again";
        // If the clock was held at "01:20", which is 80 seconds, then 79 or 78 are accepted now;
        // counting the three held seconds as well would leave about 75 and fail.
        EXPECT_GE(SecondsLeft(), SecondsLeft(held) - 2) << "from where it was held, " << held;
        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(game->WaitFor([] { return PopupOpen(PopupIDs::challengeQuitPopup); }, 5.0));
        const engine::GameObject& yes = *question.FindDescendant("btn_yes");
        ASSERT_TRUE(game->WaitUntilTappable(yes, 5.0));
        game->Tap(yes);
        ASSERT_TRUE(game->WaitFor([] { return On(ScreenIDs::mainScreenID); }, 5.0));
        EXPECT_FALSE(GameConstants::isChallengeModeActive);
        EXPECT_FALSE(SoundHandler::IsLoopSoundPlaying());
        const int normalMusic = SoundHandler::GetSoundIndexMap(SoundType::BG_MUSIC);
        // The clip playing must be the one the sound handler currently assigns to the background
        // music, so music left over from the challenge is caught.
        EXPECT_EQ(game->Audio().MusicClip(), SoundHandler::GetClip(SoundType::BG_MUSIC, normalMusic).value_or("?"));
        // Leaves the panel a second to go away before its canvas is checked.
        game->App().Advance(1.0);
        EXPECT_FALSE(CoinsPanel()._canvas->Enabled()) << "the panel goes with the challenge";
        game->Screenshot(Shot("13_quit_home"));
        EXPECT_EQ(Controller().Coins(), balance) << "quitting pays nothing";

        stats = Preferences::GetChallengeDBData();
        EXPECT_EQ(stats.challengesPlayed, 1);
        EXPECT_EQ(stats.powerplayPlayed, 1);
        // A challenge that is quit counts as played, but as neither won nor lost.
        EXPECT_EQ(stats.challengesWon + stats.challengesLost, 0);
        EXPECT_EQ(stats.coinsWon, 0);
        EXPECT_EQ(analytics.Count("challenge_powerplay_clicked"), 1);
        // The back key was pressed twice, answered once with no and once with yes.
        EXPECT_EQ(analytics.Count("challenge_quit_shown"), 2);
        EXPECT_EQ(analytics.Count("challenge_quit_no_clicked"), 1);
        EXPECT_EQ(analytics.Count("challenge_quit_yes_clicked"), 1);
    }
    std::unique_ptr<GameHarness> again = Start(folder);
    ASSERT_TRUE(again->StartGame());
    // Compares the whole record with the one from the first game, so a field that was not saved is
    // noticed whichever it is.
    EXPECT_EQ(Preferences::GetChallengeDBData(), stats);
    EXPECT_EQ(Controller().Coins(), balance);
    ASSERT_TRUE(again->TapPlay());
    EXPECT_TRUE(again->WaitFor([] { return LevelOnGamePage(TriggerLevel(1) + 1); }, 15.0));
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
}

// Runs both tours in each language, since boards, words and titles differ between them; the
// language code becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Languages, ChallengeTour, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
