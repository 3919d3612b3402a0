/*
 * Checks shapes built from spline points by drawing them and sampling pixels inside and outside
 * their outline. MakeShape puts a shape into the fixture's world; a test then sets fill or
 * outline, calls Frame and compares colours. Closed shapes are filled and open ones show their
 * outline alone. The last two tests draw nothing: they read the computed outline, the geometry
 * version and the stored points directly.
 */
#include "tests/platform/render/DrawingFixture.h"

#include "platform/render/SpriteShape.h"

namespace Orvel::Testing {
namespace {

class SpriteShapeTest : public DrawingTest {
protected:
    SpriteShape& MakeShape(std::vector<SplinePoint> points, bool closed) {
        auto& shape = world.CreateObject("Dough").AddComponent<SpriteShape>();
        shape.closed = closed;
        shape.SetPoints(std::move(points));
        return shape;
    }
    // Corners run counter-clockwise from the bottom-left, so index 2 is the top-right; empty
    // tangents keep the edges straight.
    static std::vector<SplinePoint> Square(float half) {
        return {{{-half, -half}, {}, {}}, {{half, -half}, {}, {}}, {{half, half}, {}, {}}, {{-half, half}, {}, {}}};
    }
};

TEST_F(SpriteShapeTest, AFilledShapeRedrawsWhenAPointMovesAtRunTime) {
    SpriteShape& shape = MakeShape(Square(0.3f), true);
    shape.fillColor = {0, 1, 0, 1};
    shape.outline = false;
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kGreen));
    EXPECT_TRUE(Near(At(0.5f, 0.2f), kBackground));

    shape.SetPosition(2, {0.7f, 0.3f});  // the top-right corner pulled out
    Frame();
    // The right edge now runs from (0.3, -0.3) to (0.7, 0.3). At y 0.2 it is at x 0.63, so 0.5 is
    // inside; at y -0.2 it is at 0.37, so 0.5 is outside.
    EXPECT_TRUE(Near(At(0.5f, 0.2f), kGreen));
    EXPECT_TRUE(Near(At(0.5f, -0.2f), kBackground)) << "the bottom edge stays where it was";
}

TEST_F(SpriteShapeTest, AFillSpriteStretchesOverTheShapesBox) {
    SpriteShape& shape = MakeShape(Square(0.4f), true);
    shape.fillSprite = SplitSprite();  // red left half, blue right half
    shape.outline = false;
    Frame();
    EXPECT_TRUE(Near(At(-0.2f, 0), kRed));
    EXPECT_TRUE(Near(At(0.2f, 0), kBlue));
    shape.color = {1, 1, 1, 0};
    Frame();
    EXPECT_TRUE(Near(At(-0.2f, 0), kBackground)) << "the renderer colour's alpha fades the whole shape";
}

TEST_F(SpriteShapeTest, AConcaveShapeIsFilledOnlyInside) {
    // A U: the notch between its arms stays empty.
    SpriteShape& shape = MakeShape({{{-0.5f, -0.4f}, {}, {}}, {{0.5f, -0.4f}, {}, {}}, {{0.5f, 0.4f}, {}, {}},
                                    {{0.2f, 0.4f}, {}, {}}, {{0.2f, -0.1f}, {}, {}}, {{-0.2f, -0.1f}, {}, {}},
                                    {{-0.2f, 0.4f}, {}, {}}, {{-0.5f, 0.4f}, {}, {}}},
                                   true);
    shape.fillColor = {1, 0, 0, 1};
    shape.outline = false;
    Frame();
    EXPECT_TRUE(Near(At(-0.35f, 0.2f), kRed));
    EXPECT_TRUE(Near(At(0.35f, 0.2f), kRed));
    EXPECT_TRUE(Near(At(0, -0.3f), kRed));
    // This point is inside the outline's box but between the arms, so a fill of the convex hull
    // would paint it.
    EXPECT_TRUE(Near(At(0, 0.2f), kBackground));
}

TEST_F(SpriteShapeTest, AnOpenShapeDrawsItsOutlineAndNoFill) {
    SpriteShape& shape = MakeShape({{{-0.6f, 0}, {}, {}}, {{0.6f, 0}, {}, {}}}, false);
    shape.outlineColor = {0, 0, 1, 1};
    shape.outlineWidth = 0.1f;
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    EXPECT_TRUE(Near(At(0, 0.2f), kBackground));
    EXPECT_TRUE(Near(At(0, -0.2f), kBackground));
}

TEST_F(SpriteShapeTest, TangentsBendASpanIntoACurve) {
    SpriteShape& shape = MakeShape({{{-0.5f, 0}, {}, {0, 0.5f}}, {{0.5f, 0}, {0, 0.5f}, {}}}, false);
    shape.SetDetail(10);
    const auto& line = shape.OutlinePoints();
    ASSERT_EQ(line.size(), 11u);
    // Ten steps give 11 points, so index 5 is t = 0.5, where the two handles weigh 3/8 each: 2 *
    // 0.375 * 0.5 = 0.375.
    EXPECT_NEAR(line[5].y, 0.375f, 1e-4f) << "half-way up a cubic with both handles raised by 0.5";
    const uint32_t version = shape.GeometryVersion();
    shape.SetRightTangent(0, {0, 0.5f});  // the same value: nothing to do
    // Asking for the outline again gives a pending rebuild the chance to raise the version.
    shape.OutlinePoints();
    EXPECT_EQ(shape.GeometryVersion(), version);
}

TEST_F(SpriteShapeTest, APointOutOfRangeIsRefusedWithAWarning) {
    SpriteShape& shape = MakeShape(Square(0.2f), true);
    shape.SetPosition(4, {1, 1});
    // A NaN is refused too, even at a valid index, and point 0 keeps its corner.
    shape.SetPosition(0, {std::nanf(""), 0});
    EXPECT_EQ(shape.GetPosition(0), (Vec2{-0.2f, -0.2f}));
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "position of point 4 refused; it has 4 points"));
}

}  // namespace
}  // namespace Orvel::Testing
