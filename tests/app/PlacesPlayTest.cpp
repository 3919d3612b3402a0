#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/travel/Destination.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "tests/app/Places.h"
#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::App {
namespace {

using Core::Testing::Landings;
using Core::Testing::MakeObject;

// A play place once the train has stopped there (its floor room registered, as the travel does
// then): a toy lifted over each table lands on its top, and one let go high above the back of the
// floor falls past the rail onto the floor.
class PlacesPlay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ready);
        // Nothing here is looked at: the frames need not be drawn.
        w.world.GetModule<Renderer>().SetBackend(std::make_unique<NullRenderBackend>());
        ASSERT_TRUE(w.Load(GetParam()));
        destination = Testing::PlaceDestination(w.world, GetParam());
        ASSERT_NE(destination, nullptr);
        destination->OnTrainStopped();
        finger = &w.world.CreateObject("finger");
    }
    // A toy standing on the floor point `floor`, lifted `height` above it and let go.
    Core::PhysicsObject& Drop(Vec2 floor, float height, Landings& landings) {
        auto& toy = MakeObject(w.world, "toy", {floor.x, floor.y});
        landings.Watch(toy);
        w.world.Step(3);
        EXPECT_TRUE(toy.TakeControl(finger));
        toy.SetTargetHeight(height);
        w.world.Step(2);
        EXPECT_TRUE(toy.ReleaseControl(finger));
        toy.SetTargetHeight(0);
        w.world.StepSeconds(1.5f);
        return toy;
    }

    Testing::PlaceWorld w;
    Game::Destination* destination = nullptr;
    SceneObject* finger = nullptr;
};

TEST_P(PlacesPlay, ToysLandOnItsTablesAndOnItsFloor) {
    std::vector<Collider*> colliders;
    Testing::PlaceRoot(w.world, GetParam())->GetComponentsInChildren<Collider>(colliders);
    int tables = 0;
    for (Collider* top : colliders) {
        if (top->GetObject().Layer() != Testing::kSurfaceLayer) continue;
        ++tables;
        const Bounds surface = top->GetBounds();
        // The table stands on the floor at its object's parent; the toy is held just behind its
        // front, high enough to clear the top.
        const float base = top->GetObject().Parent()->GetTransform().Position().y;
        Landings landings;
        Core::PhysicsObject& toy = Drop({surface.center.x, base + 0.2f}, surface.Max().y - base + 0.5f, landings);
        EXPECT_EQ(landings.calls, std::vector<bool>{true}) << top->GetObject().Parent()->Name();
        EXPECT_NEAR(toy.rigidbody()->Position().y, surface.Max().y, 0.05f) << top->GetObject().Parent()->Name();
    }
    EXPECT_GT(tables, 0);

    const Bounds room = destination->physicsRoom->collider->GetBounds();
    const Vec2 back{-4, room.Max().y - 0.1f};  // left of the stop, behind nothing but the rail
    Landings landings;
    Core::PhysicsObject& toy = Drop(back, 4, landings);
    EXPECT_EQ(landings.calls, std::vector<bool>{false}) << "it lands on the floor";
    EXPECT_NEAR(toy.rigidbody()->Position().y, back.y, 0.05f);
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(PlayPlaces, PlacesPlay,
                         ::testing::Values("Forest", "Beach", "Candy", "Mural", "Market", "Home"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Orvel::App
