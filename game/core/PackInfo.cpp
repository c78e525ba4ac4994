#include "game/core/PackInfo.h"
#include <algorithm>
#include "engine/text/TextCase.h"

namespace PTQ {

std::string PackInfo::GetSanitizedPackName() const {
    std::string name = engine::TextCase::Lower(packName, "en");
    std::erase(name, ' ');
    return name;
}

} // namespace PTQ
