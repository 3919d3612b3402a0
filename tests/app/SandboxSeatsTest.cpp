#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/characters/Character.h"
#include "core/characters/SeatsForCharacters.h"
#include "platform/animation/Animator.h"
#include "tests/app/SandboxFixture.h"

namespace Orvel::App {
namespace {

// The sandbox's bench, as the program loads it: figures carried over it and let go sit down on
// its three seats, one each; a fourth finds none free and stands on the floor again.
class SandboxSeatsTest : public Testing::SandboxTest {
protected:
    Core::Character& Figure(const std::string& name) {
        SceneObject* o = Find("Characters", name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Core::Character>();
    }
    static std::string State(const Core::Character& c) {
        return c.GetObject().GetComponent<Animator>()->CurrentStateName();
    }
};

TEST_F(SandboxSeatsTest, FiguresLetGoOverTheBenchSitOnItsThreeSeatsUntilItIsFull) {
    ASSERT_TRUE(loaded);
    SceneObject* benchObject = Find("Bench");
    ASSERT_NE(benchObject, nullptr);
    auto* bench = benchObject->GetComponent<Core::SeatsForCharacters>();
    ASSERT_NE(bench, nullptr);
    ASSERT_EQ(bench->seats.size(), 3u);
    const Vec3 seat = bench->seats[1]->Position();  // the middle one
    ViewTheRightEnd();
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);

    std::set<const Transform*> taken;
    const char* figures[] = {"Cat", "Pig", "Wolf", "Bird3"};
    for (const char* name : figures) {
        SCOPED_TRACE(name);
        Core::Character& figure = Figure(name);
        const Vec2 feet = figure.rigidbody()->Position();
        // Taken by its middle and let go with its feet a little above the middle seat.
        Carry(feet + Vec2{0, 1}, Vec2{seat.x, seat.y + 0.2f} + Vec2{0, 1});
        const Transform* parent = figure.GetTransform().Parent();
        const bool seated = taken.size() < 3;
        if (seated) {
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(bench->IsAnySeatTakenBy(figure.GetTransform()));
            EXPECT_TRUE(taken.insert(parent).second) << "a seat of its own";
            EXPECT_EQ(State(figure), "Sit");
            EXPECT_TRUE(figure.isFrozen());
            EXPECT_NEAR(figure.GetTransform().Position().y, parent->Position().y, 1e-3f) << "on the seat point";
        } else {
            EXPECT_FALSE(bench->IsAnySeatTakenBy(figure.GetTransform())) << "no seat was free";
            EXPECT_TRUE(figure.isSleeping());
            EXPECT_NEAR(figure.rigidbody()->Position().y, figure.fallingOntoPosition().y, 1e-3f) << "on the floor";
        }
    }
    EXPECT_EQ(bench->takenCount(), 3);
    EXPECT_FALSE(bench->HasAnyFreeSeat());
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Orvel::App
