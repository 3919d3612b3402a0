// Glasses do not ride the train: a figure seated in the train's seats loses the glass in its
// hands, and keeps whatever else it holds.
#include <gtest/gtest.h>

#include "core/characters/Character.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "core/physics/PhysicsDraggable.h"
#include "game/travel/TrainSeatsLink.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/toys/MixerSceneFixture.h"

namespace Orvel::Game::Testing {
namespace {

// Runs one scene through seating: a figure takes the mixer's glass in one hand and a toy in the
// other, then sits down in the train. The helpers build what the mixer scene lacks, and each steps
// the world before it returns, so the order of calls in the test is also the order in time. Seats
// come last, once both hands are known to be full.
class SmoothieCleanupTest : public MixerSceneTest {
protected:
    // The side train's seats and their service, arriving after the place (as the train does).
    Core::SeatsForCharacters& TrainSeats() {
        SceneObject& seatsObject = world.CreateObject("TrainSeats");
        // The object stays inactive until its list holds both seat points, so nothing that runs on
        // activation meets a half-filled list.
        seatsObject.SetActive(false);
        seatsObject.GetTransform().SetPosition({14, 8, 0});
        auto& seats = seatsObject.AddComponent<Core::SeatsForCharacters>();
        for (int i = 0; i < 2; ++i) {
            SceneObject& point = seatsObject.CreateChild("Seat" + std::to_string(i));
            point.GetTransform().SetLocalPosition({static_cast<float>(i), 0.5f, 0});
            seats.seats.push_back(&point.GetTransform());
        }
        seatsObject.SetActive(true);
        world.CreateObject("TrainSeatsLink").AddComponent<TrainSeatsLink>().seats = &seats;
        world.Step(2);
        return seats;
    }
    Core::Character& Figure(const std::string& kind, Vec2 at) {
        std::string error;
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        EXPECT_TRUE(templ) << error;
        SceneObject& figure = Instantiate(*templ.Get(), Vec3{at.x, at.y, 0}, 0, nullptr);
        world.Step(30);
        return *figure.GetComponent<Core::Character>();
    }
    // A plain toy for the hands, standing on the floor.
    Core::ItemHoldable& Rattle(Vec2 at) {
        SceneObject& o = world.CreateObject("Rattle");
        o.SetActive(false);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<Rigidbody>();
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({0.5f, 0.5f});
        // Half the height as offset puts the box's bottom at the object's position: placed at y
        // 1.5, it reaches from 1.5 to 2.0.
        box.SetOffset({0, 0.25f});
        box.SetIsTrigger(true);
        o.AddComponent<Core::PhysicsObject>();
        o.AddComponent<Core::PhysicsDraggable>();
        auto& item = o.AddComponent<Core::ItemHoldable>();
        o.SetActive(true);
        world.Step(20);
        return item;
    }
    Vec2 Hand(Core::Character& figure, bool left) {
        const Vec3 h = figure.GetObject().GetComponent<Core::ItemHoldableDropTarget>()->GetHand(left)->Position();
        // The target lies slightly outward and above the hand: a left hand at (22, 3) gives (21.9,
        // 3.3), a right one (22.1, 3.3).
        return {h.x + (left ? -0.1f : 0.1f), h.y + 0.3f};
    }
};

TEST_F(SmoothieCleanupTest, AFigureSeatedInTheTrainLosesItsGlassAndKeepsItsToy) {
    ASSERT_TRUE(loaded);
    MixerDriver f = Finger();
    Core::Character& cat = Figure("Cat", {23, 2});
    Core::ItemHoldable& rattle = Rattle({21, 1.5f});
    auto& hands = *cat.GetObject().GetComponent<Core::ItemHoldableDropTarget>();

    SceneObject& glass = f.Glass()->GetObject();
    // This handle can still be tested after the object is destroyed, when the plain reference must
    // not be used any more.
    const Ref<SceneObject> glassRef(&glass);
    f.Stroke(f.CenterOf(glass), Hand(cat, true));
    world.StepSeconds(0.5f);
    f.Stroke(f.CenterOf(rattle.GetObject()), Hand(cat, false));
    world.StepSeconds(0.5f);
    // Both grips must be proved first, since a hand that never took the glass would also pass the
    // later check for an empty hand.
    ASSERT_TRUE(hands.GetHandInfo(true).item == glass.GetComponent<Core::ItemHoldable>());
    ASSERT_TRUE(hands.GetHandInfo(false).item == &rattle);

    Core::SeatsForCharacters& seats = TrainSeats();
    ASSERT_TRUE(seats.OccupyFreeSeat(cat));
    // A single frame is all the glass gets to disappear after the seating.
    world.Step();
    EXPECT_FALSE(glassRef) << "the glass is gone";
    EXPECT_FALSE(hands.GetHandInfo(true).hasItem());
    EXPECT_TRUE(hands.GetHandInfo(false).item == &rattle) << "the toy stays in its hand";
    // The first glass is destroyed by now, so a non-null result has to be another one.
    EXPECT_NE(f.Glass(), nullptr) << "the mixer still has its glass for the next mix";
}

}  // namespace
}  // namespace Orvel::Game::Testing
