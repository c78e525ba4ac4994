/*
 * Checks how a balance change becomes coin flights: a counter step and a coin sound per landing, a
 * cap of five coins and a finish callback that runs once. The fixture builds a small HUD on a
 * virtual clock. A typical test sets the starting text, launches a flight, runs the clock to
 * moments between landings and compares text, play count and coins in flight. Some tests put a
 * spend or a second flight inside the first, where older coins must not overwrite a newer balance.
 */
#include "game/gameplay/CoinController.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/anim/TweenRunner.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

// A HUD with a counter and a coin icon, and a few places on the board that pay coins. Frames
// are 1/64 s, and with these timings coin k's landing counts at 0.5 + 0.25 (k - 1) s.
class CoinControllerTest : public ::testing::Test {
protected:
    // A power of two, so whole frames add up in a double without rounding error.
    static constexpr double frame = 1.0 / 64.0;

    void SetUp() override {
        engine::TweenRunner::Install(app);
        app.AddService(input);
        const std::optional<SoundCatalogue> catalogue = SoundCatalogue::Load(DataDir() / "config" / "sounds.json");
        ASSERT_TRUE(catalogue);
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *catalogue);
        coinClip = SoundHandler::GetClip(SoundType::COINS_COLLECTED, 0).value_or("");

        engine::GameObject& hud = engine::GameObject::Create("Hud");
        counter = &hud.CreateChild("Counter").AddComponent<engine::Text>();
        engine::GameObject& icon = hud.CreateChild("CoinIcon");
        icon.transform().SetAnchoredPosition({400, 900});
        engine::GameObject& flights = hud.CreateChild("Flights");
        // Eight start cells, more than the five coins that may fly at once, so the cap can be
        // tested.
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& cell = hud.CreateChild("Cell" + std::to_string(i));
            cell.transform().SetAnchoredPosition({i * 60.0f, -300});
            cells.push_back(&cell.transform());
        }
        coins = &hud.AddComponent<CoinController>();
        coins->coinsText = counter;
        coins->animateTo = &icon.transform();
        coins->hudCoinRect = &icon.transform();
        coins->animationContainer = &flights;
        coins->coinPrefab = engine::Template("Coin", [](engine::GameObject&) {});
        coins->animationDuration = 0.5f;
        coins->delayBetweenCoins = 0.25f;
    }

    // Count must not exceed the eight cells, since the range is not checked.
    std::vector<engine::RectTransform*> Cells(int count) {
        return {cells.begin(), cells.begin() + count};
    }
    // Takes an absolute clock time, so callers add their own start. The half frame of slack stops
    // at the nearest frame: 0.55 s is 35.2 frames and is met at frame 35.
    void RunTo(double seconds) {
        const auto reached = [&] { return app.Clock().Now() + frame / 2 >= seconds; };
        ASSERT_TRUE(reached() || app.RunUntil(reached, seconds));
    }
    std::string Shown() const { return counter->GetText(); }

    // Declared before app, so it is destroyed after the app it is registered with.
    engine::InputService input;
    engine::TestApp app{frame};
    TempSettingsStore store;
    std::shared_ptr<engine::SilentAudioBackend> audio = std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds");
    std::string coinClip;
    engine::Text* counter = nullptr;
    CoinController* coins = nullptr;
    std::vector<engine::RectTransform*> cells;
};

TEST_F(CoinControllerTest, CounterStepsUpAsEachCoinLands) {
    coins->SetCoinsText(100);
    int finishedRuns = 0;
    const double start = app.Clock().Now();
    coins->AnimateCoins(100, 108, Cells(4), [&] { ++finishedRuns; });
    // Each row after the first samples four frames past a landing: 0.5 + 0.0625 = 0.5625. Eight
    // coins of balance over four flying coins give steps of 2.
    const struct {
        double at;
        const char* shown;
        int sounds;
    } steps[] = {{0.25, "100", 0}, {0.5625, "102", 1}, {0.8125, "104", 2}, {1.0625, "106", 3}, {1.3125, "108", 4}};
    for (const auto& step : steps) {
        RunTo(start + step.at);
        EXPECT_EQ(Shown(), step.shown) << "at " << step.at;
        EXPECT_EQ(audio->PlayCount(coinClip), step.sounds) << "at " << step.at;
        EXPECT_EQ(finishedRuns, step.sounds == 4 ? 1 : 0) << "at " << step.at;
    }
    RunTo(start + 3);
    EXPECT_EQ(coins->FlyingCoins(), 0);
}

TEST_F(CoinControllerTest, AtMostFiveCoinsFlyAndTheCounterEndsOnTheBalance) {
    coins->SetCoinsText(100);
    const double start = app.Clock().Now();
    coins->AnimateCoinsNormally(100, 108, Cells(8));
    app.RunFrames(1);
    // After one frame the count already covers the whole run, although the landings are 0.25 s
    // apart.
    EXPECT_EQ(coins->FlyingCoins(), 5);
    RunTo(start + 3);
    // Five landings do not divide a gain of 8 evenly, yet the last one must show the exact
    // balance.
    EXPECT_EQ(Shown(), "108");
    EXPECT_EQ(audio->PlayCount(coinClip), 5);
    EXPECT_EQ(coins->FlyingCoins(), 0);
}

TEST_F(CoinControllerTest, OneCoinShowsTheNewBalanceAndFinishesEvenWhenAlreadyShown) {
    coins->SetCoinsText(140);
    int finishedRuns = 0;
    // Start and end are equal, so the text cannot reveal a landing; only the callback shows that
    // the flight finished.
    coins->AnimateCoins(140, 140, Cells(1), [&] { ++finishedRuns; });
    app.Advance(2);
    EXPECT_EQ(Shown(), "140");
    EXPECT_EQ(finishedRuns, 1);
}

TEST_F(CoinControllerTest, ASpendDuringAFlightIsNeverOverwritten) {
    coins->SetCoinsText(100);
    int finishedRuns = 0;
    const double start = app.Clock().Now();
    // 150 is already the balance; two coins land, then a powerup costs 80.
    coins->AnimateCoins(100, 150, Cells(5), [&] { ++finishedRuns; });
    RunTo(start + 0.8125);
    EXPECT_EQ(Shown(), "120");
    // Balance 150 less 80. The coins still due at 1.0, 1.25 and 1.5 s would have written 130, 140
    // and 150.
    coins->SetCoinsText(70);
    RunTo(start + 3);
    EXPECT_EQ(Shown(), "70");
    EXPECT_EQ(audio->PlayCount(coinClip), 5) << "every landing coin still rings";
    EXPECT_EQ(finishedRuns, 1);

    // A flight that starts after the spend counts again.
    coins->AnimateCoins(70, 80, Cells(2), nullptr);
    app.Advance(3);
    EXPECT_EQ(Shown(), "80");
}

TEST_F(CoinControllerTest, ALateCoinOfAnOlderFlightNeverStepsBack) {
    coins->SetCoinsText(0);
    const double start = app.Clock().Now();
    coins->AnimateCoins(0, 50, Cells(5), nullptr);
    RunTo(start + 0.25);
    // Lands at 0.75 s and shows 60, while the older flight still has landings at 1.0, 1.25 and 1.5
    // s worth 30, 40 and 50.
    coins->AnimateCoins(50, 60, Cells(1), nullptr);
    RunTo(start + 3);
    EXPECT_EQ(Shown(), "60");
}

// Coin letters fill their cells one after the other, each paying its own one-coin flight; a
// newer flight does not silence the landing of the one before.
TEST_F(CoinControllerTest, OverlappingFlightsEachStepTheCounter) {
    coins->SetCoinsText(100);
    const double start = app.Clock().Now();
    for (int k = 0; k < 3; ++k) {
        RunTo(start + 0.125 * k);
        coins->AnimateCoinsNormally(100 + k, 101 + k, Cells(1));
    }
    // The flights start at 0, 0.125 and 0.25 s and so land at 0.5, 0.625 and 0.75 s; the samples
    // fall before, between and after those times.
    const struct {
        double at;
        const char* shown;
    } steps[] = {{0.45, "100"}, {0.55, "101"}, {0.675, "102"}, {0.8, "103"}, {2.0, "103"}};
    for (const auto& step : steps) {
        RunTo(start + step.at);
        EXPECT_EQ(Shown(), step.shown) << "at " << step.at;
    }
}

TEST_F(CoinControllerTest, AnEmptyFlightOnlyFinishes) {
    coins->SetCoinsText(30);
    int finishedRuns = 0;
    coins->AnimateCoins(30, 40, {}, [&] { ++finishedRuns; });
    // No frame has run since the call, so the callback must fire inside AnimateCoins itself.
    EXPECT_EQ(finishedRuns, 1);
    EXPECT_EQ(coins->FlyingCoins(), 0);
}

#ifdef GLYPHSTEAD_DEVTOOLS
TEST_F(CoinControllerTest, DeveloperKeyFliesFiveTestCoins) {
    coins->dummyRect = cells[0];
    engine::Input::InjectKeyPress(engine::Key::U);
    app.RunFrames(2);
    EXPECT_EQ(coins->FlyingCoins(), 5);
    app.Advance(3);
    // The test sets no balance of its own, so the 100 comes from the flight the key starts.
    EXPECT_EQ(Shown(), "100");
    engine::Input::Reset();
}
#endif

} // namespace
} // namespace PTQ
