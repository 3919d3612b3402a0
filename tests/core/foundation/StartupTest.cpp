/*
 * Checks three small helpers of the foundation layer: a component that gets its own object
 * destroyed, a disable call that reports at most once, and lookups that find components through an
 * interface which is no component itself. The scene tests build their own TestWorld and take Refs
 * before anything is destroyed, because a Ref can still be asked about an object that has gone
 * while a plain reference cannot.
 */
#include <gtest/gtest.h>

#include "core/foundation/AnalyticsDisable.h"
#include "core/foundation/AndroidAdaptDestroy.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

TEST(AndroidAdaptDestroy, RemovesItsObjectWithTheChildrenAtCreation) {
    TestWorld world;
    SceneObject& marked = world.CreateObject("marked");
    Ref<SceneObject> child(&marked.CreateChild("child"));
    Ref<SceneObject> ref(&marked);
    // Destruction is expected by the end of the next Step, so from there on the test asks the two
    // Refs and no longer touches marked.
    marked.AddComponent<AndroidAdaptDestroy>();
    world.Step();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(child.IsAlive());
}

TEST(AnalyticsDisable, SaysOnceThatThereIsNothingToDisable) {
    LogCapture log;
    AnalyticsDisable::Disable();
    AnalyticsDisable::Disable();
    EXPECT_TRUE(AnalyticsDisable::HasRun());
    // Another test may have run it first in this process; it never says it twice.
    EXPECT_LE(log.Count(LogLevel::Info, "Analytics: none collected; nothing to disable"), 1);
}

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() = 0;
};
struct Plain : Component {};
struct Hello : Component, IGreeter {
    std::string Greet() override { return "hello"; }
};
struct Hi : Component, IGreeter {
    std::string Greet() override { return "hi"; }
};

TEST(SceneObjectExtensions, InterfaceLookupsFollowComponentOrder) {
    TestWorld world;
    SceneObject& o = world.CreateObject("o");
    // Plain comes first but has no IGreeter, so the lookup must pass over it and give Hi, the
    // first match.
    o.AddComponent<Plain>();
    o.AddComponent<Hi>();
    o.AddComponent<Hello>();
    ASSERT_NE(GetNonComponent<IGreeter>(o), nullptr);
    EXPECT_EQ(GetNonComponent<IGreeter>(o)->Greet(), "hi");
    std::vector<std::string> greetings;
    GetNonComponents<IGreeter>(Ref<SceneObject>(&o), [&](IGreeter& g) { greetings.push_back(g.Greet()); });
    EXPECT_EQ(greetings, (std::vector<std::string>{"hi", "hello"}));
    EXPECT_EQ(GetNonComponent<IGreeter>(world.CreateObject("empty")), nullptr);
}

TEST(SceneObjectExtensions, AllLookupDoesNothingForAGoneObject) {
    TestWorld world;
    SceneObject& o = world.CreateObject("o");
    o.AddComponent<Hello>();
    Ref<SceneObject> ref(&o);
    // One counter serves all three lookups, so a single call in any of the states would show at
    // the end.
    int calls = 0;
    world.Destroy(o);
    GetNonComponents<IGreeter>(ref, [&](IGreeter&) { ++calls; });  // destroy pending
    world.Step();
    GetNonComponents<IGreeter>(ref, [&](IGreeter&) { ++calls; });  // gone
    GetNonComponents<IGreeter>(Ref<SceneObject>(), [&](IGreeter&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Orvel::Core
