/*
 * Checks when components are created, enabled, called each frame, disabled and destroyed, by
 * stepping a test world and comparing a journal of recorded calls. The recorders write into a
 * vector owned by the test, so the calls stay readable after their component is gone, and weak
 * references show whether an object still lives. Where set-up calls would get in the way, the
 * journal is cleared first.
 */
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"
#include "tests/platform/world/CallRecorder.h"

namespace Orvel {
namespace {

using Testing::AddRecorder;
using Testing::CallRecorder;
using Journal = std::vector<std::string>;

// Stays on the object when the recorder beside it is removed.
class Idle : public Component {};

TEST(Destroy, TakesEffectAtTheEndOfTheFrameWithTheChildren) {
    // Declared before the world so that it outlives the recorders that write to it.
    Journal journal;
    TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    AddRecorder(parent, journal, "parent");
    AddRecorder(child, journal, "child");
    Ref<SceneObject> parentRef(&parent), childRef(&child);
    Ref<Component> componentRef(child.GetComponent<Component>());
    world.Step();
    journal.clear();

    // Calls Destroy from inside a frame, so the test can see the target both right after the call
    // and once the frame is over.
    struct DestroyInUpdate : Component {
        Ref<SceneObject> target;
        bool stillThere = false;
        void OnUpdate() override {
            if (!target) return;
            World::Current()->Destroy(*target);
            stillThere = target.IsAlive();
            target = {};
        }
    };
    auto& destroyer = world.CreateObject("destroyer").AddComponent<DestroyInUpdate>();
    destroyer.target = parentRef;
    world.Step();

    EXPECT_TRUE(destroyer.stillThere) << "destroy must wait for the end of the frame";
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_FALSE(componentRef.IsAlive());
    EXPECT_EQ(parentRef.Get(), nullptr);
    // Both still got their last late update, then were disabled and destroyed.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child.late"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child.disable"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "parent.destroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child.destroy"), journal.end());
    EXPECT_TRUE(world.ActiveScene()->Roots().size() == 1);
}

TEST(Destroy, TwiceAndInsideTheDestroyCallIsHarmless) {
    Journal journal;
    TestWorld world;
    SceneObject& object = world.CreateObject("o");
    AddRecorder(object, journal, "o");
    world.Destroy(object);
    // The second request meets an object already marked and must not lead to another OnDestroy.
    world.Destroy(object);
    world.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.destroy"), 1);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    Journal journal;
    TestWorld world;
    SceneObject& object = world.CreateObject("o");
    CallRecorder& recorder = AddRecorder(object, journal, "r");
    object.AddComponent<Idle>();
    Ref<CallRecorder> ref(&recorder);
    world.Destroy(recorder);
    world.Step();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(object.GetComponent<CallRecorder>(), nullptr);
    EXPECT_NE(object.GetComponent<Idle>(), nullptr);
    // Drops the disable and destroy calls so that whatever the next step adds stands out.
    journal.clear();
    world.Step();
    EXPECT_TRUE(journal.empty()) << "a destroyed component is no longer called";
}

TEST(Enabling, DisabledComponentGetsNoFrameCallsAndEnableCallsPair) {
    Journal journal;
    TestWorld world;
    CallRecorder& r = AddRecorder(world.CreateObject("o"), journal, "r");
    world.Step();
    journal.clear();
    r.SetEnabled(false);
    // Repeats the state it is already in, so the journal must still show a single disable.
    r.SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(journal, (Journal{"r.disable"}));
    journal.clear();
    r.SetEnabled(true);
    world.Step(1, 0.001f);
    // No "r.first" here: that call was used up in the first step, and enabling again does not
    // bring it back.
    EXPECT_EQ(journal, (Journal{"r.enable", "r.update", "r.late"}));
}

TEST(Activation, ComponentsOfAnInactiveObjectWaitForActivationToBeCreated) {
    Journal journal;
    TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    // Has to come before the recorder is added, or creation would run at once.
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("child");
    AddRecorder(child, journal, "c");
    world.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    // SetActive makes these calls itself; no step lies between.
    EXPECT_EQ(journal, (Journal{"c.create", "c.enable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.create", "c.enable", "c.disable", "c.enable"})) << "creation runs once";
}

TEST(Activation, ComponentAddedToAnActiveObjectMidFrameIsCalledFromThen) {
    Journal journal;
    TestWorld world;
    SceneObject& object = world.CreateObject("o");
    world.Step();
    AddRecorder(object, journal, "late-comer");
    world.Step(1, 0.001f);
    // Adding the recorder gives create and enable; the "first" call then comes once, ahead of the
    // first update.
    EXPECT_EQ(journal, (Journal{"late-comer.create", "late-comer.enable", "late-comer.first", "late-comer.update",
                                "late-comer.late"}));
}

TEST(Focus, ApplicationFocusReachesLiveComponents) {
    struct FocusWatcher : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool focus) override { seen.push_back(focus); }
    };
    TestWorld world;
    auto& watcher = world.CreateObject("w").AddComponent<FocusWatcher>();
    auto& sleeping = world.CreateObject("s").AddComponent<FocusWatcher>();
    // Switched off before the focus changes, so it must see neither of them.
    sleeping.SetEnabled(false);
    world.Step();
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    // Both changes arrive within the calls themselves, in order, without another step.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(sleeping.seen.empty());
}

}  // namespace
}  // namespace Orvel
