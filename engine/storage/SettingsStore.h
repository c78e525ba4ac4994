#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The player's key-value settings: integers, floats and strings kept in one SQLite file in
// the user's data folder. Writes stay in memory until Save(), which is one transaction, so a
// crash never leaves half a save. A damaged file is moved aside and reported: what can still be
// read of it (on opening, or in memory when a save finds the damage) goes into a fresh store,
// otherwise the game starts empty. A file that cannot be written is read and left as it is.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reading a key stored as another type gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Whether the key holds text, and the value's text form whatever its type (a number in
    // decimal; a value of a type the store does not hand out, such as raw bytes, as found).
    bool HoldsText(std::string_view key) const;
    std::optional<std::string> TextForm(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last save; false (and logged) when the disk refused it, and
    // false for a store that cannot be written (said once, when it opened).
    bool Save();
    bool IsReadOnly() const { return readOnly; }

    const std::filesystem::path& File() const { return file; }

    // The store the running app opened; set by App, and by tests that make their own.
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

private:
    // A value the file holds in a type the store does not hand out, kept as found.
    struct Opaque {
        std::string text;
    };
    using Value = std::variant<int, float, std::string, Opaque>;

    void Open();
    bool TryOpen(std::string& failure, bool& unreadable);
    // `damage` tells of a store whose rows still read but whose structure is broken.
    bool TryOpen(std::string& failure, bool& unreadable, std::string& damage);
    bool Load(std::string& failure, std::string& damage);
    bool OpenReadOnly(const std::string& reason);
    void MoveAside(std::string_view reason, std::string_view outcome);
    bool Rebuild(std::string_view reason);
    void Close();
    void Set(std::string_view key, Value value);
    bool WriteChanges(std::string& failure, int& code);

    std::filesystem::path file;
    sqlite3* database = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Keys written or deleted since the last save; `cleared` when DeleteAll came first.
    std::set<std::string, std::less<>> changed;
    bool cleared = false;
    bool readOnly = false;
};

} // namespace engine
