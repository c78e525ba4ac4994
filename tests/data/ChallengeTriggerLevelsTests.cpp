// Checks the shipped challenge triggers against the shipped chapters of every language.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "game/core/ChallengeTriggerData.h"
#include "game/core/LevelCatalogue.h"
#include "game/remoteconfig/RemoteConfigData.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

// 59 minutes and 59 seconds: 59 * 60 + 59 = 3599, the most that mm:ss shows below an hour.
constexpr int kLongestClockSeconds = 3599;

// The triggers are JSON kept as a text value inside the remote-config defaults, so there are two
// parses: Load reads the outer file, then the text is parsed on its own. Malformed inner text
// makes parse throw, which fails the calling test.
ChallengeTriggerData ShippedTriggers() {
    const RemoteConfigData defaults = RemoteConfigData::Load(DataDir() / "config" / "remote_defaults.json");
    ChallengeTriggerData data;
    from_json(nlohmann::json::parse(defaults.TextOf("challenge_trigger_levels")), data);
    return data;
}

TEST(ChallengeTriggerLevelsTest, EveryClockRunsBetweenOneSecondAndAnHour) {
    engine::LogCapture log;
    const ChallengeTriggerData data = ShippedTriggers();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    ASSERT_FALSE(data.levels.empty());
    for (const auto& [name, seconds] : {std::pair{"levelTime", data.levelTime}, std::pair{"extraTime", data.extraTime}}) {
        EXPECT_GE(seconds, 1) << name;
        EXPECT_LE(seconds, kLongestClockSeconds) << name << " must show as mm:ss";
    }
    EXPECT_GE(data.maxContinue, 0);
    // A multiplier of 1 would leave the reward as it was, so 2 is the least that changes it.
    EXPECT_GE(data.rewardMultiplier, 2);
}

// A chapter's last level ends in the scratch card and the chapter change, which leave no room for
// the offer; a trigger must name a level that offers its challenge once and has one to play.
TEST(ChallengeTriggerLevelsTest, EveryTriggerOffersAChallengeThatEveryLanguagePlays) {
    const ChallengeTriggerData data = ShippedTriggers();
    for (const LanguageType language : {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese}) {
        SCOPED_TRACE(std::string(LevelCatalogue::LanguageCode(language)));
        // Build fills the catalogue for one language, so each language starts from a freshly
        // loaded one.
        auto catalogue = LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json");
        ASSERT_TRUE(catalogue.has_value());
        catalogue->Build(language);
        std::set<int> lastLevels;
        for (const PackInfo& pack : catalogue->packInfos) {
            // back() must not be called on an empty list, so a chapter without levels is passed
            // over here.
            if (!pack.LevelDatas().empty()) {
                lastLevels.insert(pack.LevelDatas().back().GameLevelNumber());
            }
        }
        std::set<int> triggers;
        for (std::size_t i = 0; i < data.levels.size(); ++i) {
            const ChallengeLevel& entry = data.levels[i];
            SCOPED_TRACE(fmt::format("entry {} \"{}\" at level {}", i, entry.challengeID, entry.levelNumber));
            EXPECT_FALSE(entry.challengeID.empty());
            EXPECT_TRUE(entry.powerPlay == "none" || entry.IsCoinPowerPlay() || entry.IsExpPowerPlay());
            EXPECT_GT(entry.levelNumber, 0) << "not the tutorial";
            EXPECT_LE(entry.levelNumber, catalogue->maxLevelNumber);
            EXPECT_FALSE(lastLevels.contains(entry.levelNumber)) << "a chapter's last level";
            // insert gives false in second when the level number is already in the set, so the
            // later of two equal entries is the one reported.
            EXPECT_TRUE(triggers.insert(entry.levelNumber).second) << "a second entry for a level never plays";
            // An entry is matched to a challenge level by its position: with five entries, indices
            // 0 to 4 need at least five levels in the challenge pack.
            EXPECT_LT(i, catalogue->challengePack.LevelDatas().size()) << "no challenge level to play";
        }
    }
}

} // namespace
} // namespace PTQ
