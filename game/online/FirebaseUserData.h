#pragma once
#include <optional>
#include <string>

namespace PTQ {

// The backend user of this run: the account id that names the cloud record, and whether the
// backend sign-in went through. Written only by signing in and out. Main thread only.
struct FirebaseUserData {
    static inline std::optional<std::string> userID;
    static inline bool isLoggedIn = false;

    static void Reset() {
        userID.reset();
        isLoggedIn = false;
    }
};

} // namespace PTQ
