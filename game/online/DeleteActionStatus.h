#pragma once

namespace PTQ {

// Where one attempt to delete the backend account stands; a cancelled attempt counts as failed.
enum class DeleteActionStatus { Waiting = 0, Failed = 1, Succeeded = 2 };

} // namespace PTQ
