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
// crash never leaves half a save. A file that cannot be read is moved aside and reported.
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
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last save; false (and logged) when the disk refused it.
    bool Save();

    const std::filesystem::path& File() const { return file; }

    // The store the running app opened; set by App, and by tests that make their own.
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

private:
    using Value = std::variant<int, float, std::string>;

    void Open();
    bool TryOpen(std::string& failure, bool& unreadable);
    bool Load(std::string& failure);
    void MoveAside(std::string_view reason);
    void Close();
    void Set(std::string_view key, Value value);
    bool WriteChanges(std::string& failure);

    std::filesystem::path file;
    sqlite3* database = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Keys written or deleted since the last save; `cleared` when DeleteAll came first.
    std::set<std::string, std::less<>> changed;
    bool cleared = false;
};

} // namespace engine
