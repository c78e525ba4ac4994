#pragma once
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// An object that contributes one named part to the saved progress record.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The key of this object's part in the record.
    virtual std::string SaveId() const = 0;
    // This object's part: members in the order they should be written; null when it has
    // nothing to write yet (what is stored stays).
    virtual nlohmann::ordered_json Save(bool shouldIgnore) = 0;
    // Called on every saveable when the app is paused, before any part is built, so the write
    // sees what a saveable settles on pause whatever order the pause handlers run in.
    virtual void BeforePauseSave() {}
};

} // namespace PTQ
