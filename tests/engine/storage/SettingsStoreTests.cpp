/*
 * Exercises the settings store against real SQLite files: typed values, deletes, broken or
 * read-only files, the number of disk syncs, and a process killed while saving. Most tests write
 * through one store in an inner block, let it close, and open a second store on the same path, so
 * that what they read comes from disk and not from memory. Changes live in the store until Save
 * succeeds. Damaged files are prepared before the store opens, because opening is when it detects
 * them and moves them aside. Tests that drop rights or get killed run in a forked child.
 */
#include "engine/storage/SettingsStore.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of declaration.
    std::filesystem::path file = folder / "settings.db";
};

TEST_F(SettingsStoreTest, EachTypeReadsBackAndOtherTypesReadTheDefault) {
    {
        SettingsStore store(file);
        store.SetInt("count", 42);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "Ана");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(file);
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // A value read as another type is not converted: the integer 42 read as a float gives the
    // default -1, just as an absent key does.
    const Case cases[] = {
        {"count", 42, -1.0f, "default"},
        {"volume", -1, 0.75f, "default"},
        {"name", -1, -1.0f, "Ана"},
        {"absent", -1, -1.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
    }
    EXPECT_TRUE(store.HasKey("count"));
    EXPECT_FALSE(store.HasKey("absent"));
}

TEST_F(SettingsStoreTest, OverwritingWithAnotherTypeReplacesTheValue) {
    SettingsStore store(file);
    store.SetInt("key", 3);
    store.SetString("key", "three");
    ASSERT_TRUE(store.Save());
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("key", -1), -1);
    EXPECT_EQ(reopened.GetString("key"), "three");
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredVerbatim) {
    // Each text serves as a key and as the start of its value, the empty one included. The length
    // is given for the text with a zero byte, as the constructor would otherwise stop at that
    // byte.
    const std::string awkward[] = {
        "it's", "x'); DROP TABLE settings; --", "\"quoted\"", std::string("a\0b", 3), "ключ", "", "%s?1",
    };
    {
        SettingsStore store(file);
        for (const std::string& text : awkward) {
            store.SetString(text, text + "|value");
        }
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(file);
    for (const std::string& text : awkward) {
        EXPECT_EQ(store.GetString(text), text + "|value") << text;
    }
}

TEST_F(SettingsStoreTest, DeletesReachTheDiskOnlyWhenSaved) {
    {
        SettingsStore store(file);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("drop");
        EXPECT_FALSE(store.HasKey("drop"));
    }
    {
        // The first store closed with a delete that was not saved; closing does not save, so the
        // key is back.
        SettingsStore store(file);
        EXPECT_TRUE(store.HasKey("drop")) << "an unsaved delete must not reach the disk";
        store.DeleteKey("drop");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(store.GetInt("keep"), 1);
}

TEST_F(SettingsStoreTest, DeleteAllThenNewWritesKeepsOnlyTheNewWrites) {
    {
        SettingsStore store(file);
        store.SetInt("old", 1);
        store.SetString("older", "x");
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        // Written after DeleteAll but before the same Save, so the wipe must not take this newer
        // value with it.
        store.SetInt("new", 2);
        EXPECT_FALSE(store.HasKey("old"));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_FALSE(store.HasKey("older"));
    EXPECT_EQ(store.GetInt("new"), 2);
}

TEST_F(SettingsStoreTest, UnsavedWritesAreNotOnDisk) {
    {
        SettingsStore store(file);
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        // Overwrites a saved value and then adds a new key without saving, so both an old value
        // coming back and a new key vanishing are checked.
        store.SetInt("saved", 2);
        store.SetString("unsaved", "lost");
    }
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(SettingsStoreTest, MissingFolderIsCreated) {
    const std::filesystem::path nested = folder / "user/profile/settings.db";
    {
        SettingsStore store(nested);
        store.SetInt("level", 7);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(SettingsStore(nested).GetInt("level"), 7);
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    const std::string garbage = "this is not a settings store, just some bytes of a broken file\n";
    {
        std::ofstream out(file, std::ios::binary);
        // SQLite accepts an empty file as a new database, so the file must hold real content to
        // count as unreadable.
        for (int line = 0; line < 200; ++line) {
            out << garbage;
        }
    }
    LogCapture log;
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("anything"));
    ASSERT_EQ(log.Count("[SettingsStore]"), 1u);
    EXPECT_EQ(log.Lines().front().level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("is not a readable store"));

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // What follows the prefix varies from run to run, so just the prefix is matched.
        if (entry.path().filename().string().starts_with("settings.db.unreadable-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside.front(), std::ios::binary);
    std::string firstLine;
    std::getline(kept, firstLine);
    EXPECT_EQ(firstLine + "\n", garbage) << "the broken file is kept as it was";

    // The store that met the broken file must go on working: it saves to a fresh file at the
    // original path.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetInt("fresh"), 1);
}

TEST_F(SettingsStoreTest, SecondBrokenFileInTheSameSecondDoesNotReplaceTheFirst) {
    for (const char* content : {"first broken file", "second broken file"}) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store opens it. In the second round it overwrites the store's path, while the
        // file moved aside in the first round has to survive.
        std::ofstream(file, std::ios::binary) << std::string(4096, content[0]) << content;
        SettingsStore store(file);
    }
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        aside += entry.path().filename().string().starts_with("settings.db.unreadable-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 2);
}

TEST_F(SettingsStoreTest, SqliteFileOfAnotherShapeIsMovedAside) {
    sqlite3* foreign = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &foreign), SQLITE_OK);
    // A valid database whose table has the expected name but other columns, so checking the file
    // format or the table name alone would not reject it.
    ASSERT_EQ(sqlite3_exec(foreign, "CREATE TABLE settings (name TEXT, amount INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(foreign);

    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains("is not a readable store"));
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, PathThatCannotBeOpenedIsLeftAloneAndSavesFail) {
    const std::filesystem::path taken = folder / "taken";
    // A directory at the path makes opening fail, which differs from readable bytes with bad
    // content: nothing may be moved, and the settings are held in memory alone.
    std::filesystem::create_directory(taken);
    LogCapture log;
    SettingsStore store(taken);
    EXPECT_TRUE(log.Contains("Cannot open"));
    EXPECT_FALSE(log.Contains("moved it to"));
    EXPECT_TRUE(std::filesystem::is_directory(taken)) << "only unreadable content is moved aside";

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("Settings not saved"));
}

// Points one entry of the key index at a row that is not there. The file opens and passes a quick
// check, and a save through the index would leave the old value beside the new one.
void DamageTheKeyIndex(const std::filesystem::path& file, const std::string& key) {
    // An ASSERT that fails in here ends just this function, and the calling test goes on.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const int rootPage = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA page_size", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const int pageSize = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    // Closed before the bytes are changed, so SQLite holds neither a lock nor cached pages of the
    // file.
    sqlite3_close(raw);

    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string page(static_cast<std::size_t>(pageSize), '\0');
    // SQLite numbers pages from 1: with pages of 4096 bytes, page 3 would start at byte 8192.
    const std::streamoff start = static_cast<std::streamoff>(rootPage - 1) * pageSize;
    bytes.seekg(start);
    bytes.read(page.data(), pageSize);
    // Finds the key only while the whole index fits on its root page, so a test has to store few
    // keys. The first match is used, so the key must not be the beginning of another key.
    const std::size_t at = page.find(key);
    ASSERT_NE(at, std::string::npos);
    // The entry's row number is the one-byte integer after the key.
    bytes.seekp(start + static_cast<std::streamoff>(at + key.size()));
    // Row 126 does not exist in a store of a few dozen settings, and the number still fits the
    // single byte being replaced.
    bytes.put(static_cast<char>(0x7e));
}

TEST_F(SettingsStoreTest, AStoreWithADamagedIndexIsRebuiltWithNothingLost) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 20; ++i) {
            // Numbers start at 10 so that all keys are equally long and none begins another.
            // key_15 holds "value 5" and key_29 holds "value 19".
            store.SetString("key_" + std::to_string(10 + i), "value " + std::to_string(i));
        }
        store.SetInt("coins", 120);
        ASSERT_TRUE(store.Save());
    }
    DamageTheKeyIndex(file, "key_15");

    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(store.GetString("key_15"), "value 5");
    EXPECT_TRUE(log.Contains("wrote the settings in play into a fresh store"));
    // Changes the very key whose index entry was damaged. Saved through the old index, the earlier
    // value could come back when the file is opened again.
    store.SetString("key_15", "changed");
    store.SetInt("coins", 130);
    EXPECT_TRUE(store.Save());

    SettingsStore again(file);
    EXPECT_EQ(again.GetString("key_15"), "changed");
    EXPECT_EQ(again.GetInt("coins"), 130);
    EXPECT_EQ(again.GetString("key_29"), "value 19");
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        aside += entry.path().filename().string().starts_with("settings.db.unreadable-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1) << "the damaged file is kept beside the new one";
}

// Runs the body as an ordinary user when the test runs as root, who may write anywhere.
template <typename Body> int AsOrdinaryUser(Body body) {
    // Giving up root cannot be undone, so a child does it and the parent keeps its rights. Failed
    // expectations in the child would not reach the parent, so the body returns a bool, which
    // becomes the exit code: 0 for true, 1 for false, 3 when the rights could not be dropped. A
    // child ended by a signal gives -1.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(3);
        }
        // _exit skips destructors, so the child does not remove the temporary folder the parent is
        // still using.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Found by the store fuzzer: a file whose integrity check stops with an error rather than a
// verdict, while its rows still read; a delete through it was lost although the save said yes.
TEST_F(SettingsStoreTest, AStoreWhoseCheckCannotFinishIsRebuiltAndItsSavesHold) {
    // Works on a copy, as the store rewrites the file it opens and the sample must stay as it is.
    std::filesystem::copy_file(GLYPHSTEAD_SOURCE_DIR "/tests/fuzz/corpus/store_file/integrity-check-fails.db", file,
                               std::filesystem::copy_options::overwrite_existing);
    bool saved = false;
    {
        LogCapture log;
        SettingsStore store(file);
        EXPECT_TRUE(store.HasKey("GAME_PROGRESS"));
        EXPECT_TRUE(log.Contains("wrote the settings in play into a fresh store"));
        store.SetInt("coins", 7);
        store.DeleteKey("GAME_PROGRESS");
        saved = store.Save();
    }
    ASSERT_TRUE(saved);
    SettingsStore again(file);
    EXPECT_EQ(again.GetInt("coins"), 7);
    EXPECT_FALSE(again.HasKey("GAME_PROGRESS"));
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsPlayedFromAndSaysSoOnce) {
    {
        SettingsStore store(file);
        store.SetString("GAME_PROGRESS", "{\"save\":{}}");
        store.SetInt("TUTORIAL_FINISHED_KEY", 1);
        ASSERT_TRUE(store.Save());
    }
    // The folder loses its write permission too; otherwise files could still be created beside the
    // store or put in its place.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const int result = AsOrdinaryUser([this] {
        LogCapture log;
        SettingsStore store(file);
        store.SetInt("coins", 5);
        const bool played = store.IsReadOnly() && store.GetInt("TUTORIAL_FINISHED_KEY") == 1 &&
                            store.GetString("GAME_PROGRESS") == "{\"save\":{}}" && store.GetInt("coins") == 5;
        // Saving twice shows that each attempt is refused while the message is logged a single
        // time.
        const bool refused = !store.Save() && !store.Save();
        return played && refused && log.Count("progress will not be saved") == 1 && !log.Contains("Saving");
    });
    // Write access comes back before the check below opens the store again and before the folder
    // has to be removed.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(SettingsStore(file).GetInt("coins"), 0) << "nothing was written";
}

// Counts the syncs every file of the default file system asks for while it is installed. Each
// file is the default one with a copy of its methods behind it, xSync counting first.
class SyncCounter {
public:
    SyncCounter() {
        base = sqlite3_vfs_find(nullptr);
        // A copy of the default file system keeps its other methods; just the name, the file size
        // and xOpen change.
        counting = *base;
        counting.zName = "counting-syncs";
        // SQLite allocates szOsFile bytes for each open file, so the larger size reserves room for
        // an Extra right behind the default file's own data.
        counting.szOsFile = base->szOsFile + static_cast<int>(sizeof(Extra));
        counting.xOpen = &Open;
        // Set before registering, because the callbacks are static and reach the counter through
        // this pointer.
        active = this;
        sqlite3_vfs_register(&counting, 1);
    }
    ~SyncCounter() {
        // The default goes back first, then the counter is unregistered. Connections opened
        // through it must be closed by now, as their files still call xSync through active.
        sqlite3_vfs_register(base, 1);
        sqlite3_vfs_unregister(&counting);
        active = nullptr;
    }
    int Syncs() const { return syncs; }

private:
    struct Extra {
        sqlite3_io_methods methods;
        const sqlite3_io_methods* baseMethods;
    };
    static Extra& ExtraOf(sqlite3_file* file) {
        // The offset is the default file system's size, not the enlarged one, which would point
        // past the end of the allocation.
        return *reinterpret_cast<Extra*>(reinterpret_cast<char*>(file) + active->base->szOsFile);
    }
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int code = active->base->xOpen(active->base, name, file, flags, outFlags);
        // A file without methods will not be used or closed by SQLite, so there is nothing to
        // wrap.
        if (code != SQLITE_OK || file->pMethods == nullptr) {
            return code;
        }
        Extra& extra = ExtraOf(file);
        // The method table is constant and may be shared by many files, so each file gets its own
        // copy with xSync replaced. The original table is kept because the replacement passes the
        // call on to it.
        extra.baseMethods = file->pMethods;
        extra.methods = *file->pMethods;
        extra.methods.xSync = [](sqlite3_file* f, int syncFlags) {
            ++active->syncs;
            return ExtraOf(f).baseMethods->xSync(f, syncFlags);
        };
        file->pMethods = &extra.methods;
        return code;
    }

    // A single pointer for the process, so two counters must not exist at once.
    static inline SyncCounter* active = nullptr;
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs counting{};
    int syncs = 0;
};

// Creating a store and saving it must not wait on the disk more than twice.
TEST_F(SettingsStoreTest, AFreshStoreIsMadeAndSavedWithAtMostTwoSyncs) {
    // Has to exist before the store, since a connection picks its file system when it opens.
    SyncCounter counter;
    {
        SettingsStore store(file);
        store.SetString("GAME_PROGRESS", "{}");
        store.SetInt("coins", 100);
        ASSERT_TRUE(store.Save());
    }
    // Read before the store is opened again below, whose own syncs would otherwise count as well.
    EXPECT_LE(counter.Syncs(), 2);
    EXPECT_EQ(SettingsStore(file).GetInt("coins"), 100);
}

TEST_F(SettingsStoreTest, CurrentIsClearedWhenItsStoreGoes) {
    {
        SettingsStore store(file);
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(SettingsStore::Current(), &store);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}

// A child saves an increasing counter under many keys and reports each finished save
// through a pipe; the parent kills it mid-burst and checks the file holds one whole save.
TEST_F(SettingsStoreTest, KilledMidSaveLeavesOneWholeSave) {
    // All these keys get the same number in one save, so a save that was half written shows up as
    // two different numbers.
    constexpr int keysPerSave = 100;
    // Delays after a reported save so the kill lands at different points of the next one.
    const useconds_t killDelays[] = {0, 150, 400, 900, 1700, 3100};
    for (int round = 0; round < static_cast<int>(std::size(killDelays)); ++round) {
        SCOPED_TRACE(round);
        const std::filesystem::path crashFile = folder / ("crash" + std::to_string(round) + ".db");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // No store is open in the parent at this point, since an SQLite connection must not be
        // carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SettingsStore store(crashFile);
            for (int save = 1; save < 1000000; ++save) {
                for (int key = 0; key < keysPerSave; ++key) {
                    store.SetInt("counter_" + std::to_string(key), save);
                }
                store.SetString("label", "save " + std::to_string(save));
                store.SetFloat("half", static_cast<float>(save) * 0.5f);
                // The number goes into the pipe after Save has returned true, so whatever the
                // parent reads stands for a finished save.
                if (!store.Save() || write(pipeEnds[1], &save, sizeof save) != sizeof save) {
                    _exit(2);
                }
            }
            _exit(0);
        }
        // The parent's copy of the write end must be closed, or its reads would wait forever once
        // the child is dead instead of seeing the end of the pipe.
        close(pipeEnds[1]);
        int reported = 0;
        int value = 0;
        // 10, 17, 24 and so on up to 45 saves, so the rounds also differ in how much was saved
        // before the kill.
        const int killAfter = 10 + round * 7;
        while (reported < killAfter && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            reported = value;
        }
        usleep(killDelays[round]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Saves finished during the delay are still in the pipe. Reading them makes reported the
        // last save the child announced, which the bounds below depend on.
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            reported = value;
        }
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own before the kill";
        ASSERT_GE(reported, killAfter);

        SettingsStore store(crashFile);
        const int counter = store.GetInt("counter_0", -1);
        EXPECT_GE(counter, reported) << "a finished save was lost";
        // One more is allowed: the child may die after a save is complete but before its number is
        // written to the pipe.
        EXPECT_LE(counter, reported + 1);
        for (int key = 1; key < keysPerSave; ++key) {
            ASSERT_EQ(store.GetInt("counter_" + std::to_string(key), -1), counter) << "torn save at key " << key;
        }
        EXPECT_EQ(store.GetString("label"), "save " + std::to_string(counter));
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) * 0.5f);
    }
}

} // namespace
} // namespace engine
