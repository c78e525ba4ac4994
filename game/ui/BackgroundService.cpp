/*
 * Routes background requests to the installed handlers while their owner's token is alive, and
 * otherwise writes a log line describing the skipped effect. Both calls also check that their own
 * function is set, so a partly filled Handlers works. A later Install replaces owner and handlers
 * together.
 */
#include "game/ui/BackgroundService.h"
#include <fmt/format.h>
#include "game/core/Debugger.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[BackgroundService]";

} // namespace

void BackgroundService::Install(engine::LifetimeToken installer, Handlers installed) {
    owner = std::move(installer);
    handlers = std::move(installed);
}

void BackgroundService::ChangeBG(const std::string& chapterKey, const std::string& backgroundTemplate) {
    if (owner.Alive() && handlers.changeBG) {
        handlers.changeBG(chapterKey, backgroundTemplate);
        return;
    }
    Debugger::Log(fmt::format("{} no background handler: ChangeBG would show the background \"{}\" of \"{}\" at once",
                              kTag, backgroundTemplate, chapterKey));
}

void BackgroundService::CameraPan(bool moveUp) {
    if (owner.Alive() && handlers.cameraPan) {
        handlers.cameraPan(moveUp);
        return;
    }
    // CameraPan(true) logs a target of -15 and CameraPan(false) logs 0.
    Debugger::Log(fmt::format("{} no background handler: CameraPan({}) would move the background to {} in 2 s",
                              kTag, Debugger::ToText(moveUp), moveUp ? -15 : 0));
}

} // namespace PTQ
