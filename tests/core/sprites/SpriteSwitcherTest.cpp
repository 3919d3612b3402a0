/*
 * Exercises the sprite switcher that remembers what a group replaced. Groups, locks, defaults and
 * apply-previous calls are queued on the switcher and take effect when the world steps, so the
 * tests request, step and then compare labels, visibility, lock state and stack depth. Two plain
 * objects serve as lock owners, since a lock belongs to whoever took it. A request that meets a
 * lock waits or is skipped depending on its kind, and several tests turn on that difference.
 */
#include <stdexcept>

#include "core/sprites/SpriteSwitcher.h"
#include "platform/data/Action.h"
#include "platform/render/SpriteSkin.h"
#include "tests/core/sprites/RigFixture.h"

namespace Orvel::Core::testing {
namespace {

// The lock owners are created in member initialisers, which works because the world belongs to the
// base class and is built first. They are not part of the rig, so they outlive a rig that a test
// destroys. The switcher pointer does not: it is valid only until its rig or component is
// destroyed, and SetUp fetches it again.
class SpriteSwitcherTest : public RigTest {
protected:
    // The rig loaded and set up (the set-up takes the first frame and one more).
    SpriteSwitcher& SetUp(const std::string& prefix = {}) {
        LoadRig("SwitcherRig");
        switcher = rig->GetComponent<SpriteSwitcher>();
        switcher->prefix = prefix;
        world.Step(2);
        EXPECT_TRUE(switcher->IsSetUp());
        return *switcher;
    }
    SpriteResolver& R(const std::string& name) { return ResolverOf(name); }
    // Follows the chain of remembered states from the newest to the oldest. A resolver with
    // nothing remembered gives a null start and depth 0; a state with one predecessor gives 2.
    size_t StackDepth(const std::string& name) const {
        size_t depth = 0;
        for (const auto* s = switcher->FindQueuedState(name); s; s = s->previous.get()) ++depth;
        return depth;
    }

    SpriteSwitcher* switcher = nullptr;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
};

TEST_F(SpriteSwitcherTest, SetUpTakesDefaultsWithThePrefix) {
    SetUp("Pig");
    EXPECT_EQ(Label("Head"), "Pig_Head_Happy");
    EXPECT_EQ(Label("ArmLeft"), "Pig_Arm_Side");
    // No label of its own: the first of its category.
    EXPECT_EQ(Label("ArmRight"), "Pig_Arm_Side");
    EXPECT_EQ(RendererOf("Head").sprite->Name(), "pig_head_happy");
    // Inactive at start: active now, hidden by its renderer.
    EXPECT_TRUE(Part("Hat").ActiveSelf());
    EXPECT_FALSE(Shown("Hat"));
    EXPECT_EQ(Label("Hat"), "Pig_Head_Sad");
    // The marked resolver takes the prefix once and has no default; the ignored one is left alone.
    EXPECT_EQ(Label("Badge"), "Pig_Head_Sad");
    EXPECT_EQ(switcher->FindDefaultState("Badge"), nullptr);
    EXPECT_EQ(Label("Tail"), "Wolf_Arm_Side");
    EXPECT_EQ(switcher->FindDefaultState("Tail"), nullptr);
    EXPECT_EQ(switcher->AllResolvers().size(), 4u);
    // A group entry without a matching resolver is reported during the set-up and does not keep it
    // from finishing.
    EXPECT_EQ(Errors("Failed to get resolver (content) from: Missing"), 1);
}

TEST_F(SpriteSwitcherTest, GroupsApplyAtTheEndOfTheFrameAfterTheLateUpdates) {
    SetUp();
    auto& probe = rig->AddComponent<LateLabelProbe>();
    probe.resolver.Reset(&R("ArmLeft"));
    switcher->ShowGroup("Hold");
    world.Step();
    // The probe read the label before the group was applied, so it sees the change only in the
    // next frame.
    EXPECT_EQ(probe.seen, "Wolf_Arm_Side");
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");
    EXPECT_EQ(Label("ArmRight"), "Wolf_Arm_Hold");
    EXPECT_EQ(RendererOf("ArmLeft").sprite->Name(), "wolf_arm_hold");
    world.Step();
    EXPECT_EQ(probe.seen, "Wolf_Arm_Hold");
}

TEST_F(SpriteSwitcherTest, ApplyPreviousUndoesAGroupAndThenFallsBackToTheDefaults) {
    SetUp();
    switcher->ShowGroup("HideArm");
    world.Step();
    EXPECT_FALSE(Shown("ArmLeft"));
    switcher->ApplyPreviousState({Ref<SpriteResolver>(&R("ArmLeft"))});
    world.Step();
    EXPECT_TRUE(Shown("ArmLeft"));
    // Applying the previous state uses up the remembered one, so a second call has nothing left to
    // return to.
    EXPECT_EQ(StackDepth("ArmLeft"), 0u);
    // Nothing remembered: an apply-previous shows the default.
    R("ArmLeft").SetLabel("Wolf_Arm_Hold");
    switcher->ApplyPreviousState();
    world.Step();
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");
}

TEST_F(SpriteSwitcherTest, ResetToDefaultDecidesWhatTheGroupRemembers) {
    struct Case {
        const char* group;
        int showings;
        const char* restored;
    };
    // The arm shows another label (as an animation might set it) when the group is shown.
    const Case cases[] = {
        {"Hold", 1, "Pig_Arm_Side"},
        {"Hold", 2, "Pig_Arm_Side"},  // the second showing finds the target and keeps the memory
        {"HoldReset", 1, "Wolf_Arm_Side"},
        {"HoldReset", 2, "Wolf_Arm_Side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " x" + std::to_string(c.showings));
        SetUp();
        // Differs from both the default and the label of the group, so the restored label tells
        // which of them was remembered.
        R("ArmLeft").SetLabel("Pig_Arm_Side");
        for (int i = 0; i < c.showings; ++i) {
            switcher->ShowGroup(c.group);
            world.Step();
            EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");
        }
        switcher->ApplyPreviousState({Ref<SpriteResolver>(&R("ArmLeft"))});
        world.Step();
        EXPECT_EQ(Label("ArmLeft"), c.restored);
        world.Destroy(*rig);
        world.Step();
    }
}

TEST_F(SpriteSwitcherTest, AGroupQueuedOnALockedResolverWaitsForUnlockAndApplyPrevious) {
    SetUp();
    switcher->ShowGroupWithLocker("LockHead", &a);
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");
    EXPECT_TRUE(switcher->IsLocked(R("Head")));

    R("Head").SetLabel("Wolf_Head_Sad");
    switcher->UpdateGroup("HappyHead", true, &b);
    switcher->ShowGroup("HideArm");  // not locked: goes ahead
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");
    EXPECT_FALSE(Shown("ArmLeft"));
    // One state is from LockHead and the other is the HappyHead request that waits on top of it.
    EXPECT_EQ(StackDepth("Head"), 2u);

    // Locked by A, queued by B: skipped entirely.
    switcher->ApplyPreviousState();
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");
    EXPECT_EQ(StackDepth("Head"), 2u);

    // The unlock is requested ahead of the apply-previous, because an apply-previous that still
    // meets the lock of A is skipped, as the step above showed. Together they bring out the
    // waiting HappyHead and leave one state on the stack.
    switcher->Unlock(&a, {Ref<SpriteResolver>(&R("Head"))});
    switcher->ApplyPreviousState({Ref<SpriteResolver>(&R("Head"))});
    world.Step();
    EXPECT_FALSE(switcher->IsLocked(R("Head")));
    EXPECT_EQ(Label("Head"), "Wolf_Head_Happy");
    EXPECT_EQ(StackDepth("Head"), 1u);
}

TEST_F(SpriteSwitcherTest, AnApplyPreviousGoesThroughWhenTheQueuerAlsoHoldsTheLock) {
    SetUp();
    switcher->ShowGroupWithLocker("LockHead", &a);
    world.Step();
    switcher->ShowGroupWithLocker("HideArm", &b);
    switcher->UpdateGroup("HappyHead", true, &b);
    // This lock makes the difference to the test before: B queued HappyHead and now holds a lock
    // as well, so the apply-previous goes through although A never unlocked. The head stays locked
    // afterwards.
    switcher->Lock(R("Head"), &b);
    switcher->ApplyPreviousState({Ref<SpriteResolver>(&R("Head"))});
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Happy");
    EXPECT_TRUE(switcher->IsLocked(R("Head")));
}

TEST_F(SpriteSwitcherTest, UnlockByAnObjectWithoutALockLeavesTheOthersLocks) {
    SetUp();
    switcher->Lock(R("Head"), &a);
    switcher->Lock(R("Head"), &b);
    // The first call releases the lock of B. The second finds none of its own and must not touch
    // the lock of A.
    switcher->Unlock(&b, {Ref<SpriteResolver>(&R("Head"))});
    switcher->Unlock(&b, {Ref<SpriteResolver>(&R("Head"))});
    world.Step();
    EXPECT_TRUE(switcher->IsLocked(R("Head")));
    switcher->ShowGroup("HappyHead");
    // Sad is neither what the requested group nor what the default would show, so finding it after
    // the step proves that neither was written.
    R("Head").SetLabel("Wolf_Head_Sad");
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");
    // The defaults leave a locked resolver alone too.
    switcher->ApplyDefaultState();
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Sad");

    switcher->UnlockAllBy(&a);
    world.Step();
    EXPECT_FALSE(switcher->IsLocked(R("Head")));
    switcher->ApplyDefaultState();
    world.Step();
    EXPECT_EQ(Label("Head"), "Wolf_Head_Happy");
}

TEST_F(SpriteSwitcherTest, LocksWithoutALockerBelongToTheSwitcherAndAGoneLockerHoldsNothing) {
    SetUp();
    switcher->ShowGroup("LockArm");
    world.Step();
    EXPECT_TRUE(switcher->IsLocked(R("ArmLeft")));
    EXPECT_FALSE(switcher->IsLocked(R("ArmRight")));  // the entry locks, not the group
    switcher->UnlockAllBy(&a);
    // A lock taken without a locker is released by naming the switcher itself as the owner.
    switcher->UnlockAllBy(switcher);
    world.Step();
    EXPECT_FALSE(switcher->IsLocked(R("ArmLeft")));

    SceneObject& gone = world.CreateObject("Gone");
    switcher->Lock(R("Head"), &gone);
    world.Step();
    EXPECT_TRUE(switcher->IsLocked(R("Head")));
    // Nobody unlocks here: the lock lapses because its owner no longer exists.
    world.Destroy(gone);
    world.Step();
    EXPECT_FALSE(switcher->IsLocked(R("Head")));
}

TEST_F(SpriteSwitcherTest, AOnceListenerHearsOnlyTheFirstLockingGroup) {
    SetUp();
    std::vector<std::string> heard;
    // The second argument makes the listener fire once. Both groups lock within the same frame,
    // yet only Head from the first one is recorded.
    switcher->SetLockedResolverListener([&](SpriteResolver& r) { heard.push_back(r.GetObject().Name()); }, true);
    switcher->ShowGroup("LockHead");
    switcher->ShowGroup("LockArm");
    world.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Head"});

    switcher->SetLockedResolverListener([&](SpriteResolver& r) { heard.push_back(r.GetObject().Name()); });
    switcher->Lock(R("ArmRight"), &a);
    switcher->Lock(R("Hat"), &a);
    world.Step();
    // Head is left over from the first listener. The second one was set without the once flag and
    // hears both locks, in the order they were requested.
    EXPECT_EQ(heard, (std::vector<std::string>{"Head", "ArmRight", "Hat"}));
}

TEST_F(SpriteSwitcherTest, DefaultsToResolversDropTheirStacksAndSkipLockedOnes) {
    SetUp();
    switcher->ShowGroup("Hold");
    switcher->ShowGroup("HideArm");
    // Requested after the groups, so Hold still reaches ArmRight before the lock closes it. The
    // defaults then find ArmLeft free and ArmRight locked.
    switcher->Lock(R("ArmRight"), &a);
    world.Step();
    switcher->ApplyDefaultStateTo({Ref<SpriteResolver>(&R("ArmLeft")), Ref<SpriteResolver>(&R("ArmRight"))});
    world.Step();
    EXPECT_TRUE(Shown("ArmLeft"));
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");
    EXPECT_EQ(StackDepth("ArmLeft"), 0u);
    EXPECT_EQ(Label("ArmRight"), "Wolf_Arm_Hold");
    EXPECT_EQ(StackDepth("ArmRight"), 1u);

    // Takes effect at once, without a step, and also on a resolver that is still locked.
    switcher->ClearQueuedState("Hold");
    EXPECT_EQ(StackDepth("ArmRight"), 0u);
}

TEST_F(SpriteSwitcherTest, RequestsWaitWhileDisabledAndBeforeTheSetUp) {
    LoadRig("SwitcherRig");
    switcher = rig->GetComponent<SpriteSwitcher>();
    switcher->ShowGroup("Hold");
    world.Step(2);
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");

    switcher->SetEnabled(false);
    switcher->ShowGroup("HideArm");
    world.Step(3);
    EXPECT_TRUE(Shown("ArmLeft"));
    // Three steps passed and the request is still queued; the first step after enabling carries it
    // out.
    EXPECT_EQ(switcher->PendingRequests(), 1u);
    switcher->SetEnabled(true);
    world.Step();
    EXPECT_FALSE(Shown("ArmLeft"));

    // Removed: its loop ends with it and nothing more reaches the rig.
    world.Destroy(*switcher);
    world.Step();
    EXPECT_EQ(rig->GetComponent<SpriteSwitcher>(), nullptr);
    R("ArmLeft").SetLabel("Wolf_Arm_Side");
    world.Step(2);
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");
}

TEST_F(SpriteSwitcherTest, TheSkinFitsTheNewSpriteInTheFrameOfTheChange) {
    SetUp();
    auto& skin = *Part("Head").GetComponent<SpriteSkin>();
    switcher->ShowGroup("LockHead");
    world.Step();
    EXPECT_NE(skin.TransformHash(), 0u);
    // Read after the one step that changed the label, so the skin must have taken the size of the
    // new sprite within that frame.
    const Bounds bounds = skin.GetBounds();
    EXPECT_NEAR(bounds.Size().x, 0.4f, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 0.3f, 1e-4f);
}

TEST_F(SpriteSwitcherTest, FaultsAreLoggedWithTheirTextsAndTheSwitcherGoesOn) {
    SetUp();
    switcher->ShowGroup("Nope");
    switcher->ClearQueuedState("Nope");
    switcher->ClearQueuedState();
    // An event whose type matches none the switcher handles, made to reach its error for invalid
    // types.
    struct Strange : IEvent {
        EEventType type() const override { return static_cast<EEventType>(7); }
    };
    switcher->QueueEvent(std::make_unique<Strange>());
    // A group naming a resolver the rig lacks fails in the guard; what follows waits a frame.
    switcher->ShowGroup("Broken");
    switcher->ShowGroup("Hold");
    world.Step();
    EXPECT_EQ(Errors("Failed to get group from identifier: Nope"), 1);
    EXPECT_EQ(Errors("Failed to get group from: Nope"), 1);
    // Two, because the count matches part of a text: the error for Nope above contains this one,
    // and the call without a name adds its own.
    EXPECT_EQ(Errors("Failed to get group from: "), 2);
    EXPECT_EQ(Errors("Invalid type: 7"), 1);
    EXPECT_EQ(Errors("Exception in SpriteSwitcher.UpdateRoutine on 'Wolf'"), 1);
    // The faults ahead of Broken were only logged and the queue went on. Broken raised an
    // exception that ended the work of this frame, so Hold is still waiting and is applied by the
    // next step.
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Side");
    world.Step();
    EXPECT_EQ(Label("ArmLeft"), "Wolf_Arm_Hold");

    R("ArmRight").SetLabel("");
    switcher->ShowGroup("LockArm");
    world.Step();
    EXPECT_EQ(Errors("LABEL SHIT!"), 1);
    EXPECT_FALSE(switcher->IsLocked(R("ArmRight")));
}

TEST_F(SpriteSwitcherTest, ResolversWithoutLabelsAreReported) {
    LoadRig("SwitcherRig");
    // Added before the first step so that the set-up meets it. Its category offers no label to
    // fall back on, which gives the second of the two errors.
    SceneObject& empty = rig->CreateChild("Empty");
    empty.AddComponent<SpriteRenderer>();
    empty.AddComponent<SpriteResolver>().SetCategoryAndLabel("Nothing", "");
    switcher = rig->GetComponent<SpriteSwitcher>();
    world.Step(2);
    EXPECT_EQ(Errors("Missing label for: Empty"), 1);
    EXPECT_EQ(Errors("Invalid label for: Empty"), 1);
    // Reapplying the defaults keeps its label and says so; for it alone there is nothing to apply.
    switcher->ApplyDefaultState();
    world.Step();
    EXPECT_EQ(Errors("Invalid label for: Empty"), 2);
    switcher->ApplyDefaultStateTo({Ref<SpriteResolver>(empty.GetComponent<SpriteResolver>())});
    world.Step();
    // Still two: the empty resolver was the only one asked for, so this request ended without
    // another report.
    EXPECT_EQ(Errors("Invalid label for: Empty"), 2);
}

}  // namespace
}  // namespace Orvel::Core::testing

namespace Orvel::Core::testing {
namespace {

// Scene-bound events and animation events reach the switchers by operation name.
TEST_F(SpriteSwitcherTest, DataBoundCallsReachTheOperationsByName) {
    SetUp();
    struct Call {
        const char* operation;
        const char* argument;
        const char* armLeft;
        bool shown;
    };
    // The calls build on each other. HideArm hides the arm but leaves the label from Hold, and the
    // default then restores both label and visibility.
    const Call calls[] = {
        {"ShowGroup", "Hold", "Wolf_Arm_Hold", true},
        {"ShowGroupNoPreviousUpdate", "HideArm", "Wolf_Arm_Hold", false},
        {"ApplyDefaultState", nullptr, "Wolf_Arm_Side", true},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.operation);
        Action action{Ref<Component>(switcher), c.operation, {}};
        // ApplyDefaultState takes no argument, so its row has a null pointer, which must not be
        // turned into a string.
        if (c.argument) action.argument = std::string(c.argument);
        EXPECT_TRUE(action.Invoke());
        world.Step();
        EXPECT_EQ(Label("ArmLeft"), c.armLeft);
        EXPECT_EQ(Shown("ArmLeft"), c.shown);
    }
}

}  // namespace
}  // namespace Orvel::Core::testing
