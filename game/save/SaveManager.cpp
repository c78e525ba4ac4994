/*
 * Gathers the parts of the registered saveables into one JSON object, keyed by their ids, and
 * stores it as text through Preferences. Loading hands single parts back from a record that is
 * read once and kept. Each entry remembers its last part, so an object destroyed before the final
 * save still has its progress written.
 */
#include "game/save/SaveManager.h"
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/JsonRecordWriter.h"
#include "game/core/Preferences.h"

namespace PTQ {

// The id is taken now, so the entry can still be matched with the stored record after its owner
// has gone.
void SaveManager::Register(ISaveable& saveable, engine::LifetimeToken owner) {
    saveables.push_back({&saveable, std::move(owner), saveable.SaveId(), std::nullopt});
}

void SaveManager::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // By index: a saveable may register another while it settles.
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        // The saveable is a raw pointer; the owner's token tells whether it may still be called.
        if (saveables[i].owner.Alive()) {
            saveables[i].saveable->BeforePauseSave();
        }
    }
    Save();
}

void SaveManager::OnDestroy() {
    Save();
}

std::optional<nlohmann::json> SaveManager::ReadStoredRecord() {
    // Stored as a number or as raw bytes, the record is as unreadable as broken text.
    if (const std::optional<std::string> other = Preferences::GameProgressOfAnotherType()) {
        return KeepUnreadable(*other, "is not stored as text");
    }
    const std::string text = Preferences::GameProgress();
    if (text.empty()) {
        return std::nullopt;
    }
    nlohmann::json record = engine::JsonText::ParseOrDiscarded(text);
    // Valid JSON that is not an object, such as "[1,2]", counts as unreadable, because parts are
    // looked up by key.
    if (!record.is_discarded() && record.is_object()) {
        return record;
    }
    return KeepUnreadable(text, "cannot be read");
}

// The unreadable record is copied aside before anything can write over it; play starts empty.
nlohmann::json SaveManager::KeepUnreadable(const std::string& stored, std::string_view why) {
    // Each save reads the record again; remembering the text avoids a second backup of the same
    // one.
    if (protectedText != stored) {
        const std::string key = Preferences::BackUpGameProgress(stored);
        protectedText = stored;
        engine::Log::Warning("[SaveManager] the saved progress " + std::string(why) + "; it is kept under \"" + key +
                             "\" and play starts from the defaults");
    }
    return nlohmann::json::object();
}

std::optional<nlohmann::json> SaveManager::LoadSave(const ISaveable& saveable) {
    return LoadSave(saveable.SaveId());
}

std::optional<nlohmann::json> SaveManager::LoadSave(std::string_view id) {
    // Only a found record is kept. When none is stored, the next call looks again.
    if (!loadedSave) {
        loadedSave = ReadStoredRecord();
        if (!loadedSave) {
            return std::nullopt;
        }
    }
    const auto part = loadedSave->find(id);
    if (part == loadedSave->end()) {
        return std::nullopt;
    }
    return *part;
}

// Tests the same conditions as Save, without its warning.
bool SaveManager::CanSave() const {
    return Preferences::IsTutorialCompleted() && GameConstants::shouldSave && !saveables.empty();
}

void SaveManager::Save() {
    if (!Preferences::IsTutorialCompleted() || !GameConstants::shouldSave) {
        return;
    }
    // Nothing registered would write an empty record over the player's progress.
    if (saveables.empty()) {
        engine::Log::Warning("[SaveManager] nothing is registered to save; the stored progress is left alone");
        return;
    }
    // An unreadable record is copied aside before it is replaced.
    const std::optional<nlohmann::json> stored = ReadStoredRecord();
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (Registered& entry : saveables) {
        if (entry.owner.Alive()) {
            entry.id = entry.saveable->SaveId();
            // A null part leaves lastPart as it was, so a saveable with nothing to say does not
            // erase earlier progress.
            if (nlohmann::ordered_json part = entry.saveable->Save(false); !part.is_null()) {
                entry.lastPart = std::move(part);
            }
        }
        if (!entry.lastPart && stored && stored->contains(entry.id)) {
            // Gone, or silent, before it ever saved here: its part stays as stored.
            entry.lastPart = nlohmann::ordered_json((*stored)[entry.id]);
        }
        if (!entry.lastPart) {
            continue;
        }
        // Returning here, before anything is written, leaves the whole stored record as it was.
        if (record.contains(entry.id)) {
            engine::Log::Error("[SaveManager] two saveables share the id \"" + entry.id + "\"; nothing is saved");
            return;
        }
        record[entry.id] = *entry.lastPart;
    }
    const std::string text = JsonRecordWriter::ConvertToJsonString(record);
    Preferences::SetGameProgress(text);
    engine::Log::Debug("[saveProgress]:" + std::to_string(text.size()) + " characters, " +
                       engine::JsonText::Summary(record));
    // Raised only after the text has been handed to Preferences.
    GameEvents::SavingData();
}

} // namespace PTQ
