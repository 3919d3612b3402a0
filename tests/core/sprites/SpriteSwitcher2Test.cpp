/*
 * Drives the priority-based sprite switcher, first through a bare ResolverControl and then on a
 * loaded rig. A control keeps one state per priority and shows the highest, with priority 0 as the
 * default. The rig tests share one pattern: request groups by name, step the world so that the
 * requests settle at the end of the frame, then read labels and visibility. Nothing is visible
 * before that step, so an expectation placed ahead of it would read the old state.
 */
#include "core/sprites/SpriteSwitchAnimationTracker.h"
#include "core/sprites/SpriteSwitcher2.h"
#include "platform/data/Action.h"
#include "platform/animation/Animator.h"
#include "tests/core/sprites/RigFixture.h"

namespace Orvel::Core::testing {
namespace {

// SetUp here takes a parameter, so it does not override the SetUp that GoogleTest runs by itself.
// A test has to call it, may call it again for a fresh rig, and may skip it when the rig needs
// changes before the first step.
class SpriteSwitcher2Test : public RigTest {
protected:
    SpriteSwitcher2& SetUp(const std::string& prefix = {}) {
        LoadRig("ControlRig");
        switcher = rig->GetComponent<SpriteSwitcher2>();
        // The prefix goes in before the first step because the set-up builds the default labels
        // from it; two steps later the set-up has to be finished.
        switcher->prefix = prefix;
        world.Step(2);
        EXPECT_TRUE(switcher->IsSetUp());
        return *switcher;
    }
    // Compares the whole text. The error for a hidden entry ends in an empty label, so its text is
    // also the start of the error for Wolf_Arm_Hold, and a partial match would count both.
    int ExactErrors(std::string_view text) const {
        int n = 0;
        for (const auto& e : world.log.Entries())
            if (e.level == LogLevel::Error && e.text == text) ++n;
        return n;
    }

    SpriteSwitcher2* switcher = nullptr;
};

TEST(ResolverControl, ShowsTheHighestPriorityAndRefusesASecondStateAtOne) {
    TestWorld world;
    ResolverControl control;
    EXPECT_EQ(control.GetTopState(), nullptr);
    EXPECT_TRUE(control.AddState(0, "Wolf_Arm_Side", true));
    EXPECT_TRUE(control.AddState(200, "Wolf_Arm_Hold", true));
    EXPECT_TRUE(control.AddState(100, "", false));
    EXPECT_EQ(control.GetTopState()->label, "Wolf_Arm_Hold");
    EXPECT_EQ(control.defaultLabel(), "Wolf_Arm_Side");
    // Cleared by hand, so that the checks below see only what the later calls do. A refused add
    // and the removal of an absent priority must leave it false, and removing 200 must set it.
    control.hasChanged = false;
    EXPECT_FALSE(control.AddState(100, "Wolf_Arm_Up", true));
    EXPECT_FALSE(control.hasChanged);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "A state of priority 100 is already set"), 1);
    control.RemoveState(300);
    EXPECT_FALSE(control.hasChanged);
    control.RemoveState(200);
    EXPECT_TRUE(control.hasChanged);
    // With 200 gone the state at 100 is on top, and that one was added as hidden.
    EXPECT_FALSE(control.GetTopState()->isVisible);
}

TEST_F(SpriteSwitcher2Test, SetUpMakesADefaultControlPerResolver) {
    SetUp("Pig");
    EXPECT_EQ(Label("Head"), "Pig_Head_Happy");
    EXPECT_EQ(Label("ArmRight"), "Pig_Arm_Side");
    EXPECT_TRUE(Part("Hat").ActiveSelf());
    EXPECT_FALSE(Shown("Hat"));
    // The ignored renderer's resolver takes its prefixed label once and has no control.
    EXPECT_EQ(Label("Tail"), "Pig_Arm_Side");
    EXPECT_EQ(switcher->FindControl("Tail"), nullptr);
    ASSERT_NE(switcher->FindControl("Hat"), nullptr);
    EXPECT_EQ(switcher->FindControl("Hat")->defaultLabel(), "Pig_Head_Sad");
    // A label set by hand shows whether the switcher writes to this resolver: it must survive a
    // group request that does change ArmLeft.
    ResolverOf("Tail").SetLabel("Wolf_Arm_Hold");
    switcher->ShowGroup("HoldLeft");
    world.Step(2);
    EXPECT_EQ(Label("Tail"), "Wolf_Arm_Hold");
    EXPECT_EQ(Label("ArmLeft"), "Pig_Arm_Hold");

    // A hidden part shown by a group.
    switcher->ShowGroup("ShowHat");
    world.Step();
    EXPECT_TRUE(Shown("Hat"));
}

TEST_F(SpriteSwitcher2Test, TheHighestPriorityWinsAndRemovingUncoversTheNext) {
    SetUp();
    struct Step {
        const char* group;
        bool add;
        bool shown;
        const char* label;
    };
    // The steps build on each other, so their order matters. HideHand has priority 100 and carries
    // no label, so it hides the hand and leaves the last label in place. After the third step the
    // hand is therefore hidden but still reads Wolf_Arm_Hold, and only removing HideHand brings
    // back the default Wolf_Arm_Side.
    const Step steps[] = {
        {"HideHand", true, false, "Wolf_Arm_Side"},
        {"ShowHandHold", true, true, "Wolf_Arm_Hold"},
        {"ShowHandHold", false, false, "Wolf_Arm_Hold"},
        {"HideHand", false, true, "Wolf_Arm_Side"},
        {"ShowHandHold", true, true, "Wolf_Arm_Hold"},
        {"HideHand", true, true, "Wolf_Arm_Hold"},  // under the 200 group: nothing shows of it
        {"ShowHandHold", false, false, "Wolf_Arm_Hold"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.add ? "add " : "remove ") + s.group);
        if (s.add) switcher->AddControlUpdate(s.group);
        else switcher->RemoveControlUpdate(s.group);
        world.Step();
        EXPECT_EQ(Shown("HandLeft"), s.shown);
        EXPECT_EQ(Label("HandLeft"), s.label);
    }
}

TEST_F(SpriteSwitcher2Test, RequestsOfOneFrameSettleAtItsEndWhateverTheirOrder) {
    auto& probe = world.CreateObject("Probe").AddComponent<LateLabelProbe>();
    for (bool highFirst : {true, false}) {
        SCOPED_TRACE(highFirst ? "200 first" : "100 first");
        SetUp();
        // The rig is destroyed at the end of each pass, so the probe has to be pointed at the
        // resolver of the new one.
        probe.resolver.Reset(&ResolverOf("HandLeft"));
        if (highFirst) switcher->AddControlUpdate("ShowHandHold");
        switcher->AddControlUpdate("HideHand");
        if (!highFirst) switcher->AddControlUpdate("ShowHandHold");
        // Added and removed within the frame: no trace.
        switcher->AddControlUpdate("HoldLeft");
        switcher->RemoveControlUpdate("HoldLeft");
        world.Step();
        // The probe reads the label during the frame and still finds the default, while the checks
        // after the step find the settled result.
        EXPECT_EQ(probe.seen, "Wolf_Arm_Side");
        EXPECT_TRUE(Shown("HandLeft"));
        EXPECT_EQ(Label("HandLeft"), "Wolf_Arm_Hold");
        EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");
        world.Destroy(*rig);
        world.Step();
    }
}

TEST_F(SpriteSwitcher2Test, AddingAGroupTwiceFailsPerEntryAndOneRemovalUncoversTheDefault) {
    SetUp();
    switcher->AddControlUpdate("HoldLeft");
    switcher->AddControlUpdate("HoldLeft");
    switcher->AddControlUpdate("HideHand");
    switcher->AddControlUpdate("HideHand");
    world.Step();
    // The second add of each group is refused, and the error ends with the label of the refused
    // entry: Wolf_Arm_Hold for HoldLeft, nothing for HideHand. Since the refused add stacked
    // nothing, one removal is enough to uncover the default.
    EXPECT_EQ(ExactErrors("Failed to add state for: Wolf_Arm_Hold"), 1);
    EXPECT_EQ(ExactErrors("Failed to add state for: "), 1);
    switcher->RemoveControlUpdate("HoldLeft");
    world.Step();
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");

    // Two groups of one priority on one resolver exclude each other the same way.
    switcher->AddControlUpdate("SadHead");
    switcher->AddControlUpdate("HappyHead");
    world.Step();
    // The first request keeps the priority, so SadHead stays and HappyHead is the one reported.
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");
    EXPECT_EQ(ExactErrors("Failed to add state for: Wolf_Head_Happy"), 1);
}

TEST_F(SpriteSwitcher2Test, OnlyChangedControlsAreAppliedAndAllOnceReenabled) {
    SetUp();
    // The animation or another component changes a label: a control whose stack is unchanged
    // leaves it alone.
    ResolverOf("ArmRight").SetLabel("Pig_Arm_Side");
    switcher->AddControlUpdate("HoldLeft");
    world.Step();
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");
    EXPECT_EQ(Label("ArmRight"), "Pig_Arm_Side");
    world.Step(3);
    EXPECT_EQ(Label("ArmRight"), "Pig_Arm_Side");

    switcher->SetEnabled(false);
    switcher->AddControlUpdate("HideHand");
    world.Step(2);
    EXPECT_TRUE(Shown("HandLeft"));
    switcher->SetEnabled(true);
    world.Step();
    EXPECT_FALSE(Shown("HandLeft"));
    // ArmRight was not part of a request, yet its foreign label is overwritten, because enabling
    // applies the controls whether or not their stacks changed.
    EXPECT_EQ(Label("ArmRight"), "Wolf_Arm_Side");
}

TEST_F(SpriteSwitcher2Test, TheTrackerAddsAGroupForAStateAndCleansUpAfterIt) {
    SetUp();
    auto& animator = *rig->GetComponent<Animator>();
    animator.Play("Sit");
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");
    EXPECT_EQ(Label("ArmRight"), "Wolf_Arm_Side");
    animator.Play("Wave");
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Happy");
    EXPECT_EQ(Label("ArmRight"), "Wolf_Arm_Hold");

    // HoldLeft is requested by the test and not by an animation state. It stays while Jump plays
    // and is taken away when Jump is left, which is the cleanup at work.
    switcher->AddControlUpdate("HoldLeft");
    animator.Play("Jump");
    world.Step();
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");
    EXPECT_EQ(Label("ArmRight"), "Wolf_Arm_Side");
    animator.Play("Idle");
    world.Step();
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");

    // In and out of a state within one frame: never seen.
    animator.Play("Sit");
    animator.Play("Idle");
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Happy");
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(SpriteSwitcher2Test, FaultsAreLoggedWithTheirTextsAndTheRestGoesOn) {
    LoadRig("ControlRig");
    // The extra part has to exist before the first step, since the set-up is what collects
    // resolvers and reports missing labels. That is why the rig is loaded here without the SetUp
    // helper.
    SceneObject& empty = rig->CreateChild("Empty");
    empty.AddComponent<SpriteRenderer>();
    empty.AddComponent<SpriteResolver>().SetCategoryAndLabel("Nothing", "");
    switcher = rig->GetComponent<SpriteSwitcher2>();
    world.Step(2);
    EXPECT_EQ(Errors("Missing label for: Empty"), 1);
    EXPECT_EQ(Errors("Invalid label for: Empty"), 1);

    switcher->AddControlUpdate("Nope");
    switcher->AddControlUpdate("Broken");
    world.Step();
    // Groups are looked up by the hash of their name, so the error for an unknown one carries the
    // number and not the name.
    EXPECT_EQ(ExactErrors("Failed to get group from hash: " + std::to_string(SpriteSwitcher2::Hash("Nope"))), 1);
    EXPECT_EQ(ExactErrors("Failed to get control for: Missing"), 1);
    // Broken also has an entry for ArmLeft, which is applied although its entry for Missing
    // failed.
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");
}

}  // namespace
}  // namespace Orvel::Core::testing

namespace Orvel::Core::testing {
namespace {

TEST_F(SpriteSwitcher2Test, DataBoundCallsAddAndRemoveGroupsByName) {
    SetUp();
    // The calls run in sequence on one rig: the removal undoes the add before it, and ShowGroup
    // then hides the hand again just as AddControlUpdate did.
    const std::pair<const char*, bool> calls[] = {{"AddControlUpdate", false}, {"RemoveControlUpdate", true},
                                                  {"ShowGroup", false}};
    for (const auto& [operation, shown] : calls) {
        SCOPED_TRACE(operation);
        EXPECT_TRUE((Action{Ref<Component>(switcher), operation, std::string("HideHand")}.Invoke()));
        world.Step();
        EXPECT_EQ(Shown("HandLeft"), shown);
    }
}

}  // namespace
}  // namespace Orvel::Core::testing
