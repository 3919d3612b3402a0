#include <gtest/gtest.h>

#include "platform/render/WindowPlacement.h"

namespace Orvel {
namespace {

struct PlacementCase {
    const char* name;
    WindowRect usable;
    WindowBorders borders;
    WindowRequest request;
    WindowRect expected;
};

class WindowPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, FitsTheUsableBoundsCentred) {
    const PlacementCase& c = GetParam();
    const WindowRect r = PlaceWindow(c.usable, c.borders, c.request);
    EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    // Never beyond the usable bounds, decorations included.
    EXPECT_GE(r.x - c.borders.left, c.usable.x);
    EXPECT_GE(r.y - c.borders.top, c.usable.y);
    EXPECT_LE(r.x + r.w + c.borders.right, c.usable.x + c.usable.w);
    EXPECT_LE(r.y + r.h + c.borders.bottom, c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    testing::Values(
        // A wide display: the full usable height, 4:3, in the middle.
        PlacementCase{"WideDisplay", {0, 0, 1920, 1040}, {}, {}, {268, 1, 1384, 1038}},
        // A panel at the top moves the usable area down; the window follows it.
        PlacementCase{"PanelAbove", {0, 32, 1280, 992}, {}, {}, {0, 48, 1280, 960}},
        // A portrait display: the full width.
        PlacementCase{"PortraitDisplay", {0, 0, 800, 1280}, {}, {}, {0, 340, 800, 600}},
        // Decorations take their room first.
        PlacementCase{"WithDecorations", {0, 0, 1024, 768}, {30, 2, 2, 2}, {}, {22, 30, 980, 735}},
        // A second display to the right keeps its own origin.
        PlacementCase{"SecondDisplay", {1920, 0, 1024, 768}, {}, {}, {1920, 0, 1024, 768}},
        // A size that fits is kept.
        PlacementCase{"AskedSizeFits", {0, 0, 1920, 1080}, {}, {800, 600, false}, {560, 240, 800, 600}},
        // One that does not is made smaller with its shape.
        PlacementCase{"AskedSizeTooLarge", {0, 0, 1280, 720}, {}, {2560, 1440, false}, {0, 0, 1280, 720}},
        PlacementCase{"AskedTallerThanTheDisplay", {0, 0, 1920, 1080}, {}, {1000, 2160, false}, {710, 0, 500, 1080}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel
