/*
 * Plays long runs of the game by finger, from the tutorial through many levels, and taps the game
 * page's buttons in each level before spelling its board. Session owns the running game and can
 * replace it with a new one on the same folder; the tests call Start, PlayTutorial and then
 * PlayLevel in rising order. While words are spelled, it records the balance and the number on the
 * coin counter as they change, and the tests compare the two lists at the end. A failed ASSERT
 * leaves only the function it stands in, so most steps are wrapped in ASSERT_NO_FATAL_FAILURE to
 * pass the failure up.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/RewardAdButton.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "game/menus/UIHudBar.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ToastManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// Throws where a part is missing, which ends the test with a message and lets callers use the
// reference unchecked. The object belongs to the running game, so no reference may be kept over a
// Restart.
template <typename T> T& Find() {
    T* found = engine::GameObject::FindObjectOfType<T>();
    if (found == nullptr) {
        throw std::runtime_error("a part of the game is missing");
    }
    return *found;
}

// A player going through the game the way a new one does: the tutorial and then level after
// level in one run, by finger, tapping every button the game page offers on the way.
class Session {
public:
    // Without a folder the harness makes its own; with one, the session goes on from what is saved
    // there.
    Session(std::string language, std::shared_ptr<GameHarness::UserFolder> folder = nullptr)
        : language(std::move(language)),
          game(folder ? std::make_unique<GameHarness>(std::move(folder)) : std::make_unique<GameHarness>()) {
        // The parameter of the same name has been moved from by now, so the member has to be named
        // explicitly.
        game->UseLanguage(this->language);
    }

    GameHarness& Game() { return *game; }
    const engine::LogCapture& Log() const { return log; }
    // The values the HUD counter showed while coin letters landed, and the balance they stood for.
    const std::vector<int>& CounterSteps() const { return counterSteps; }
    const std::vector<int>& BalanceSteps() const { return balanceSteps; }
    int LongestCoinRun() const { return longestCoinRun; }

    void Start() {
        game->GiveConsent();
        ASSERT_TRUE(game->StartGame());
        ASSERT_TRUE(game->TapPlay());
    }

    // The system ends the backgrounded game; the player opens it again on the same folder.
    void Restart() {
        game->PauseAndResume();
        game->Kill();
        // Holding the folder here keeps it alive between the end of the old game and the start of
        // the new one.
        const std::shared_ptr<GameHarness::UserFolder> folder = game->Folder();
        // The old game has to be gone first: assigning the new one directly would build it while
        // the old one still exists.
        game.reset();
        game = std::make_unique<GameHarness>(folder);
        // The new harness starts without these settings, so language and consent are given again.
        // The recorded steps belong to the session and carry on.
        game->UseLanguage(language);
        game->GiveConsent();
        ASSERT_TRUE(game->StartGame());
        ASSERT_TRUE(game->TapPlay());
    }

    void PlayTutorial() {
        // The tutorial is level 0.
        ASSERT_TRUE(game->WaitFor([] { return LevelOnGamePage(0); }, 10.0));
        game->Screenshot(fmt::format("session_{}_level_0", language));
        const int words = static_cast<int>(Controller().CurrentActiveLevel()->Level()->Words().size());
        for (int step = 0; step < words; ++step) {
            // Each step names its word once the last one has landed.
            ASSERT_TRUE(game->WaitFor([step] { return GameConstants::tutorialWordFoundCounter == step && !GameConstants::isTutorialPaused; }, 5.0));
            ASSERT_TRUE(GameConstants::currentTutorialWord.has_value());
            Spell(GameConstants::currentTutorialWord->Word());
        }
        // The tutorial's end page plays to its play button, which opens level 1.
        ASSERT_TRUE(game->TapTutorialPlay());
    }

    // Plays level `number` from its start on the game page to the start of the next one.
    void PlayLevel(int number) {
        SCOPED_TRACE(fmt::format("level {}", number));
        // A mystery gift may stand before the level; it is dealt with on the way.
        ASSERT_TRUE(ShippedGame::ReachLevelPastAnyGift(*game, number, 15.0));
        UIGameScreen& screen = Find<UIGameScreen>();
        // The buttons grow in after the view switch and the introductions are looked at.
        game->App().Advance(2.0);
        game->Screenshot(fmt::format("session_{}_level_{}", language, number));

        const UIHudBar& hud = Find<UIHudBar>();
        EXPECT_EQ(hud.txtPageTitle->GetText(), GameplayTexts::Fill("gameplay_level_title", number)) << "the page title";
        // An introduction lies over the page, so it is closed before the buttons are tried.
        CloseIntroductions(screen);
        // The buttons come before the board, because the hint needs a letter that is still hidden.
        // Powerups may complete words here, and SpellTheBoard allows for that.
        ASSERT_NO_FATAL_FAILURE(TapEveryButton(screen, hud));
        ASSERT_NO_FATAL_FAILURE(SpellTheBoard());
        ASSERT_TRUE(game->TapContinue()) << "the level-complete page lets the player on";
        // The next call of PlayLevel starts by reaching this same level again, which it then finds
        // already open.
        EXPECT_TRUE(ShippedGame::ReachLevelPastAnyGift(*game, number + 1, 15.0)) << "the next level starts";
    }

private:
    void Spell(const std::string& word) {
        SCOPED_TRACE(word);
        ASSERT_NE(CoinController::Instance(), nullptr);
        CoinController& counter = *CoinController::Instance();
        ASSERT_TRUE(game->SpellOnWheel(word));
        // Each coin letter pays one coin as its cell fills; the counter steps with each landing.
        int run = 0;
        // Both the wait's condition and the recorder: each poll notes a value if it differs from
        // the last one. A balance going 10, 11, 12 and a counter showing 10, 10, 11, 12 both give
        // 10, 11, 12, so a counter that merely lags still matches.
        const auto watch = [&] {
            const int balance = Controller().Coins();
            if (balanceSteps.empty() || balanceSteps.back() != balance) {
                balanceSteps.push_back(balance);
                ++run;
            }
            const int shown = std::stoi(counter.coinsText->GetText());
            if (counterSteps.empty() || counterSteps.back() != shown) {
                counterSteps.push_back(shown);
            }
            // Letters, flying coins and powerups must all have finished; stopping with coins in
            // the air would leave the counter's last steps out of the record.
            return !Controller().IsAnimatingLetters() && counter.FlyingCoins() == 0 && !GameConstants::isPowerupActive;
        };
        EXPECT_TRUE(game->WaitFor(watch, 8.0));
        // Keeps the largest number of balance changes seen during one word, which the English test
        // uses to show that some word paid more than one coin.
        longestCoinRun = std::max(longestCoinRun, run);
    }

    void CloseIntroductions(UIGameScreen& screen) {
        // One introduction may follow another, so the overlay is looked at again after each one.
        // Three tries at most: an overlay that stays open fails the check below and does not loop
        // forever.
        for (int tries = 0; tries < 3 && screen.hintOverlayObject->ActiveInHierarchy(); ++tries) {
            // A forced introduction does not go away at a tap on the overlay, so its powerup is
            // used instead.
            if (screen.IsForceHintActive()) {
                UseForcedPowerup(screen);
            } else {
                game->Tap(*screen.hintOverlayObject);
            }
            game->App().Advance(1.0);
        }
        EXPECT_FALSE(screen.hintOverlayObject->ActiveInHierarchy()) << "the introduction closes";
    }

    // A forced introduction ends only when the powerup is used.
    void UseForcedPowerup(UIGameScreen& screen) {
        GameController& controller = Controller();
        // Unused means that the bullseye is unlocked but has not been fired yet, so it is the one
        // being introduced; otherwise the fireworks are.
        if (Preferences::BullsEyeUnlockState() == UnlockState::Unused) {
            ASSERT_TRUE(game->WaitUntilTappable(screen.btnBullseyePowerup->btnPowerup->gameObject(), 3.0));
            game->Tap(screen.btnBullseyePowerup->btnPowerup->gameObject());
            // The bullseye's button only opens the pick. It fires once an empty cell is tapped, so
            // the controller is asked for one.
            ASSERT_TRUE(controller.PlayerSelectingHint());
            engine::RectTransform* cell = controller.GetEmptyCellPosition();
            ASSERT_NE(cell, nullptr);
            game->Tap(cell->gameObject());
        } else {
            ASSERT_TRUE(game->WaitUntilTappable(screen.btnFireworksPowerup->btnPowerup->gameObject(), 3.0));
            game->Tap(screen.btnFireworksPowerup->btnPowerup->gameObject());
        }
        EXPECT_TRUE(game->WaitFor([&] { return !controller.IsBullseyeAnimating() && !GameConstants::isPowerupActive; },
                                  8.0));
    }

    // Every button of the page does what it is for, or says why it cannot yet.
    void TapEveryButton(UIGameScreen& screen, const UIHudBar& hud) {
        GameController& controller = Controller();

        ASSERT_TRUE(game->WaitUntilTappable(hud.btnCoinsShop->gameObject(), 3.0)) << "the coin counter";
        game->Tap(hud.btnCoinsShop->gameObject());
        // The store is opened and left again first, so that the remaining taps find the game page
        // in front.
        const ScreenManager& pages = *ScreenManager::Instance();
        ASSERT_TRUE(game->WaitFor([&] { return pages.IsScreenActive(ScreenIDs::storeScreenID); }, 5.0))
            << "the coin counter opens the store";
        ASSERT_TRUE(game->WaitUntilTappable(hud.btnBack->gameObject(), 3.0)) << "the store's back button";
        game->Tap(hud.btnBack->gameObject());
        ASSERT_TRUE(game->WaitFor([&] { return pages.IsScreenActive(ScreenIDs::gameScreenID); }, 5.0))
            << "back from the store to the level";

        // Three answers: the cooldown's toast once enough ads were watched, a loaded ad that plays
        // and pays at once, or the wait for one.
        const bool coolingDown = AdMediationHandler::Instance()->isRewardedTimerRunning;
        // Showing an ad and showing the wait each write their own log line. The sum of both must
        // grow by one, whichever answer the tap gets.
        const std::size_t adAnswers = log.Count("Showing fetching panel") + log.Count("ShowingRewardedAd");
        ASSERT_TRUE(game->WaitUntilTappable(screen.btnRewardedAd->gameObject(), 3.0)) << "the free-coins button";
        game->Tap(screen.btnRewardedAd->gameObject());
        PopupManager& popups = *PopupManager::Instance();
        if (coolingDown) {
            const std::string toast = GameplayTexts::Localized("toast_rewarded_timer_running");
            // The time left stands where the text has "{0}", so only the part before it is
            // compared: "Back in {0}" is checked as "Back in ". Without a placeholder the whole
            // text has to match.
            EXPECT_EQ(Find<ToastManager>().txtMsg->GetText().substr(0, toast.find("{0}")), toast.substr(0, toast.find("{0}")))
                << "the free-coins button says it is cooling down";
        } else {
            EXPECT_EQ(log.Count("Showing fetching panel") + log.Count("ShowingRewardedAd"), adAnswers + 1)
                << "the free-coins button answers: an ad, or the wait for one";
        }
        if (popups.IsPopupActive(PopupIDs::rewardAdFetching)) {
            // The wait is not sat out here; closing it frees the page for the next buttons.
            popups.CloseActivePopup(true);
        } else if (!coolingDown) {
            // A loaded ad plays at once and pays; the player takes the coins and goes on.
            ASSERT_TRUE(game->WaitFor([&] { return popups.IsPopupActive(PopupIDs::rewardedAdGranted); }, 5.0))
                << "the paid ad's coins";
            engine::GameObject& okay = *ShippedGame::PopupObject(PopupIDs::rewardedAdGranted).FindDescendant("btn_okay");
            ASSERT_TRUE(game->WaitUntilTappable(okay, 3.0));
            game->Tap(okay);
        }
        game->App().Advance(1.0);

        ASSERT_TRUE(game->WaitUntilTappable(*screen.btnExtraWords, 3.0)) << "the bonus-word book";
        game->Tap(*screen.btnExtraWords);
        const engine::Text& toast = *Find<ToastManager>().txtMsg;
        // An empty book answers with a toast, a filled one opens its panel. The panel is hidden
        // again because the shuffle button is tapped next.
        if (controller.CurrentLevelExtraWords().Empty()) {
            EXPECT_EQ(toast.GetText(), GameplayTexts::Localized("toast_extra_words_click")) << "the book answers";
        } else {
            EXPECT_TRUE(screen.views.extraWords->extraWordsPanel->ActiveInHierarchy()) << "the book opens";
            screen.views.extraWords->HidePanel();
        }
        game->App().Advance(1.0);

        LetterWheel& wheel = *controller.letterWheel;
        // Taken before the tap and compared after 1.5 seconds, when the tiles have had time to
        // reach their new places.
        const std::vector<engine::Vec2> before = TilePlaces(wheel);
        ASSERT_TRUE(game->WaitUntilTappable(screen.btnShuffle->gameObject(), 3.0)) << "the shuffle button";
        game->Tap(screen.btnShuffle->gameObject());
        game->App().Advance(1.5);
        // Two letters have just two orders, so a change of places is asked for only with three or
        // more.
        if (wheel.LetterUIs().size() > 2) {
            EXPECT_NE(TilePlaces(wheel), before) << "the shuffle answers";
        }

        // The three powerups draw on the same coins, one after the other, so each reads stock and
        // balance anew before its tap.
        TapHint(screen);
        TapPickPowerup(*screen.btnBullseyePowerup, Preferences::BullsEyeUnlockState());
        TapPickPowerup(*screen.btnFireworksPowerup, Preferences::FireworksUnlockState());
    }

    // Lists places in the wheel's own tile order, so two calls can be compared tile by tile.
    static std::vector<engine::Vec2> TilePlaces(const LetterWheel& wheel) {
        std::vector<engine::Vec2> places;
        for (const LetterUI* tile : wheel.LetterUIs()) {
            places.push_back(tile->transform().AnchoredPosition());
        }
        return places;
    }

    void TapHint(UIGameScreen& screen) {
        GameController& controller = Controller();
        const PowerupButtonGameplay& hint = *screen.btnHint;
        // Coins, stock and revealed letters are read before the tap, as all three may change with
        // it.
        const int coins = controller.Coins();
        const int stock = controller.HintCount();
        const int revealed = RevealedLetters();
        ASSERT_TRUE(game->WaitUntilTappable(hint.btnPowerup->gameObject(), 3.0)) << "the hint button";
        game->Tap(hint.btnPowerup->gameObject());
        // With no stock and too few coins the tap brings up the offer of coins and shows no
        // letter, so the checks below do not apply.
        if (stock == 0 && coins < hint.UnlockCoins) {
            ASSERT_NO_FATAL_FAILURE(DeclineCoinOffer("the hint"));
            return;
        }
        EXPECT_TRUE(game->WaitFor([] { return !GameConstants::isPowerupActive; }, 5.0));
        EXPECT_EQ(RevealedLetters(), revealed + 1) << "the hint shows a letter";
        // The stock is used up before coins are: with a hint in stock the count drops by one, and
        // the price matters only at zero.
        if (stock > 0) {
            EXPECT_EQ(controller.HintCount(), stock - 1) << "the hint comes from the stock";
        } else {
            // A coin letter the hint shows pays its coin.
            EXPECT_GE(controller.Coins(), coins - hint.UnlockCoins) << "the hint is paid with coins";
            EXPECT_LE(controller.Coins(), coins - hint.UnlockCoins + 1) << "the hint is paid with coins";
        }
    }

    // A powerup the player cannot pay for offers coins; the player says no.
    void DeclineCoinOffer(const std::string& what) {
        PopupManager& popups = *PopupManager::Instance();
        ASSERT_TRUE(game->WaitFor([&] { return popups.IsPopupActive(PopupIDs::notEnoughPopup); }, 5.0))
            << what << " asks for coins";
        popups.CloseActivePopup(true);
        // The offer takes the finger until it has slid away.
        const engine::GameObject& offer = ShippedGame::PopupObject(PopupIDs::notEnoughPopup);
        // The manager may drop the popup before its object has gone, so both are waited for;
        // otherwise the next tap could land on the offer.
        EXPECT_TRUE(game->WaitFor([&] { return !popups.IsAnyPopupActive() && !offer.ActiveInHierarchy(); }, 5.0))
            << "the offer closes";
    }

    static int RevealedLetters() {
        int revealed = 0;
        // Each word carries one flag per letter. Flags of {1,0,1} and {0,0,1} add up to 3, so one
        // more shown letter raises the sum.
        for (const auto& [word, flags] : Controller().CurrentActiveLevel()->Progress()->HintIndicesUsed()) {
            revealed += static_cast<int>(std::ranges::count(flags, true));
        }
        return revealed;
    }

    // The bullseye and the fireworks: a tap opens the pick or fires, or asks for coins.
    void TapPickPowerup(PowerupButtonGameplay& button, UnlockState state) {
        // A locked powerup has nothing to offer yet, so it is left alone.
        if (state == UnlockState::Lock) {
            return;
        }
        GameController& controller = Controller();
        const std::string type = button.PowerupType();
        ASSERT_TRUE(game->WaitUntilTappable(button.btnPowerup->gameObject(), 3.0)) << type;
        // Worked out before the tap, which may spend the stock or the coins it depends on. One in
        // stock is enough, whatever the balance.
        const bool affordable = button.PowerupCount > 0 || controller.Coins() >= button.UnlockCoins;
        game->Tap(button.btnPowerup->gameObject());
        if (!affordable) {
            ASSERT_NO_FATAL_FAILURE(DeclineCoinOffer(type));
            return;
        }
        if (type == "bullseye") {
            EXPECT_TRUE(controller.PlayerSelectingHint()) << "the bullseye pick opens";
            // A short pause sets the second tap apart from the first. The pick is cancelled, so no
            // cell is hit here; UseForcedPowerup is where the bullseye is really fired.
            game->App().Advance(0.6);
            game->Tap(button.btnPowerup->gameObject());
            EXPECT_FALSE(controller.PlayerSelectingHint()) << "a second tap cancels the pick";
            return;
        }
        // What is left is the fireworks, which fire at the tap without a pick, so it is enough to
        // wait for their end.
        EXPECT_TRUE(game->WaitFor([] { return !GameConstants::isPowerupActive; }, 10.0)) << "the fireworks end";
    }

    void SpellTheBoard() {
        GameController& controller = Controller();
        // A copy, so that the loop does not depend on the level's own list once the last word
        // finishes the level.
        const std::vector<WordData> words = controller.CurrentActiveLevel()->Level()->Words();
        for (const WordData& word : words) {
            // Asked anew for each word, because spelling the one before may have changed or ended
            // the level.
            const LevelSaveData* progress = controller.CurrentActiveLevel()->Progress();
            // The board can be complete before the list is through, for example when powerups have
            // filled in letters; there is nothing left to spell then.
            if (progress == nullptr || controller.IsLevelFinished()) {
                return;
            }
            // Words found already, by the buttons or by earlier spelling, are passed over.
            if (std::ranges::find(progress->foundWords, word.Word()) == progress->foundWords.end()) {
                ASSERT_NO_FATAL_FAILURE(Spell(word.Word()));
            }
        }
    }

    // Declared before the game, so it is created first and destroyed last and covers the restart
    // too.
    engine::LogCapture log;
    std::string language;
    std::unique_ptr<GameHarness> game;
    // Both lists grow over the whole session, across levels and the restart, and are never
    // cleared.
    std::vector<int> counterSteps;
    std::vector<int> balanceSteps;
    int longestCoinRun = 0;
};

// A new player in English: the tutorial, then twenty levels in one run with a restart after the
// fifth; every level page names its level, every button answers, and the counter steps with
// every coin that lands.
TEST(SessionPlaythrough, EnglishTutorialAndTwentyLevelsInOneRunWithARestart) {
    Session session("en");
    ASSERT_NO_FATAL_FAILURE(session.Start());
    ASSERT_NO_FATAL_FAILURE(session.PlayTutorial());
    for (int level = 1; level <= 20; ++level) {
        ASSERT_NO_FATAL_FAILURE(session.PlayLevel(level));
        if (level == 5) {
            // PlayLevel(5) ends on level 6, so the game is killed there, and PlayLevel(6) has to
            // find that level again after the restart.
            ASSERT_NO_FATAL_FAILURE(session.Restart());
        }
    }
    // The lists must match in full, so a coin that the counter skipped or showed twice would make
    // them differ.
    EXPECT_EQ(session.CounterSteps(), session.BalanceSteps());
    // Without a word that pays several coins, the comparison above would say little about coins
    // landing in quick succession.
    EXPECT_GE(session.LongestCoinRun(), 2) << "some word paid several coins";
    EXPECT_EQ(session.Log().Count("though nothing was marked changed"), 0u)
        << "a window that draws only when something changed would have shown a stale picture";
}

// The same path in the second language, shorter and without a restart; the texts on the page are
// compared with the Russian ones.
TEST(SessionPlaythrough, RussianTutorialAndFiveLevelsInOneRun) {
    Session session("ru");
    ASSERT_NO_FATAL_FAILURE(session.Start());
    ASSERT_NO_FATAL_FAILURE(session.PlayTutorial());
    for (int level = 1; level <= 5; ++level) {
        ASSERT_NO_FATAL_FAILURE(session.PlayLevel(level));
    }
    EXPECT_EQ(session.CounterSteps(), session.BalanceSteps());
    EXPECT_EQ(session.Log().Count("though nothing was marked changed"), 0u);
}

} // namespace
} // namespace PTQ
