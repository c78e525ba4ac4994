/*
 * Holds the coin balance in memory and adds to the stored tallies. The two are independent:
 * changing the balance records no tally, and recording one moves no coins, so a caller that needs
 * both must do both. Nor does a change reach the HUD until ShowBalance is called.
 */
#include "game/gameplay/CoinWallet.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "game/core/CoinsData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"

namespace PTQ {

void CoinWallet::SetCoins(int value) {
    coins = value;
    engine::Log::Debug(fmt::format("[GameController] _coins:{}", coins));
}

void CoinWallet::Give(int amount) {
    SetCoins(coins + amount);
    engine::Log::Debug(fmt::format("[GameController] FinalCoins:::{}", coins));
}

void CoinWallet::Deduct(int amount) {
    SetCoins(coins - amount);
}

void CoinWallet::ShowBalance() const {
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(coins);
    }
}

void CoinWallet::RecordPowerupSpend(std::string_view powerup, int amount) {
    CoinsData tally = Preferences::OtherCoinsData();
    // Hints are the default, so a name other than the two below is counted as a hint too.
    int CoinsData::*spent = &CoinsData::coinsSpentHint;
    if (powerup == "bullseye") {
        spent = &CoinsData::coinsSpentBullseye;
    } else if (powerup == "fireworks") {
        spent = &CoinsData::coinsSpentFireworks;
    }
    tally.*spent += amount;
    Preferences::SetOtherCoinsData(tally);
}

void CoinWallet::RecordLevelEarnings(int levelReward, int chapterReward, int bonusWordCoins) {
    // Read, add and write back the whole record, so the tallies not touched here keep their
    // values.
    CoinsData tally = Preferences::OtherCoinsData();
    tally.levelReward += levelReward;
    tally.scratchCard += chapterReward;
    tally.extraWords += bonusWordCoins;
    Preferences::SetOtherCoinsData(tally);
}

} // namespace PTQ
