// A few simulated minutes of random touches over the sandbox, as CI runs it (also under the
// sanitizers). The faults are listed with the seed and second that show them; the checks are
// described in SandboxSoak.h.
#include <gtest/gtest.h>

#include <functional>

#include "core/characters/Character.h"

#include "core/items/ItemHoldableDropTarget.h"
#include "tests/app/soak/SandboxSoak.h"

namespace Orvel::App::Soak {
namespace {

// Two simulated minutes a seed: several minutes in all, a few seconds of CI time under the sanitizers.
constexpr int kSeconds = 120;

class SandboxSoakTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SandboxSoakTest, RandomTouchesLeaveEveryToyFiniteInTheRoomAndRestingOnSomething) {
    SandboxSoak soak(GetParam());
    ASSERT_TRUE(soak.Loaded()) << "the sandbox, its room and its toys";
    EXPECT_EQ(soak.InitialToys(), 26);  // twelve toys, four holdable ones, six figures and four foods
    soak.Run(kSeconds);

    const Figures& result = soak.Result();
    EXPECT_EQ(result.seconds, kSeconds);
    // The stream did what it is for: many gestures, of every kind, and toys came to rest.
    EXPECT_GT(result.gestures, kSeconds / 3);
    EXPECT_GT(result.twoFingerGestures, 0);
    EXPECT_GT(result.taps, 0);
    EXPECT_GT(result.focusLosses, 0);
    EXPECT_GT(result.restingToyChecks, result.checks / 2);
    std::string faults;
    for (const std::string& f : result.faults) faults += "\n  " + f;
    EXPECT_EQ(result.faultCount, 0) << result.faultCount << " faults, the first:" << faults;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SandboxSoakTest, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

// The checks themselves: each kind of fault, made by hand on one toy of the real room, is found
// and named; the room as loaded has none.
TEST(SandboxSoakChecks, FindAndNameEachKindOfFault) {
    struct Case {
        const char* name;
        std::function<void(SandboxSoak&, Core::PhysicsObject&)> damage;
        const char* said;
    };
    const Case cases[] = {
        {"none", [](SandboxSoak&, Core::PhysicsObject&) {}, nullptr},
        {"asleep in mid-air",
         [](SandboxSoak&, Core::PhysicsObject& toy) {
             const Vec3 p = toy.GetTransform().Position();
             toy.MoveToPosition({p.x, p.y + 2.0f, 0});
             toy.Sleep();
         },
         "RedBlock is asleep in mid-air"},
        {"outside the room",
         [](SandboxSoak&, Core::PhysicsObject& toy) {
             toy.MoveToPosition({40.0f, toy.GetTransform().Position().y, 0});
             toy.Sleep();
         },
         "RedBlock is outside the room"},
        {"a toy gone", [](SandboxSoak& soak, Core::PhysicsObject& toy) { soak.GetWorld().Destroy(toy.GetObject()); },
         "has 25 toys"},
        // Food a figure eats is gone by design.
        {"a carrot eaten",
         [](SandboxSoak& soak, Core::PhysicsObject&) {
             Core::PhysicsObject* carrot = soak.Toy("Carrot");
             ASSERT_NE(carrot, nullptr);
             soak.GetWorld().Destroy(carrot->GetObject());
         },
         nullptr},
        // Seated, a figure rests on its seat, above its floor point.
        {"a figure on the bench",
         [](SandboxSoak& soak, Core::PhysicsObject&) {
             auto* cat = dynamic_cast<Core::Character*>(soak.Toy("Cat"));
             auto* bench = soak.Bench();
             ASSERT_TRUE(cat && bench);
             ASSERT_TRUE(bench->OccupyFreeSeat(*cat));
             cat->Sleep(true);
         },
         nullptr},
        // Held, a toy rests in the figure's hand, above its floor point.
        {"a toy in a figure's hand",
         [](SandboxSoak& soak, Core::PhysicsObject&) {
             Core::PhysicsObject* cat = soak.Toy("Cat");
             Core::PhysicsObject* teddy = soak.Toy("Teddy");
             ASSERT_TRUE(cat && teddy);
             auto* hands = cat->GetObject().GetComponent<Core::ItemHoldableDropTarget>();
             auto* item = teddy->GetObject().GetComponent<Core::ItemHoldable>();
             ASSERT_TRUE(hands && item);
             ASSERT_TRUE(hands->HandleDrop(item->GetObject(), *item));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SandboxSoak soak(1);
        ASSERT_TRUE(soak.Loaded());
        Core::PhysicsObject* toy = soak.Toy("RedBlock");
        ASSERT_NE(toy, nullptr);
        c.damage(soak, *toy);
        soak.GetWorld().Step();
        soak.CheckNow();
        const Figures& result = soak.Result();
        if (!c.said) {
            EXPECT_EQ(result.faultCount, 0) << (result.faults.empty() ? "" : result.faults.front());
            continue;
        }
        ASSERT_FALSE(result.faults.empty());
        EXPECT_NE(result.faults.front().find(c.said), std::string::npos) << result.faults.front();
    }
}

}  // namespace
}  // namespace Orvel::App::Soak
