#pragma once
#include <string_view>

namespace PTQ {

// The player's coin balance and the lifetime tallies of where coins went: spent per powerup and
// earned by levels, chapters and bonus words. Nothing here checks that the balance stays at or
// above 0, and only the tallies are stored; the balance goes into the saved record.
class CoinWallet {
public:
    int Coins() const { return coins; }
    void SetCoins(int value);
    void Give(int amount);
    void Deduct(int amount);
    // The counter in the HUD shows the balance at once.
    void ShowBalance() const;

    // A negative amount hands coins back.
    static void RecordPowerupSpend(std::string_view powerup, int amount);
    static void RecordLevelEarnings(int levelReward, int chapterReward, int bonusWordCoins);

private:
    int coins = 0;
};

} // namespace PTQ
