#include <gtest/gtest.h>
#include "tests/game/menus/StoreFixture.h"

namespace PTQ {
namespace {

using StoreOnScreenTest = StoreFixture;

TEST_F(StoreOnScreenTest, Pages) {
    OpenStore();
    Snap("store-recommended.png");
    store->OnShowAllOffers(true);
    Run(1.5);
    Snap("store-all.png");
}

} // namespace
} // namespace PTQ
