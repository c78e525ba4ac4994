// Starts the shipped game through the end-to-end harness on the given user folder, with the
// local app store keeping its receipts there, and buys coin packs one after another. A new
// folder starts with a player past the tutorial holding 200 coins. Once the start's purchase
// fetch has been handled and saved it prints "settled <coins> <credited orders>"; after each
// purchase the store has taken payment for it prints "paid <transaction>". The round says how
// the store answers: "answered" (paid, then confirmed), "unconfirmed" (paid, its confirm fails)
// or "held" (one purchase paid and never answered); "settle" buys nothing. Runs until killed;
// exits 3 when the game stops answering.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include "engine/core/Log.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/monetization/IAPManager.h"
#include "platform/store/LocalStoreClient.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using PTQ::GameHarness;
using Kind = platform::LocalStoreClient::Request::Kind;

constexpr const char* kPack = "coins_small";

struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw Stuck(what);
    }
}

class Buyer {
public:
    Buyer(const std::filesystem::path& userDir, std::string_view round)
        : round(round), game(std::make_shared<GameHarness::UserFolder>(userDir)) {
        game.UseLanguage("en");
    }

    void Play() {
        if (!game.Settings().HasKey("GAME_PROGRESS")) {
            PTQ::ShippedGame::StoreProgressUpTo(7);
            PTQ::ShippedGame::PowerupsAlreadyIntroduced();
            Require(game.Settings().Save(), "the new player could not be saved");
        }
        game.GiveConsent();
        Require(game.StartGame(60.0), "the game page never came");
        Require(game.WaitFor([] { return PTQ::MobileTools::IAPManager::Instance()->IsInitialized(); }, 30.0),
                "the store never connected");
        Require(game.WaitFor([this] { return game.Store().Count(Kind::FetchPurchases) > 0; }, 30.0),
                "the start never fetched the purchases");
        // The fetch's answer and the orders it hands back.
        game.App().Advance(2.0);
        Settle();
        while (round == "settle") {
            game.App().Advance(1.0);
        }
        platform::StoreBehaviour behaviour;
        if (round == "unconfirmed") {
            behaviour.confirm = platform::StoreBehaviour::Confirm::Failure;
        } else if (round == "held") {
            behaviour.latencySeconds = 1.0e6;
        }
        game.Store().SetBehaviour(behaviour);
        while (true) {
            Buy();
            game.App().Advance(1.0);
        }
    }

private:
    void Settle() {
        Require(game.Settings().Save(), "the store refused the save");
        std::printf("settled %d %zu\n", PTQ::ShippedGame::Controller().Coins(), PTQ::Preferences::CreditedOrders().size());
        std::fflush(stdout);
    }

    void Buy() {
        const std::size_t before = game.Store().Receipts().size();
        if (game.Store().PurchaseUnderway()) {
            return;
        }
        PTQ::MobileTools::IAPManager::Instance()->BuyProduct(kPack);
        Require(game.Store().Receipts().size() == before + 1, "the store took no payment");
        std::printf("paid %s\n", game.Store().Receipts().back().transactionId.c_str());
        std::fflush(stdout);
    }

    std::string round;
    GameHarness game;
};

} // namespace

int main(int argc, char** argv) {
    const std::string_view round = argc == 3 ? argv[2] : "";
    if (round != "answered" && round != "unconfirmed" && round != "held" && round != "settle") {
        std::fputs("usage: store_kill_driver USER_DIR answered|unconfirmed|held|settle\n", stderr);
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    try {
        Buyer buyer{std::filesystem::path(argv[1]), round};
        buyer.Play();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "store_kill_driver: stuck: %s\n", error.what());
        return 3;
    }
    return 0;
}
