#pragma once
#include <string_view>

namespace PTQ {

// The remote-configuration values gameplay reads at the moment of use. Without a remote
// configuration every value reads as unset: 0 and false.
class RemoteValue {
public:
    static int Int(std::string_view key);
    static bool Flag(std::string_view key);
    static bool Experiment(std::string_view key);
};

} // namespace PTQ
