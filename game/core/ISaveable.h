#pragma once
#include <string>
#include <nlohmann/json.hpp>

namespace PTQ {

// An object that contributes one named part to the saved progress record.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The key of this object's part in the record.
    virtual std::string SaveId() const = 0;
    // This object's part: members in the order they should be written.
    virtual nlohmann::ordered_json Save(bool shouldIgnore) = 0;
};

} // namespace PTQ
