#pragma once
#include <optional>
#include <typeinfo>
#include "game/core/DataAssetUtilities.h"

namespace PTQ {

// Base of an authored settings asset: the one instance is read on first use from the resources
// file named like the type (IAPSettings.json), or made with default values when there is none.
// Main thread only.
template <typename T>
class SingletonDataAsset {
public:
    static T& Instance() {
        // A function-local slot: T is still incomplete where this base is named.
        static std::optional<T> instance;
        if (!instance) {
            instance = DataAssetUtilities::CreateFromResources<T>(DataAssetUtilities::ShortTypeName(typeid(T).name()));
        }
        return *instance;
    }
};

} // namespace PTQ
