#pragma once
#include <string_view>

namespace PTQ {

// The names in the cloud database: the folder of the accounts' records and the short field
// names of one record. Short, because every upload sends them all.
class Node {
public:
    static constexpr std::string_view Users = "au";
    static constexpr std::string_view OS = "os";
    static constexpr std::string_view VersionCode = "vc";
    static constexpr std::string_view TimeStamp = "ts";
    static constexpr std::string_view coins = "c";
    static constexpr std::string_view intelligence = "ig";
    static constexpr std::string_view tutorialCompleted = "tc";
    static constexpr std::string_view levelCompleted = "lc";
    static constexpr std::string_view bullseyeCount = "be";
    static constexpr std::string_view bullseyeLockState = "bel";
    static constexpr std::string_view bullseyeUsed = "beu";
    static constexpr std::string_view bullseyePurchased = "bep";
    static constexpr std::string_view fireworksCount = "fw";
    static constexpr std::string_view fireworkLockState = "fwl";
    static constexpr std::string_view fireworkUsed = "fwu";
    static constexpr std::string_view fireworkPurchased = "fwp";
    static constexpr std::string_view hintCount = "hc";
    static constexpr std::string_view hintLockState = "htl";
    static constexpr std::string_view hintPurchased = "htp";
    static constexpr std::string_view hintUsed = "htu";
    static constexpr std::string_view activeLevel = "al";
    static constexpr std::string_view adsRemvoed = "ar";
    static constexpr std::string_view rewardedStartTime = "rwdt";
    static constexpr std::string_view rewardedWatchLimit = "rwdl";
    static constexpr std::string_view rewardedTimerActive = "rwdac";
    static constexpr std::string_view coinsData = "cd";
    // Reserved in the record; nothing writes or reads it.
    static constexpr std::string_view powerupData = "pd";
    static constexpr std::string_view maxStreak = "ms";
    static constexpr std::string_view maxStreakLevel = "msl";
    static constexpr std::string_view challengeData = "chd";
};

} // namespace PTQ
