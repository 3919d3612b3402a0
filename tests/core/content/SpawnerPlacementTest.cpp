#include <gtest/gtest.h>

#include "core/content/ItemSpawned.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"
#include "tests/core/content/SpawnerKit.h"

namespace Orvel::Core::testing {
namespace {

// Where a new item comes to rest in its pocket, by how it is turned. A 1 x 0.4 box whose
// collider sits 0.2 above its pivot: upright it rests a quarter of its half-height above the
// pocket, less that offset; turned, beside the pocket's centre by its half-width (to the left
// when turned the other way) at pocket height.
struct PlacementCase {
    const char* name;
    float rotation;
    Vec2 rest;
};

class SpawnerPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SpawnerPlacementTest, RisesHalfAUnitIntoItsRestingPlace) {
    const PlacementCase& c = GetParam();
    TestWorld world;
    SceneObject& block = MakeTemplate(world, "Block", {1, 0.4f}, {0, 0.2f}, c.rotation);
    BagKit kit = MakeBag(world, {&block}, 1, 0, 0.3f);
    world.Step(2);
    SceneObject* item = ItemIn(*kit.pockets[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->GetTransform().LocalRotation(), c.rotation) << "the template's turn is kept";
    auto* collider = item->GetComponent<BoxCollider>();
    EXPECT_FALSE(collider->Enabled()) << "not touchable while it rises";
    EXPECT_LT(item->GetTransform().LocalPosition().y, c.rest.y - 0.4f);

    world.StepSeconds(0.5f);
    const Vec3 rest = item->GetTransform().LocalPosition();
    EXPECT_NEAR(rest.x, c.rest.x, 0.01f);
    EXPECT_NEAR(rest.y, c.rest.y, 0.01f);
    EXPECT_TRUE(collider->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Turns, SpawnerPlacementTest,
                         ::testing::Values(PlacementCase{"Upright", 0, {0, 0.05f - 0.2f}},
                                           PlacementCase{"TiltedJustBelowZero", -0.5f, {0, 0.05f - 0.2f}},
                                           PlacementCase{"TiltedJustAboveZero", 0.5f, {0, 0.05f - 0.2f}},
                                           PlacementCase{"QuarterTurn", 90, {0.2f, 0}},
                                           PlacementCase{"ThreeQuarterTurn", 270, {-0.2f, 0}},
                                           PlacementCase{"QuarterTurnBack", -90, {-0.2f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core::testing
