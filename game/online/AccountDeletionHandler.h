#pragma once
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace PTQ {

// Deletes the signed-in player's account: first the cloud record, then the backend account
// through the sign-in service, which proves the player again between attempts; then it signs
// out and clears every setting, and "delete_account_success_popup" offers the restart. Any
// failure shows "delete_account_failed_popup" and leaves what was not yet removed. The replies
// only set the two statuses; the routines read them frame by frame and do everything else. One
// lives in each "Game" scene; the last one made is Instance.
class AccountDeletionHandler : public engine::Component {
public:
    enum class DeleteStatus { Waiting, Succeeded, Failed };

    static constexpr std::string_view TAG = "[AccountDeletion]";

    static AccountDeletionHandler* Instance() { return instance; }

    DeleteStatus firebaseProgressDeleteStatus = DeleteStatus::Waiting;
    DeleteStatus firebaseAuthProfileDeleteStatus = DeleteStatus::Waiting;

    // The confirm button's; ignored while a deletion runs.
    void StartAccountDeleteProcess();
    bool IsDeleting() const { return deleting; }

private:
    void Awake() override;
    void OnDestroy() override;
    engine::Routine DeleteProgressData(int attempt);
    void DeleteUserAccount(int attempt);
    engine::Routine DeleteAuthProfile();
    void OnProgressDeleteFailed();
    void OnAuthProfileDeleted();
    void OnAuthProfileDeleteFailed();
    void EndDeletion();
    // A reply of an earlier deletion, or a second reply of this one, changes nothing.
    bool IsAwaited(int attempt, DeleteStatus status) const;

    bool deleting = false;
    int attempts = 0;

    static inline AccountDeletionHandler* instance = nullptr;
};

} // namespace PTQ
