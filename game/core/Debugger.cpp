#include "game/core/Debugger.h"
#include "engine/core/Log.h"

void Debugger::WritePlain(std::string_view line) {
    engine::Log::Info(line);
}

// Debug lines are below the console's level but every sink still sees them.
void Debugger::WriteQuiet(std::string_view line) {
    engine::Log::Debug(line);
}
