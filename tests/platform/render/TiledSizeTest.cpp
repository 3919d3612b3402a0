#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

// A tiled size set from code is not checked the way data is: whatever it is, the tile count stays
// bounded and is never a float past int range cast to int.
struct TiledSizeCase {
    const char* what;
    Vec2 size;
    bool draws;
};

class TiledSize : public DrawingTest, public ::testing::WithParamInterface<TiledSizeCase> {};

TEST_P(TiledSize, DrawsABoundedNumberOfTiles) {
    const TiledSizeCase& c = GetParam();
    auto& r = AddSprite("belt", SolidSprite(kRed, 20, 20, {0, 0}));
    r.drawMode = SpriteDrawMode::Tiled;
    r.size = c.size;
    Frame();
    const int quads = renderer.LastStats().quads;
    EXPECT_LE(quads, 4096);
    if (c.draws) {
        EXPECT_GT(quads, 0);
        EXPECT_TRUE(Near(At(0.1f, 0.1f), kRed));
    } else {
        EXPECT_EQ(quads, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TiledSize,
                         ::testing::Values(TiledSizeCase{"FarBeyondIntAcross", {1e30f, 0.2f}, true},
                                           TiledSizeCase{"FarBeyondIntBothWays", {3e9f, 3e9f}, true},
                                           TiledSizeCase{"NotANumber", {std::nanf(""), 0.2f}, false}),
                         [](const ::testing::TestParamInfo<TiledSizeCase>& info) { return info.param.what; });

}  // namespace
}  // namespace Orvel::Testing
