/*
 * Builds the local sign-in's settings from the "auth" section of the platform file and two
 * folders. It starts from the struct's defaults and hands each reader the current value of the
 * field it fills.
 */
#include "platform/backend/AuthBehaviour.h"

namespace platform {

namespace {

void ReadAccounts(const PlatformSection& section, BackendAccounts::Seeds& accounts) {
    const PlatformSection given = section.Section("accounts");
    if (given.Object() == nullptr) {
        return;
    }
    for (const auto& [player, id] : given.Object()->items()) {
        // The type test has to come first, since get_ref throws on a value that is not a string. A
        // bad entry costs only itself; the others are still taken.
        if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
            given.Warn(player, "an account id, a text that is not empty");
            continue;
        }
        accounts.emplace_back(player, id.get<std::string>());
    }
}

} // namespace

AuthBehaviour AuthBehaviour::From(const PlatformFile& file, const std::filesystem::path& userDir,
                                  const std::filesystem::path& serverFolder) {
    AuthBehaviour behaviour;
    behaviour.serverFolder = serverFolder;
    // Joining an empty folder with the name would give a relative path in the working directory,
    // so empty stays empty.
    behaviour.sessionFile = userDir.empty() ? std::filesystem::path() : userDir / "auth_session.json";
    const PlatformSection section = file.Section("auth", "[LocalAuth]");
    behaviour.signIn = CallOutcome::Read(section, "signIn", behaviour.signIn);
    behaviour.deleteUser = CallOutcome::Read(section, "delete", behaviour.deleteUser);
    behaviour.reauthenticate = CallOutcome::Read(section, "reauthenticate", behaviour.reauthenticate);
    section.ReadFlag("recentLoginRequired", behaviour.recentLoginRequired);
    ReadAccounts(section, behaviour.accounts);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
