#include <gtest/gtest.h>
#include "RendererFixture.h"

namespace engine::testing {
namespace {

class SoftwareRendererTest : public RendererFixture {};

TEST_F(SoftwareRendererTest, FilledRectangleCoversItsAreaOnly) {
    DrawList list;
    list.Rect({100, 100, 200, 100}, {255, 0, 0, 255});
    Render(list);
    EXPECT_EQ(At(200, 150), (Color{255, 0, 0, 255}));
    EXPECT_EQ(At(90, 150), Color::Black());
    EXPECT_EQ(At(310, 150), Color::Black());
}

} // namespace
} // namespace engine::testing
