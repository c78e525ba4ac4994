#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/LifetimeToken.h"
#include "game/save/ISaveable.h"
#include "game/core/SingletonComponent.h"

namespace PTQ {

// Writes the player's progress: one JSON record of every registered saveable's part, kept in
// the settings store under "GAME_PROGRESS", and hands each saveable its part when it loads.
// Saves only once the tutorial is finished and saving is allowed. A stored record that cannot
// be read is copied aside before anything can replace it. Main thread only.
class SaveManager : public SingletonComponent<SaveManager> {
public:
    // The owner's token tells when the saveable has gone: its last part is then kept as it was.
    void Register(ISaveable& saveable, engine::LifetimeToken owner);
    void Save();
    // Whether Save would write the record now (the tutorial finished, saving allowed, a saveable).
    bool CanSave() const;
    std::optional<nlohmann::json> LoadSave(const ISaveable& saveable);
    // The part stored under the id, or nothing. The stored record is read on the first call
    // that finds one and kept for the manager's life.
    std::optional<nlohmann::json> LoadSave(std::string_view id);

private:
    struct Registered {
        ISaveable* saveable;
        engine::LifetimeToken owner;
        std::string id;
        std::optional<nlohmann::ordered_json> lastPart;
    };

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The stored record as an object, or nothing when it is empty; unreadable text is backed
    // up (once) and reads as an empty record.
    std::optional<nlohmann::json> ReadStoredRecord();
    nlohmann::json KeepUnreadable(const std::string& stored, std::string_view why);

    std::vector<Registered> saveables;
    std::optional<nlohmann::json> loadedSave;
    std::string protectedText;
};

} // namespace PTQ
