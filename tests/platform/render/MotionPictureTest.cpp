/*
 * Draws particles, a tweened sprite and a sprite shape together, runs the world for a fixed number
 * of steps and compares the last picture with a stored reference image. The set-up fixes the
 * values that shape the picture, so a change to them, to the step count or to the fixture's view
 * calls for a new reference.
 */
#include "tests/platform/render/DrawingFixture.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteShape.h"
#include "platform/testing/ImageCompare.h"
#include "platform/tween/TweenManager.h"

namespace Orvel::Testing {
namespace {

// A burst of particles, a sprite moved and faded by tweens, and a filled, outlined sprite
// shape with a curved edge, drawn headless.
TEST_F(DrawingTest, ABurstATweenedSpriteAndASpriteShape) {
    auto& shape = world.CreateObject("Hill").AddComponent<SpriteShape>();
    // The two upper points carry tangents that rise towards each other, which bends the top edge
    // into a hill; the other edges stay straight.
    shape.SetPoints({{{-0.75f, -0.55f}, {}, {}}, {{0.75f, -0.55f}, {}, {}}, {{0.75f, -0.2f}, {}, {-0.4f, 0.3f}},
                     {{-0.75f, -0.2f}, {0.4f, 0.3f}, {}}});
    shape.fillColor = {0.3f, 0.7f, 0.3f, 1};
    shape.outlineColor = {0.1f, 0.3f, 0.1f, 1};
    shape.outlineWidth = 0.04f;
    shape.sortingOrder = -1;

    SpriteRenderer& block = AddSprite("Block", SolidSprite(kRed), {-0.6f, 0.3f, 0});
    auto& tweens = world.GetModule<TweenManager>();
    tweens.Move(block.GetTransform(), {0.6f, 0.3f, 0}, 1.0f).Ease(EaseType::InOutQuad);
    tweens.Fade(block, 0.2f, 1.0f);

    auto& burst = world.CreateObject("Burst").AddComponent<ParticleSystem>();
    // Emission is stopped and cleared first, so the picture holds the 40 particles of Emit() below
    // and none emitted over time.
    burst.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    burst.startSpeed = {0.3f, 0.6f};
    burst.startLifetime = {2, 2};
    burst.startSize = {0.04f, 0.08f};
    burst.shapeRadius = 0.05f;
    burst.gravityModifier = 0.02f;
    burst.startColor.mode = Gradient::Mode::Fixed;
    burst.startColor.keys = {{0.0f, {1, 0.9f, 0.2f, 1}}, {0.5f, {0.2f, 0.6f, 1, 1}}};
    // After half a second of a 2 second life a particle is a quarter through, so its alpha has
    // dropped to about 0.75.
    burst.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    burst.GetTransform().SetPosition({0, 0, 0});
    burst.Emit(40);

    for (int i = 0; i < 30; ++i) world.Step();  // half a second
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    ImageCompareOptions options;
    // Small differences in shade and a few differing edge pixels are let through: 0.003 of 160 x
    // 120 pixels is about 57.
    options.channelTolerance = 6;
    options.maxDifferingFraction = 0.003;
    auto result = CompareWithReference(frame, std::string(ORVEL_SOURCE_DIR) +
                                                  "/tests/platform/render/references/motion.png", options);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::Testing
