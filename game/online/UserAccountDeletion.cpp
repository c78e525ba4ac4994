/*
 * Keeps one installed deletion callback together with its owner's lifetime token, and hands each
 * request to it, or answers false itself when the owner is gone.
 */
#include "game/online/UserAccountDeletion.h"
#include "game/core/Debugger.h"

namespace PTQ {

void UserAccountDeletion::Install(engine::LifetimeToken installer, Deleter installed) {
    owner = std::move(installer);
    deleter = std::move(installed);
}

void UserAccountDeletion::DeleteUserAccount(Reply reply) {
    if (!owner.Alive() || !deleter) {
        Debugger::LogError("[AccountDeletion] there is no sign-in service to delete the account");
        reply(false);
        return;
    }
    deleter(std::move(reply));
}

} // namespace PTQ
