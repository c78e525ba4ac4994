/*
 * Keeps settings in memory and mirrors them to a SQLite file. Opening loads the table into values;
 * getters read only that map, and setters change it and note the key in changed, or set cleared
 * when everything goes. Changes reach the disk when Save writes the noted keys in one transaction.
 * A file that cannot be read as a store is renamed aside and replaced by a new one, while one that
 * cannot be written is loaded from a temporary copy. With database null the getters and setters
 * still work, but Save cannot write.
 */
#include "engine/storage/SettingsStore.h"
#include <sqlite3.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>
#include <fmt/format.h>
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view Tag = "[SettingsStore]";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

SettingsStore*& CurrentStore() {
    static SettingsStore* current = nullptr;
    return current;
}

// Errors that say the file's content is not a store we can read, as opposed to a disk or
// permission problem that leaves the file itself fine.
bool IsUnreadableContent(int code) {
    // Extended result codes keep the primary code in the low byte: 267, a kind of SQLITE_CORRUPT,
    // gives 267 & 0xff = 11, which is SQLITE_CORRUPT itself.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
}

// sqlite3_errmsg describes the latest call on the connection, so it has to be asked before Close.
// Without a connection the general text for the code is used.
std::string Message(sqlite3* database, int code) {
    if (database != nullptr) {
        return fmt::format("{} ({})", sqlite3_errmsg(database), code);
    }
    return fmt::format("{} ({})", sqlite3_errstr(code), code);
}

// On failure code holds the error and the pointer is empty. Load and WriteChanges keep their
// statements local, so these are finalized before the caller closes the connection or rolls back.
Statement Prepare(sqlite3* database, std::string_view sql, int& code) {
    sqlite3_stmt* handle = nullptr;
    code = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    return Statement(handle, &sqlite3_finalize);
}

int Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

// SQLITE_STATIC makes SQLite keep the pointer rather than a copy: text must stay alive and
// unchanged until the statement has been stepped.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string TimestampSuffix() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Appends to the file name itself, where operator/ would add a path component: settings.db and
// -wal give settings.db-wal, as SQLite names its journal.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file(std::move(file)) {
    Open();
}

// Closing does not save: changes made since the last successful Save are dropped. The shared
// pointer is cleared only if it still points here, so another store made current meanwhile stays.
SettingsStore::~SettingsStore() {
    if (Current() == this) {
        SetCurrent(nullptr);
    }
    Close();
}

void SettingsStore::Open() {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (error) {
        Log::Error(fmt::format("{} Cannot create the folder of {}: {}; settings will not be saved", Tag,
                               file.string(), error.message()));
        return;
    }
    std::string failure;
    bool unreadable = false;
    std::string damage;
    if (TryOpen(failure, unreadable, damage)) {
        // Damaged but still readable: what it holds goes into a fresh store.
        if (!damage.empty()) {
            Rebuild(damage);
        }
        return;
    }
    if (!unreadable) {
        if (std::filesystem::is_regular_file(file, error) && OpenReadOnly(failure)) {
            return;
        }
        Log::Error(fmt::format("{} Cannot open {}: {}; settings will not be saved", Tag, file.string(), failure));
        return;
    }
    MoveAside(failure, "started with empty settings");
}

// A store the player cannot write to (a read-only folder or file) is read from a copy, so the
// game plays on the progress it holds; nothing is written back.
bool SettingsStore::OpenReadOnly(const std::string& reason) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "glyphstead-settings-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    const std::filesystem::path copyFolder = pattern;
    const std::filesystem::path copy = copyFolder / file.filename();
    // The journal holds the saves not yet folded into the file.
    bool copied = std::filesystem::copy_file(file, copy, error) && !error;
    // The journal's copy has to be named after the copied file, or SQLite would not find it.
    if (copied && std::filesystem::exists(WithSuffix(file, "-wal"), error)) {
        copied = std::filesystem::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), error) && !error;
    }
    bool loaded = false;
    if (copied) {
        const std::filesystem::path writable = file;
        // TryOpen works on the member file, so it points at the copy for the call and is put back
        // whether or not loading worked. Close leaves database null, while values keeps what was
        // read.
        file = copy;
        std::string failure;
        bool unreadable = false;
        loaded = TryOpen(failure, unreadable);
        Close();
        file = writable;
    }
    std::filesystem::remove_all(copyFolder, error);
    if (!loaded) {
        values.clear();
        return false;
    }
    readOnly = true;
    Log::Warning(fmt::format("{} {} cannot be written ({}); playing from what it holds, but progress will not be saved",
                             Tag, file.string(), reason));
    return true;
}

bool SettingsStore::TryOpen(std::string& failure, bool& unreadable) {
    std::string damage;
    return TryOpen(failure, unreadable, damage);
}

bool SettingsStore::TryOpen(std::string& failure, bool& unreadable, std::string& damage) {
    // A failed open therefore loses what was in memory, which is why Rebuild keeps its own copy
    // across the reopening.
    values.clear();
    std::error_code error;
    const bool fresh = !std::filesystem::exists(file, error);
    int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(database, 2000);
        // A new file holds nothing to lose yet: it is set up without waiting on the disk.
        code = Execute(database, fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
    }
    if (code == SQLITE_OK) {
        // WAL: a commit is one append, and a torn append is ignored on the next open, so every
        // save is all or nothing for a killed process. NORMAL syncs only at checkpoints; a power
        // cut may lose the last saves but never tears one.
        code = Execute(database, "PRAGMA journal_mode=WAL");
    }
    if (code == SQLITE_OK) {
        // The value column has no declared type, so SQLite keeps the kind that was bound: the
        // float 2.0 comes back as SQLITE_FLOAT, not as the integer 2, and Load can restore the
        // right type.
        code = Execute(database, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)");
    }
    if (code == SQLITE_OK && fresh) {
        code = Execute(database, "PRAGMA synchronous=NORMAL");
    }
    if (code != SQLITE_OK) {
        // The message comes before Close, since a failed sqlite3_open_v2 usually still leaves a
        // handle that holds the error text and has to be closed.
        failure = Message(database, code);
        unreadable = IsUnreadableContent(code);
        Close();
        return false;
    }
    if (!Load(failure, damage)) {
        unreadable = true;
        Close();
        return false;
    }
    return true;
}

// Damage alone still returns true with the rows that were read, and Open then rebuilds the store
// from them. False means the rows could not be read to the end, and TryOpen reports the file as
// unreadable.
bool SettingsStore::Load(std::string& failure, std::string& damage) {
    int code = SQLITE_OK;
    // The full check: a damaged index passes the quick one, and a save through it would then
    // leave the old value beside the new.
    Statement check = Prepare(database, "PRAGMA integrity_check(1)", code);
    if (code != SQLITE_OK) {
        failure = Message(database, code);
        return false;
    }
    // A check that cannot even finish is damage too; its rows may still read.
    if (const int step = sqlite3_step(check.get()); step == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            damage = fmt::format("integrity check: {}", verdict == nullptr ? "no answer" : verdict);
        }
    } else {
        damage = fmt::format("integrity check: {}", Message(database, step));
    }
    Statement select = Prepare(database, "SELECT key, value FROM settings", code);
    if (code != SQLITE_OK) {
        failure = Message(database, code);
        return false;
    }
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keySize = sqlite3_column_bytes(select.get(), 0);
        if (key == nullptr) {
            continue;
        }
        std::string name(key, static_cast<std::size_t>(keySize));
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
            // A number outside the range of int keeps its digits as Opaque: for 5000000000 GetInt
            // returns its default, while HasKey is true and TextForm gives the digits.
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                values.emplace(std::move(name), static_cast<int>(number));
            } else {
                values.emplace(std::move(name), Opaque{std::to_string(number)});
            }
            break;
        }
        case SQLITE_FLOAT:
            values.emplace(std::move(name), static_cast<float>(sqlite3_column_double(select.get(), 1)));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            const int size = sqlite3_column_bytes(select.get(), 1);
            values.emplace(std::move(name), std::string(text, static_cast<std::size_t>(size)));
            break;
        }
        default: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
            const int size = sqlite3_column_bytes(select.get(), 1);
            values.emplace(std::move(name), Opaque{bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size))
                                                                    : std::string()});
            break;
        }
        }
    }
    // The loop also ends on an error partway through. A partial set must not pass for the whole,
    // so it is dropped; damage found earlier is the reason given.
    if (code != SQLITE_DONE) {
        failure = damage.empty() ? Message(database, code) : damage;
        values.clear();
        return false;
    }
    return true;
}

// Expects the connection to be closed. The result shows in database: a new connection when a fresh
// store was opened, null otherwise, which is what Rebuild checks.
void SettingsStore::MoveAside(std::string_view reason, std::string_view outcome) {
    std::error_code error;
    std::filesystem::path aside = WithSuffix(file, ".unreadable-" + TimestampSuffix());
    // Two moves within one second would share a name, and rename would replace the earlier file,
    // so later ones get -2, -3 and so on.
    for (int attempt = 2; std::filesystem::exists(aside, error); ++attempt) {
        aside = WithSuffix(file, fmt::format(".unreadable-{}-{}", TimestampSuffix(), attempt));
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error(fmt::format("{} The settings file {} is not a readable store ({}) and cannot be moved aside: {}; "
                               "settings will not be saved",
                               Tag, file.string(), reason, error.message()));
        return;
    }
    // A journal left beside a broken file belongs to it: it must not be replayed into the new store.
    for (const std::string_view journal : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = WithSuffix(file, journal);
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, WithSuffix(aside, journal), error);
        }
    }
    Log::Warning(fmt::format("{} The settings file {} is not a readable store ({}); moved it to {} and {}", Tag,
                             file.string(), reason, aside.string(), outcome));
    std::string failure;
    bool unreadable = false;
    if (!TryOpen(failure, unreadable)) {
        Log::Error(fmt::format("{} Cannot create a new store at {}: {}; settings will not be saved", Tag,
                               file.string(), failure));
    }
}

void SettingsStore::Close() {
    if (database != nullptr) {
        sqlite3_close_v2(database);
        database = nullptr;
    }
}

// Types are not converted: a key stored as float or text gives the default here, just as an absent
// one does. GetFloat and GetString follow the same rule.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const float* number = std::get_if<float>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::string(defaultValue);
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Only the key is noted in changed. WriteChanges looks up what values holds at save time, so
// several sets before one Save write the last value.
void SettingsStore::Set(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    changed.emplace(key);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

bool SettingsStore::HoldsText(std::string_view key) const {
    const auto found = values.find(key);
    return found != values.end() && std::holds_alternative<std::string>(found->second);
}

// Nullopt is kept for absent keys, so an empty string means the key exists. A float prints in the
// shortest form that reads back the same, 0.1f as 0.1.
std::optional<std::string> SettingsStore::TextForm(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    const Value& value = found->second;
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    if (const float* real = std::get_if<float>(&value)) {
        return fmt::format("{}", *real);
    }
    if (const Opaque* opaque = std::get_if<Opaque>(&value)) {
        return opaque->text;
    }
    return std::get<std::string>(value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return;
    }
    values.erase(found);
    // The key is gone from values but noted in changed, and that pair makes WriteChanges delete
    // its row.
    changed.emplace(key);
}

void SettingsStore::DeleteAll() {
    values.clear();
    // Emptying the table covers the keys noted so far. Keys set afterwards are noted anew and
    // written after the delete: DeleteAll, then SetInt on one key, leaves one row.
    changed.clear();
    cleared = true;
}

bool SettingsStore::Save() {
    if (changed.empty() && !cleared) {
        return true;
    }
    if (readOnly) {
        return false;
    }
    if (database == nullptr) {
        Log::Error(fmt::format("{} Settings not saved: no store file is open at {}", Tag, file.string()));
        return false;
    }
    std::string failure;
    int code = SQLITE_OK;
    if (!WriteChanges(failure, code)) {
        // Undoes the part that went through, so the file keeps its last saved state. If BEGIN
        // itself failed there is nothing to undo, and the result is ignored. The pending marks
        // stay for the next Save.
        Execute(database, "ROLLBACK");
        if (IsUnreadableContent(code) && Rebuild(failure)) {
            return true;
        }
        Log::Error(fmt::format("{} Saving {} failed: {}; the changes stay in memory", Tag, file.string(), failure));
        return false;
    }
    changed.clear();
    cleared = false;
    return true;
}

// A file that opened but turns out damaged when written to goes aside like an unreadable one,
// and everything the game holds in memory goes into a fresh store at once.
bool SettingsStore::Rebuild(std::string_view reason) {
    // Includes changes not yet saved. Keys deleted in play are absent from it, so they do not come
    // back.
    const std::map<std::string, Value, std::less<>> held = values;
    Close();
    MoveAside(reason, "wrote the settings in play into a fresh store");
    if (database == nullptr) {
        values = held;
        return false;
    }
    values = held;
    // Marks the whole store as pending: WriteChanges empties the table and inserts the held keys.
    // If that fails the marks stay, and the next Save writes everything again.
    cleared = true;
    changed.clear();
    for (const auto& [key, value] : values) {
        changed.insert(key);
    }
    std::string failure;
    int code = SQLITE_OK;
    if (!WriteChanges(failure, code)) {
        Execute(database, "ROLLBACK");
        Log::Error(fmt::format("{} Rewriting the settings into a fresh {} failed: {}", Tag, file.string(), failure));
        return false;
    }
    changed.clear();
    cleared = false;
    return true;
}

bool SettingsStore::WriteChanges(std::string& failure, int& code) {
    // IMMEDIATE takes the write lock now, so a file locked by another writer fails here rather
    // than midway through the changes.
    code = Execute(database, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK && cleared) {
        code = Execute(database, "DELETE FROM settings");
    }
    int upsertCode = SQLITE_OK;
    int removeCode = SQLITE_OK;
    Statement upsert = Prepare(database, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", upsertCode);
    Statement remove = Prepare(database, "DELETE FROM settings WHERE key = ?1", removeCode);
    // A failed BEGIN or DELETE is not overwritten by the result of preparing. Any error keeps the
    // loop below from running, so no null statement is stepped.
    if (code == SQLITE_OK) {
        code = upsertCode != SQLITE_OK ? upsertCode : removeCode;
    }
    for (auto key = changed.begin(); code == SQLITE_OK && key != changed.end(); ++key) {
        const auto found = values.find(*key);
        // A noted key still in values is written; one missing there was deleted. Removing a key
        // that has no row succeeds and changes nothing.
        sqlite3_stmt* statement = found != values.end() ? upsert.get() : remove.get();
        // Reset readies the statement for the next key but keeps its old bindings, so the
        // parameters are bound again before the step.
        sqlite3_reset(statement);
        code = BindText(statement, 1, *key);
        if (code == SQLITE_OK && found != values.end()) {
            const Value& value = found->second;
            if (const int* number = std::get_if<int>(&value)) {
                code = sqlite3_bind_int(statement, 2, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                // Widening a finite float to double is exact, so the cast back in Load gives the
                // same number.
                code = sqlite3_bind_double(statement, 2, *real);
            } else if (const Opaque* opaque = std::get_if<Opaque>(&value)) {
                code = sqlite3_bind_blob(statement, 2, opaque->text.data(), static_cast<int>(opaque->text.size()),
                                         SQLITE_STATIC);
            } else {
                code = BindText(statement, 2, std::get<std::string>(value));
            }
        }
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(database);
        }
    }
    // Until this succeeds the file still counts as holding the old settings, so the callers clear
    // their pending marks only after it.
    if (code == SQLITE_OK) {
        code = Execute(database, "COMMIT");
    }
    if (code != SQLITE_OK) {
        failure = Message(database, code);
        return false;
    }
    return true;
}

SettingsStore* SettingsStore::Current() {
    return CurrentStore();
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    CurrentStore() = store;
}

} // namespace engine
