#include "game/core/GameExtension.h"

std::string GameExtension::Dump(const nlohmann::json& value, bool pretty) {
    // Text that is not valid UTF-8 is replaced rather than thrown from a log line.
    return value.dump(pretty ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}
