/*
 * Checks the two JSON forms of a challenge record: the text Preferences keeps in the settings and
 * the dictionary built for the cloud. Records go through Preferences over a temporary store, or
 * straight from parsed JSON into the constructor. The last test covers a stored text that can't be
 * parsed, which has to survive under a backup key.
 */
#include "game/core/ChallengeDBData.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "game/core/Preferences.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

// The seven values all differ, so two swapped fields show up in a comparison.
ChallengeDBData Counted() {
    ChallengeDBData data;
    data.challengeExp = 1;
    data.challengesWon = 2;
    data.challengesLost = 3;
    data.challengesPlayed = 4;
    data.powerplayPlayed = 5;
    data.coinsWon = 6;
    data.multiplierCoins = 7;
    return data;
}

TEST(ChallengeDBDataTest, StoredAndCloudFormsKeepTheirOwnKeyOrder) {
    TempSettingsStore settings;
    Preferences::SetChallengeDBData(Counted());
    // Compared as text, so key order counts: powerplayPlayed is fifth here but last in the cloud
    // form below.
    EXPECT_EQ(settings.Store().GetString(Preferences::CHALLENGE_DB_DATA),
              R"({"challengeExp":1,"challengesWon":2,"challengesLost":3,"challengesPlayed":4,)"
              R"("powerplayPlayed":5,"coinsWon":6,"multiplierCoins":7})");
    settings.Restart();
    EXPECT_EQ(Preferences::GetChallengeDBData(), Counted());

    EXPECT_EQ(Counted().ToDictionary().dump(),
              R"({"challengeExp":1,"challengesWon":2,"challengesLost":3,"challengesPlayed":4,)"
              R"("coinsWon":6,"multiplierCoins":7,"powerplayPlayed":5})");
    EXPECT_EQ(ChallengeDBData(nlohmann::json::parse(Counted().ToDictionary().dump())), Counted());
}

TEST(ChallengeDBDataTest, ACloudFormReadsWhatItCanAndZeroForTheRest) {
    // A numeric string and a whole-valued float are accepted, so "40" gives 40 and 12.0 gives 12.
    // Text such as "many", the fraction 2.5 and null give 0, as does the absent powerplayPlayed.
    const ChallengeDBData read(nlohmann::json::parse(
        R"({"challengesWon": 3, "coinsWon": "40", "challengeExp": 12.0, "challengesLost": "many",
            "multiplierCoins": 2.5, "challengesPlayed": null})"));
    ChallengeDBData expected;
    expected.challengesWon = 3;
    expected.coinsWon = 40;
    expected.challengeExp = 12;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(ChallengeDBData(nlohmann::json::parse("[3]")), ChallengeDBData{});
}

TEST(ChallengeDBDataTest, NoRecordIsANewOneAndAnUnreadableOneIsKeptAside) {
    TempSettingsStore settings;
    EXPECT_EQ(Preferences::GetChallengeDBData(), ChallengeDBData{});

    // The closing brace is missing, so the text is not valid JSON.
    settings.Store().SetString(Preferences::CHALLENGE_DB_DATA, R"({"challengesWon": 3)");
    EXPECT_EQ(Preferences::GetChallengeDBData(), ChallengeDBData{});
    // Starts from the zero record that the failed read gave, so saving it would lose the old text
    // but for the backup.
    ChallengeDBData changed = Preferences::GetChallengeDBData();
    changed.challengesPlayed += 1;
    Preferences::SetChallengeDBData(changed);
    EXPECT_EQ(Preferences::GetChallengeDBData().challengesPlayed, 1);
    EXPECT_EQ(settings.Store().GetString("CHALLENGE_DB_DATA_BACKUP"), R"({"challengesWon": 3)");
}

} // namespace
} // namespace PTQ
