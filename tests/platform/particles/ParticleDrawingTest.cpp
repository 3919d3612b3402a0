/*
 * Draws a single particle and compares pixels of the frame with expected colours. HalfLived makes
 * and ages the particle; a test then changes the system's drawing fields and calls Frame before it
 * reads pixels, so the changes act on a particle already alive.
 */
#include "tests/platform/render/DrawingFixture.h"

#include "platform/particles/ParticleSystem.h"

namespace Orvel::Testing {
namespace {

// One still particle in the middle of the view, half-way through its life.
class ParticleDrawingTest : public DrawingTest {
protected:
    ParticleSystem& HalfLived() {
        auto& s = world.CreateObject("Puff").AddComponent<ParticleSystem>();
        s.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        s.startSpeed = {0, 0};
        s.shapeRadius = 0;
        s.startLifetime = {1, 1};
        s.startSize = {0.4f, 0.4f};
        s.startColor = Gradient(Color{1, 1, 1, 1});
        s.Emit(1);
        // Thirty steps are half a second, half of the fixed lifetime of 1.
        world.Step(30);
        return s;
    }
};

TEST_F(ParticleDrawingTest, LifetimeColourAndSizeApplyAsTheParticleAges) {
    ParticleSystem& s = HalfLived();
    s.colorOverLifetime.keys = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
    s.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    Frame();
    EXPECT_TRUE(Near(At(0, 0), {128, 0, 127, 255}, 6)) << "half-way from red to blue";
    // At half life the size is 0.4 * 0.5 = 0.2, reaching 0.1 from the centre: 0.08 is inside, 0.15
    // is not.
    EXPECT_TRUE(Near(At(0.08f, 0), {128, 0, 127, 255}, 6)) << "inside half the start size";
    EXPECT_TRUE(Near(At(0.15f, 0), kBackground)) << "outside it, though inside the start size";
}

TEST_F(ParticleDrawingTest, ParticlesSortAmongSpritesByTheirOrder) {
    ParticleSystem& s = HalfLived();
    AddSprite("Wall", SolidSprite(kRed, 40, 40)).sortingOrder = 1;
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kRed)) << "the sprite of the higher order covers the particle";
    s.sortingOrder = 2;
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kWhite));
}

}  // namespace
}  // namespace Orvel::Testing
