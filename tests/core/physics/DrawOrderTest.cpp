#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::Core {
namespace {

using Testing::MakeObject;
using Testing::MakeRoom;
using Testing::MakeTable;

// Toys and a table on one sorting layer, drawn with the default sort axis: the order follows
// the floor points the depth physics gives them.
class DrawOrderTest : public ::testing::Test {
protected:
    DrawOrderTest() {
        renderer.RecordDrawOrder(true);
        MakeRoom(world);
        // A table standing on the floor line y 0, two units wide and 1.5 tall; its sprite sits
        // on that line, a little behind what stands on the same line.
        MakeTable(world, "tableTop", {0, 0.75f}, {2, 1.5f});
        SceneObject& sprite = world.CreateObject("table");
        sprite.GetTransform().SetPosition({0, 0, 0.01f});
        Draw(sprite);
    }
    void Draw(SceneObject& o) { o.AddComponent<SpriteRenderer>().sprite = pixel; }
    PhysicsObject& Toy(const std::string& name, Vec2 at, bool frozen = false) {
        auto& t = MakeObject(world, name, at, {.startFrozen = frozen});
        Draw(t.GetObject());
        return t;
    }
    int Place(const std::string& name) {
        world.Step();
        const auto& order = renderer.DrawnOrder();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] && order[i]->Name() == name) return int(i);
        ADD_FAILURE() << name << " was not drawn";
        return -1;
    }

    TestWorld world;
    Renderer& renderer = world.GetModule<Renderer>();
    SpritePtr pixel = Sprite::FromTexture(Texture::FromImage(Image(10, 10, {255, 255, 255, 255})), {0.5f, 0});
    SceneObject* finger = &world.CreateObject("finger");
};

TEST_F(DrawOrderTest, BehindUnderInFrontOfAndOnTheTable) {
    Toy("behind", {3, 1.5f}, true);   // farther back on the floor, beside the table
    Toy("under", {0.2f, 0.6f}, true); // between the table's legs
    Toy("front", {-0.5f, -1});
    PhysicsObject& top = Toy("onTop", {0.5f, -1.5f});
    world.Step(3);
    ASSERT_TRUE(top.TakeControl(finger));
    top.SetTargetHeight(2);
    top.Move({0, 1.5f});
    world.Step(3);
    ASSERT_TRUE(top.ReleaseControl(finger));
    world.StepSeconds(1);
    ASSERT_NE(top.fallingOntoCollider(), nullptr);
    ASSERT_EQ(top.fallingOntoCollider()->GetObject().Name(), "tableTop");

    const int table = Place("table");
    EXPECT_LT(Place("behind"), table);
    EXPECT_LT(Place("under"), table);
    EXPECT_GT(Place("front"), table);
    EXPECT_GT(Place("onTop"), table);
}

TEST_F(DrawOrderTest, ALiftedToyIsDrawnWhereItWillLand) {
    PhysicsObject& lifted = Toy("lifted", {2, -1});
    Toy("nearer", {2.3f, -1.2f});
    Toy("farther", {1.7f, -0.6f});
    world.Step(3);
    ASSERT_TRUE(lifted.TakeControl(finger));
    lifted.SetTargetHeight(3);
    world.Step(30);
    ASSERT_GT(lifted.height(), 2.5f);
    EXPECT_LT(Place("farther"), Place("lifted"));
    EXPECT_LT(Place("lifted"), Place("nearer"));
}

TEST_F(DrawOrderTest, ToysAtTheSameDepthKeepTheirOrderFrameToFrame) {
    for (int i = 0; i < 5; ++i) Toy("toy" + std::to_string(i), {-4 + 0.5f * float(i), -1}, true);
    world.Step(3);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(Place("toy" + std::to_string(i)));
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    for (int frame = 0; frame < 10; ++frame)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Place("toy" + std::to_string(i)), first[size_t(i)]);
}

}  // namespace
}  // namespace Orvel::Core
