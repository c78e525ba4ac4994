/*
 * Checks how the save manager gathers the parts of registered saveables into one JSON record, and
 * above all when it must not overwrite what is stored. Saveables are registered with a lifetime
 * token, a save asks the living ones for their parts, and the result goes to the game progress
 * preference and is announced through an event. The fixture counts those announcements, so a test
 * can tell a real write from a skipped one. Stored records are planted through the preferences or,
 * for odd column types, straight into the SQLite file.
 */
#include "game/save/SaveManager.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

// Returns whatever part the test has put in, and fails the test if the manager ever asks for a
// save with shouldIgnore set.
struct FakeSaveable : ISaveable {
    std::string id = "save";
    nlohmann::ordered_json part;
    std::string SaveId() const override { return id; }
    nlohmann::ordered_json Save(bool shouldIgnore) override {
        EXPECT_FALSE(shouldIgnore);
        return part;
    }
};

// Settles something on pause (as a finished level is paid), in its own pause handler or when
// the manager asks first.
struct SettlingSaveable : engine::Component, ISaveable {
    // Goes into the saved record, which therefore shows whether settling came before the write.
    bool settled = false;
    std::string SaveId() const override { return "save"; }
    nlohmann::ordered_json Save(bool) override { return {{"settled", settled}}; }
    void BeforePauseSave() override { settled = true; }
    // Resuming does not clear the flag: once settled, it stays settled.
    void OnApplicationPause(bool paused) override { settled = settled || paused; }
};

// Counts the save announcements; the lifetime token tells the event how long this listener exists.
struct SavingCounter {
    engine::Lifetime lifetime;
    int saves = 0;
    engine::LifetimeToken Token() const { return lifetime.Token(); }
    void OnSavingData() { ++saves; }
};

// Allows saving and fills a small part with a number, an array and a text, so one save covers
// several JSON types. The members are destroyed in reverse order, so the app goes before the
// settings store it was used with.
class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() {
        GameEvents::OnDataSaveCalled.Add(&counter, &SavingCounter::OnSavingData);
        Preferences::SetIsTutorialCompleted(true);
        GameConstants::shouldSave = true;
        saveable.part = nlohmann::ordered_json::object();
        saveable.part["a"] = 1;
        saveable.part["b"] = {true, false};
        saveable.part["c"] = "x";
    }
    // Runs before the members are destroyed, so a manager that goes down after this point finds
    // saving switched off.
    ~SaveManagerTest() override { GameConstants::shouldSave = false; }

    // Each call makes a further manager and leaves earlier ones alive. Tests use a second one to
    // stand for a later session that has to read the stored record itself.
    SaveManager& NewManager() {
        SaveManager& made = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        return made;
    }

    TempSettingsStore temp;
    engine::TestApp app;
    SavingCounter counter;
    FakeSaveable saveable;
    // Kept apart from the saveable, so a test can hand out a living or an ended lifetime for the
    // same object.
    engine::Lifetime saveableLife;
};

TEST_F(SaveManagerTest, WritesOneCompactRecordOfEverySaveableAndAnnouncesIt) {
    SaveManager& manager = NewManager();
    manager.Register(saveable, saveableLife.Token());
    engine::LogCapture log;
    manager.Save();
    const std::string expected = R"({"save":{"a":1,"b":[true,false],"c":"x"}})";
    EXPECT_EQ(Preferences::GameProgress(), expected);
    // The line says how much was written, at debug level, never what.
    const std::vector<engine::LogCapture::Line> lines = log.Lines();
    // Searches by prefix, since other lines may be logged during the save as well.
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const engine::LogCapture::Line& each) { return each.text.starts_with("[saveProgress]"); });
    ASSERT_NE(line, lines.end());
    // The record here has 41 characters, and its one member is the single id "save".
    EXPECT_EQ(line->text, "[saveProgress]:" + std::to_string(expected.size()) + " characters, an object of 1 member");
    EXPECT_EQ(line->level, engine::LogLevel::Debug);
    EXPECT_EQ(counter.saves, 1);
}

TEST_F(SaveManagerTest, SavesOnlyOnceTheTutorialIsDoneAndSavingIsAllowed) {
    SaveManager& manager = NewManager();
    manager.Register(saveable, saveableLife.Token());
    Preferences::SetGameProgress("{\"save\":{}}");
    // Each pair leaves just one of the two conditions unmet, so both are shown to block a save on
    // their own.
    for (const auto& [tutorialDone, allowed] : {std::pair{false, true}, std::pair{true, false}}) {
        Preferences::SetIsTutorialCompleted(tutorialDone);
        GameConstants::shouldSave = allowed;
        // Both ways into a save are tried, the pause and the direct call, and neither may touch
        // the stored text.
        app.Pause(true);
        app.Pause(false);
        manager.Save();
        EXPECT_EQ(Preferences::GameProgress(), "{\"save\":{}}");
    }
    EXPECT_EQ(counter.saves, 0);
    Preferences::SetIsTutorialCompleted(true);
    GameConstants::shouldSave = true;
    app.Pause(true);
    EXPECT_EQ(counter.saves, 1) << "pausing saves";
    app.Pause(false);
    EXPECT_EQ(counter.saves, 1) << "resuming does not";
}

TEST_F(SaveManagerTest, TextsWithQuotesAndBackslashesRoundTrip) {
    SaveManager& manager = NewManager();
    saveable.part = {{"text", "say \"hi\" \\ \n\x01 ёж"}};
    manager.Register(saveable, saveableLife.Token());
    manager.Save();
    EXPECT_EQ(Preferences::GameProgress(), "{\"save\":{\"text\":\"say \\\"hi\\\" \\\\ \\n\\u0001 ёж\"}}");

    // A fresh manager has to parse the stored text, which makes this a true round trip.
    SaveManager& reader = NewManager();
    const auto part = reader.LoadSave("save");
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ((*part)["text"], "say \"hi\" \\ \n\x01 ёж");
}

TEST_F(SaveManagerTest, LoadSaveYieldsNothingForMissingIdsAndBeforeAnySave) {
    SaveManager& manager = NewManager();
    // With nothing stored yet the result is empty, and that emptiness is not remembered: the next
    // call reads the preference again.
    EXPECT_FALSE(manager.LoadSave("save").has_value());
    Preferences::SetGameProgress(R"({"save": {"a": 2}})");
    EXPECT_EQ(manager.LoadSave(saveable)->at("a"), 2) << "an empty record is read again next time";
    EXPECT_FALSE(manager.LoadSave("other").has_value());
    Preferences::SetGameProgress(R"({"save": {"a": 3}})");
    // Once a record has been read, the manager keeps it, so the 3 written behind its back is not
    // seen.
    EXPECT_EQ(manager.LoadSave("save")->at("a"), 2) << "the record is read once";
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsKeptAsideBeforeItCanBeReplaced) {
    // Cut off in the middle of an array, as a partly written record would be.
    const std::string damaged = R"({"save": {"a": 1, "levels": [)";
    Preferences::SetGameProgress(damaged);
    SaveManager& manager = NewManager();
    manager.Register(saveable, saveableLife.Token());
    engine::LogCapture log;
    // Already the failed load makes the copy; the save after it is then free to replace the
    // record.
    EXPECT_FALSE(manager.LoadSave("save").has_value());
    EXPECT_TRUE(log.Contains("the saved progress cannot be read; it is kept under \"GAME_PROGRESS_BACKUP\""));
    manager.Save();
    EXPECT_EQ(temp.Store().GetString(Preferences::GAME_PROGRESS_BACKUP), damaged);
    EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"a":1,"b":[true,false],"c":"x"}})");
    // On disk before anything else was saved.
    engine::SettingsStore onDisk(temp.Store().File());
    EXPECT_EQ(onDisk.GetString(Preferences::GAME_PROGRESS_BACKUP), damaged);

    // A second damaged record does not replace the first copy; a save alone also protects it.
    Preferences::SetGameProgress("[1,2,3]");
    // This text is valid JSON but not an object, and it is put aside as well. No load is called
    // here, so the save itself must look at the stored record before writing, and the copy takes
    // the next numbered key.
    SaveManager& later = NewManager();
    later.Register(saveable, saveableLife.Token());
    later.Save();
    EXPECT_EQ(temp.Store().GetString("GAME_PROGRESS_BACKUP_2"), "[1,2,3]");
    EXPECT_EQ(temp.Store().GetString(Preferences::GAME_PROGRESS_BACKUP), damaged);
}

// A record stored as a number or as raw bytes is kept aside like broken text, not dropped.
TEST_F(SaveManagerTest, ARecordStoredAsAnotherTypeIsKeptAsideBeforeItCanBeReplaced) {
    // The value is an SQL literal placed in the insert below, and kept is the text expected in the
    // backup. The bytes case holds a well-formed record, so it is the stored type that makes the
    // manager refuse it.
    const struct {
        const char* name;
        const char* value;
        const char* kept;
    } cases[] = {{"integer", "12345", "12345"}, {"bytes", "X'7B2273617665223A7B7D7D'", "{\"save\":{}}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the first case's backup, so the second case is expected under the same key and
        // not a numbered one.
        temp.Store().DeleteAll();
        temp.Restart();
        // The row is written with SQLite directly to get a column type other than text; the store
        // is reopened afterwards to pick it up.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(temp.Store().File().c_str(), &raw), SQLITE_OK);
        const std::string insert =
            std::string("INSERT OR REPLACE INTO settings (key, value) VALUES ('GAME_PROGRESS', ") + c.value + ")";
        ASSERT_EQ(sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        temp.Reopen();
        // The tutorial flag went with DeleteAll, and without it the manager would not save at all.
        Preferences::SetIsTutorialCompleted(true);

        SaveManager& manager = NewManager();
        manager.Register(saveable, saveableLife.Token());
        engine::LogCapture log;
        EXPECT_FALSE(manager.LoadSave("save").has_value());
        EXPECT_TRUE(log.Contains("the saved progress is not stored as text; it is kept under \"GAME_PROGRESS_BACKUP\""));
        manager.Save();
        EXPECT_EQ(temp.Store().GetString(Preferences::GAME_PROGRESS_BACKUP), c.kept);
        EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"a":1,"b":[true,false],"c":"x"}})");
    }
}

TEST_F(SaveManagerTest, ASaveableThatHasGoneKeepsItsLastPart) {
    SaveManager& manager = NewManager();
    // Held by pointer so that the lifetime can end in the middle of the test while the saveable
    // object itself still exists.
    auto life = std::make_unique<engine::Lifetime>();
    manager.Register(saveable, life->Token());
    manager.Save();
    const std::string saved = Preferences::GameProgress();
    life.reset();
    // The manager no longer asks the saveable, but writes the part it had from the save before, so
    // the record stays the same.
    manager.Save();
    EXPECT_EQ(Preferences::GameProgress(), saved);

    // One that never saved here keeps the part stored before.
    SaveManager& next = NewManager();
    FakeSaveable gone;
    // A default token belongs to no lifetime, so this saveable counts as gone from the start.
    next.Register(gone, engine::LifetimeToken());
    next.Save();
    EXPECT_EQ(Preferences::GameProgress(), saved);
}

TEST_F(SaveManagerTest, NothingIsWrittenWithoutSaveablesOrWithTwoOfOneId) {
    Preferences::SetGameProgress(R"({"save":{"a":9}})");
    SaveManager& empty = NewManager();
    // Without saveables the result would be an empty record, so the stored progress is left alone.
    empty.Save();
    EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"a":9}})");

    SaveManager& manager = NewManager();
    // Has the same default id as the fixture's saveable. The manager does not pick one of the two
    // but gives up the whole write.
    FakeSaveable twin;
    manager.Register(saveable, saveableLife.Token());
    manager.Register(twin, saveableLife.Token());
    engine::LogCapture log;
    manager.Save();
    EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"a":9}})");
    EXPECT_TRUE(log.Contains("two saveables share the id \"save\""));
    // Covers both managers: a save that writes nothing is not announced either.
    EXPECT_EQ(counter.saves, 0);
}

TEST_F(SaveManagerTest, APauseWriteSeesWhatSaveablesSettleOnPauseInEitherCreationOrder) {
    // With the manager created first, its pause handling may come before the saveable's own, and
    // then only the BeforePauseSave call can settle in time.
    for (const bool managerFirst : {true, false}) {
        SaveManager* manager = managerFirst ? &NewManager() : nullptr;
        auto& settling = engine::GameObject::Create("Settling").AddComponent<SettlingSaveable>();
        if (manager == nullptr) {
            manager = &NewManager();
        }
        manager->Register(settling, settling.Token());
        app.Pause(true);
        EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"settled":true}})") << "manager first " << managerFirst;
        app.Pause(false);
        engine::Component::Destroy(settling.gameObject());
        engine::Component::Destroy(manager->gameObject());
        // Destroying the manager saves once more, so the frame has to run before the record is
        // cleared for the next round.
        app.RunFrames(1);
        Preferences::SetGameProgress("");
    }
}

TEST_F(SaveManagerTest, ASaveableWithNothingToWriteLeavesItsStoredPart) {
    Preferences::SetGameProgress(R"({"save":{"a":9}})");
    SaveManager& manager = NewManager();
    // A null part means there is nothing to write; the manager keeps the stored part and does not
    // put null in its place.
    saveable.part = nullptr;
    manager.Register(saveable, saveableLife.Token());
    manager.Save();
    EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"a":9}})");
}

TEST_F(SaveManagerTest, DestroyingTheManagerSavesOnceMore) {
    SaveManager& manager = NewManager();
    manager.Register(saveable, saveableLife.Token());
    // No save is called here: the destruction, carried out by the time the frame has run, must
    // write and announce the record by itself.
    engine::Component::Destroy(manager.gameObject());
    app.RunFrames(1);
    EXPECT_EQ(counter.saves, 1);
    EXPECT_EQ(Preferences::GameProgress(), R"({"save":{"a":1,"b":[true,false],"c":"x"}})");
}

} // namespace
} // namespace PTQ
