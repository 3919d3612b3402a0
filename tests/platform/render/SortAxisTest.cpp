/*
 * Checks the order in which sprites are drawn by name instead of by colour. The renderer records
 * its draw order, and Order() steps the world once and returns the names from first to last drawn.
 * Sprites with equal layer and order are compared by their position along the sort axis, the
 * greater value first, and ties keep creation order.
 */
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

class SortAxisTest : public DrawingTest {
protected:
    // Recording has to be on before a frame is drawn for Order() to have something to read.
    SortAxisTest() { renderer.RecordDrawOrder(true); }
    std::vector<std::string> Order() {
        world.Step();
        std::vector<std::string> names;
        // An entry can be null, so it is tested before its name is read.
        for (const auto& r : renderer.DrawnOrder()) names.push_back(r ? r->Name() : "<gone>");
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(SortAxisTest, TheDefaultAxisDrawsWhatStandsHigherOnTheFloorFirst) {
    // Floor points (y + z, as the depth physics places toys): back 0.4, lifted 0.1, front -0.3.
    AddSprite("front", SolidSprite(kRed), {0, -0.3f, 0});
    AddSprite("lifted", SolidSprite(kBlue), {0, 0.3f, -0.2f});  // 0.2 above a floor point at 0.1
    AddSprite("back", SolidSprite(kGreen), {0, 0.4f, 0});
    EXPECT_EQ(renderer.SortAxis(), (Vec3{0, 1, 1}));
    EXPECT_EQ(Order(), (Names{"back", "lifted", "front"}));
}

TEST_F(SortAxisTest, LayerAndOrderComeBeforeTheAxis) {
    auto& top = AddSprite("top", SolidSprite(kRed), {0, 0.4f, 0});
    // By the axis alone this sprite, at 0.4 against -0.4, would be drawn first; its order of 1
    // puts it last.
    top.sortingOrder = 1;
    AddSprite("near", SolidSprite(kBlue), {0, -0.4f, 0});
    EXPECT_EQ(Order(), (Names{"near", "top"}));
}

TEST_F(SortAxisTest, TheMainCameraSetsTheAxis) {
    SceneObject& c = world.CreateObject("Main Camera");
    c.GetTransform().SetPosition({0, 0, -10});
    auto& camera = c.AddComponent<Camera>();
    camera.orthographicSize = kHeight / 200.0f;
    AddSprite("deep", SolidSprite(kRed), {0, -0.4f, 0.8f});
    AddSprite("high", SolidSprite(kBlue), {0, 0.4f, 0});
    EXPECT_EQ(Order(), (Names{"deep", "high"}));  // (0, 1, 1): 0.4 against 0.4, a tie: creation order
    // Now 0.8 stands against 0, so "deep" comes first by its value and no longer by a tie.
    camera.sortAxis = {0, 0, 1};                   // depth alone
    EXPECT_EQ(Order(), (Names{"deep", "high"}));
    // Here -0.4 stands against 0.4, which turns the order round.
    camera.sortAxis = {0, 1, 0};                   // height on the screen alone
    EXPECT_EQ(Order(), (Names{"high", "deep"}));
}

TEST_F(SortAxisTest, TiesKeepTheirOrderFromFrameToFrame) {
    std::vector<SpriteRenderer*> toys;
    for (int i = 0; i < 6; ++i)
        toys.push_back(&AddSprite("toy" + std::to_string(i), SolidSprite(kRed), {0.1f * float(i) - 0.3f, 0.3f, 0}));
    Names first = Order();
    EXPECT_EQ(first, (Names{"toy0", "toy1", "toy2", "toy3", "toy4", "toy5"}));
    // Moving along the ties' line, switching one off and on again: the order stays.
    toys[2]->GetObject().GetTransform().SetPosition({-0.5f, 0.4f, -0.1f});
    // The moved toy2 still ties with the others, since 0.4 - 0.1 = 0.3.
    toys[4]->SetEnabled(false);
    // A frame has to be drawn while toy4 is off, so that the later frames show it returning to its
    // old place instead of the end.
    Order();
    toys[4]->SetEnabled(true);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Order(), first);
}

}  // namespace
}  // namespace Orvel::Testing
