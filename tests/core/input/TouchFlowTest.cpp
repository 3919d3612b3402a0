/*
 * Checks the input manager from the raw touch to the events an object receives. Simulated touches
 * are queued on the fixture's touch source, a frame reads them, and the tests then look at the
 * manager's static queries and at a journal written by the receiving objects. Much depends on what
 * outlives a frame: the main object stays after a release, a lock ends a held touch at once, and a
 * finger's history decides whether it keeps control over another. Each touch must therefore end
 * with no more than one touch-up, whichever of release, lock or focus loss comes first.
 */
#include <stdexcept>

#include "core/input/InputLock.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

using Names = std::vector<std::string>;

class TouchFlowTest : public InputTest {};

TEST_F(TouchFlowTest, DownHoldUpReachTheObjectAndTheQueries) {
    SceneObject& box = Box("box", {1, 1, 0});
    auto& recorder = Recorder(box);
    Down({1, 1});
    EXPECT_TRUE(InputManager::TouchDown());
    EXPECT_TRUE(InputManager::TouchAny());
    EXPECT_TRUE(recorder.IsSelected());
    EXPECT_TRUE(manager->HasBegunInput(0));
    EXPECT_TRUE(InputManager::CurrentInput()->hasTouchedObject);
    EXPECT_NEAR(InputManager::GetWorldPosition().x, 1, 1e-4f);
    EXPECT_NEAR(InputManager::GetWorldPosition2D().y, 1, 1e-4f);
    EXPECT_EQ(InputManager::GetWorldPosition().z, 0);
    // The fixture's camera shows 100 pixels per world unit with the origin at (1024, 768), so
    // world (1, 1) lies at (1124, 868).
    EXPECT_EQ(InputManager::GetScreenPosition(), (Vec3{1124, 868, 0}));

    MoveTo({1.5f, 1});
    EXPECT_TRUE(InputManager::TouchHold());
    EXPECT_EQ(InputManager::GetInputDelta(), (Vec3{50, 0, 0}));
    // The total adds up squared pixels: half a unit is 50 pixels, and 50 * 50 = 2500.
    EXPECT_FLOAT_EQ(InputManager::CurrentInput()->totalMovement, 2500);
    world.Step();
    EXPECT_TRUE(InputManager::TouchHold());
    EXPECT_EQ(InputManager::GetInputDelta(), Vec3{});
    // A finger that rests still counts as held; just its delta falls back to zero.
    EXPECT_EQ(InputManager::CurrentInput()->phase, TouchPhase::Stationary);

    Up();
    EXPECT_TRUE(InputManager::TouchUp());
    EXPECT_FALSE(recorder.IsSelected());
    EXPECT_FALSE(manager->HasBegunInput(0));
    // The total is already cleared in the frame of the release, so nothing is carried over to the
    // next touch.
    EXPECT_EQ(InputManager::CurrentInput()->totalMovement, 0);
    EXPECT_EQ(journal, (Names{"box.down", "box.up"}));
    // The main objects stay for components reading the release; the next frame has no input.
    EXPECT_EQ(MainName(), "box");
    world.Step();
    EXPECT_EQ(InputManager::CurrentInput(), nullptr);
    EXPECT_FALSE(InputManager::TouchAny());
    EXPECT_EQ(InputManager::GetScreenPosition(), Vec3{});
    EXPECT_EQ(MainName(), "box");
}

TEST_F(TouchFlowTest, ReleaseOverAnotherObjectListsItAndTheDraggedOne) {
    SceneObject& dragged = Box("dragged", {-3, 0, 0});
    Box("target", {3, 0, 0});
    Box("under", {3, 0, 1});
    Recorder(dragged);
    Down({-3, 0});
    MoveTo({0, 0});
    Up({3, 0});
    // What lies under the release point comes first and the dragged object is added at the end,
    // although the finger is no longer over it. It also stays the main object and so gets the
    // touch-up.
    EXPECT_EQ(HitNames(), (Names{"target", "under", "dragged"}));
    EXPECT_EQ(MainName(), "dragged");
    EXPECT_EQ(journal, (Names{"dragged.down", "dragged.up"}));
}

TEST_F(TouchFlowTest, ReleaseOverTheObjectItselfListsItOnce) {
    Recorder(Box("box", {0, 0, 0}));
    Down({0, 0});
    // Here the object is both under the finger and the one being dragged, and must not be added a
    // second time.
    Up({0.1f, 0});
    EXPECT_EQ(HitNames(), (Names{"box"}));
}

TEST_F(TouchFlowTest, FingerOnAnObjectKeepsControlWhileAnotherMoves) {
    Recorder(Box("held", {-4, 0, 0}));
    Down({-4, 0}, 1);
    // Queued without a frame of its own; the step below reads the second finger while the first
    // rests on its object.
    touches.Down(2, ToScreen({4, 0}));
    world.Step();
    // Finger 2 travels from x 4 to x -1 and moves far more than finger 1, but movement does not
    // count against a finger that has touched an object.
    for (int i = 1; i <= 5; ++i) MoveTo({4.0f - i, 3}, 2);
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 1);
    EXPECT_TRUE(InputManager::TouchHold());
    EXPECT_EQ(MainName(), "held");
    // The release frame still belongs to finger 1; the other finger can take over only in a later
    // one.
    Up(1);
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 1);
    EXPECT_EQ(journal, (Names{"held.down", "held.up"}));
    // Once the first finger is gone the moving one takes over, as a move, not a new touch.
    MoveTo({0, 0}, 2);
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 2);
    EXPECT_TRUE(InputManager::TouchHold());
}

TEST_F(TouchFlowTest, FingerOnEmptySpaceLosesControlToOneThatMovesAsMuch) {
    Recorder(Box("box", {4, 0, 0}));
    Down({-4, 0}, 1);
    world.Step();  // finger 1 is Stationary and touched nothing
    Down({4, 0}, 2);
    // A new finger has moved as much (nothing) as the still one: it takes over as a touch-down.
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 2);
    EXPECT_TRUE(InputManager::TouchDown());
    EXPECT_EQ(MainName(), "box");
    EXPECT_EQ(journal, (Names{"box.down"}));
}

// Touch screens hand a lifted finger's id to the next finger put down, often in the very next
// frame. The new touch starts afresh: it has touched nothing and moved nothing yet.
TEST_F(TouchFlowTest, AFingerIdUsedAgainRightAfterItsReleaseIsANewTouch) {
    Recorder(Box("toy", {-4, 0, 0}));
    Recorder(Box("box", {4, 0, 0}));
    Down({-4, 0}, 1);
    touches.Up(1);
    // Both events arrive in the same frame but may not be merged: the next step shows the end and
    // the one after it the new beginning, so the toy gets its touch-up.
    touches.Down(1, ToScreen({0, 3}));  // lifted and put down elsewhere within one frame
    world.Step();
    ASSERT_EQ(InputManager::CurrentInput()->phase, TouchPhase::Ended);
    world.Step();
    ASSERT_EQ(InputManager::CurrentInput()->phase, TouchPhase::Began);
    EXPECT_FALSE(InputManager::CurrentInput()->hasTouchedObject);
    // The jump from the toy to the new spot is not movement of the new touch.
    EXPECT_EQ(InputManager::CurrentInput()->totalMovement, 0);
    world.Step();  // finger 1 is Stationary on empty space
    // This works only if the old history is gone. Had finger 1 kept the mark of having touched the
    // toy, it would hold on to control and the box would get no touch-down.
    Down({4, 0}, 2);
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 2);
    EXPECT_EQ(journal, (Names{"toy.down", "toy.up", "box.down"}));
}

TEST_F(TouchFlowTest, MovingFingerOnEmptySpaceKeepsControl) {
    Down({-4, 0}, 1);
    touches.Down(2, ToScreen({4, 0}));
    // Finger 1 moves one unit in the very frame in which finger 2 lands, so it is ahead in
    // movement from the start.
    touches.Move(1, ToScreen({-3, 0}));
    world.Step();
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 1);
    // Still now, but it has moved more than the newcomer: no takeover.
    world.Step();
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 1);
    EXPECT_EQ(InputManager::CurrentInput()->phase, TouchPhase::Stationary);
    // The newcomer moves further in total: it takes over.
    MoveTo({6, 0}, 2);
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 2);
    EXPECT_TRUE(InputManager::TouchHold());
}

TEST_F(TouchFlowTest, FirstLockEndsAHeldTouchAndTheCounterNeverGoesBelowZero) {
    auto& recorder = Recorder(Box("box", {0, 0, 0}));
    Down({0, 0});
    // The first lock acts at once, without a frame: it sends the touch-up and forgets the main
    // object and the hits. A further lock only raises the counter.
    InputManager::SetIsLocked(true);
    EXPECT_EQ(journal, (Names{"box.down", "box.up"}));
    EXPECT_FALSE(recorder.IsSelected());
    EXPECT_EQ(InputManager::GetMainHitObject(), nullptr);
    EXPECT_EQ(InputManager::GetObjectHitCount(), 0);
    InputManager::SetIsLocked(true);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(manager->LockCount(), 2);

    // Locked frames read nothing: the release is not seen.
    Up();
    EXPECT_TRUE(InputManager::GetIsLocked());
    // The query still shows the last input read before the lock, which is the touch-down.
    EXPECT_EQ(InputManager::CurrentInput()->phase, TouchPhase::Began);
    EXPECT_EQ(journal.size(), 2u);

    InputManager::SetIsLocked(false);
    EXPECT_TRUE(manager->IsLocked());
    InputManager::SetIsLocked(false);
    EXPECT_FALSE(InputManager::GetIsLocked());
    // One unlock too many. If the counter went to -1, the lock after it would only bring it back
    // to 0 and input would stay open.
    InputManager::SetIsLocked(false);
    EXPECT_EQ(manager->LockCount(), 0);
    InputManager::SetIsLocked(true);
    EXPECT_TRUE(InputManager::GetIsLocked());
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TouchFlowTest, LockAfterTheReleaseSendsNoSecondTouchUp) {
    Recorder(Box("box", {0, 0, 0}));
    Down({0, 0});
    Up();
    // The main object is kept after a release, so its presence alone must not make the lock send
    // another touch-up.
    InputManager::SetIsLocked(true);
    EXPECT_EQ(journal, (Names{"box.down", "box.up"}));
    EXPECT_EQ(InputManager::GetMainHitObject(), nullptr);
}

TEST_F(TouchFlowTest, FocusLossAfterTheReleaseSendsNoSecondTouchUp) {
    Recorder(Box("box", {0, 0, 0}));
    Down({0, 0});
    Up();
    touches.LoseFocus(ToScreen({0, 0}));
    touches.RegainFocus();
    world.Step();
    // The frame does report an ended touch, but the box was released before and hears nothing
    // more.
    EXPECT_TRUE(InputManager::TouchUp());
    EXPECT_EQ(journal, (Names{"box.down", "box.up"}));
}

TEST_F(TouchFlowTest, ObjectHandedToAFingerHeldOnEmptySpaceGetsItsRelease) {
    SceneObject& made = world.CreateObject("made");
    Recorder(made);
    Down({-5, -5});
    world.Step();
    // The object gets no touch-down here because the call does not ask for one, yet from now on it
    // owns the touch and is told of the release.
    InputManager::SetMainHitAndSelectObject(&made);
    MoveTo({-4, -5});
    Up();
    EXPECT_EQ(journal, (Names{"made.up"}));
}

// Reads the manager in its own frame update.
class SeesTouchDown : public Component {
public:
    // Counts frames, so a touch-down seen late or seen twice would show.
    int seen = 0;
    void OnUpdate() override { seen += InputManager::TouchDown() ? 1 : 0; }
};

TEST_F(TouchFlowTest, OtherFrameUpdatesSeeThisFramesTouch) {
    // The reader is made before the manager, so by order of creation its update would come first.
    world.Destroy(manager->GetObject());
    world.Step();
    auto& reader = world.CreateObject("reader").AddComponent<SeesTouchDown>();
    world.CreateObject("InputManager").AddComponent<InputManager>();
    world.Step();
    // Runs a single frame. A reader updated before the manager would still see the state of the
    // frame before and count 0.
    Down({0, 0});
    EXPECT_EQ(reader.seen, 1);
}

// Each active lock object holds one count. It gives it back when it is deactivated or destroyed
// and takes it again when reactivated.
TEST_F(TouchFlowTest, TwoInputLocksAddUp) {
    SceneObject& first = world.CreateObject("lock1");
    SceneObject& second = world.CreateObject("lock2");
    first.AddComponent<InputLock>();
    second.AddComponent<InputLock>();
    EXPECT_TRUE(InputManager::GetIsLocked());
    first.SetActive(false);
    EXPECT_TRUE(InputManager::GetIsLocked());
    second.SetActive(false);
    EXPECT_FALSE(InputManager::GetIsLocked());
    first.SetActive(true);
    EXPECT_TRUE(InputManager::GetIsLocked());
    world.Destroy(first);
    // The destroyed lock gives its count back once this frame has removed it.
    world.Step();
    EXPECT_FALSE(InputManager::GetIsLocked());
}

TEST_F(TouchFlowTest, FocusLossWhileHoldingReleasesAtThePointer) {
    Recorder(Box("held", {0, 0, 0}));
    Box("where the pointer is", {5, 0, 0});
    Down({0, 0});
    MoveTo({1, 0});
    touches.LoseFocus(ToScreen({5, 0}));
    touches.RegainFocus();
    world.Step();
    EXPECT_EQ(journal, (Names{"held.down", "held.up"}));
    EXPECT_TRUE(InputManager::TouchUp());
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 0);
    // The touch ends where the pointer was when focus went, so the object there is listed first.
    // The held one is added last and is still the one that gets the touch-up.
    EXPECT_EQ(HitNames(), (Names{"where the pointer is", "held"}));
    world.Step();
    EXPECT_FALSE(InputManager::TouchAny());
}

TEST_F(TouchFlowTest, FocusLossWhileLockedEndsTheTouchInTheFirstUnlockedFrame) {
    Recorder(Box("held", {0, 0, 0}));
    Down({0, 0});
    SceneObject& lockObject = world.CreateObject("lock");
    lockObject.AddComponent<InputLock>();
    // The focus goes and returns while no frame reads input. The ending has to be remembered
    // through three locked frames and shown in the first open one.
    touches.LoseFocus();
    touches.RegainFocus();
    world.Step(3);
    EXPECT_FALSE(InputManager::TouchUp());
    lockObject.SetActive(false);
    world.Step();
    EXPECT_TRUE(InputManager::TouchUp());
    // The lock already sent the touch-up.
    EXPECT_EQ(journal, (Names{"held.down", "held.up"}));
}

TEST_F(TouchFlowTest, CanceledTouchGetsNoTouchUp) {
    Recorder(Box("box", {0, 0, 0}));
    Down({0, 0});
    touches.Cancel(0);
    world.Step();
    // The cancelled input can still be read in this frame, but it counts neither as a touch nor as
    // a release.
    EXPECT_EQ(InputManager::CurrentInput()->phase, TouchPhase::Canceled);
    EXPECT_FALSE(InputManager::TouchAny());
    EXPECT_EQ(journal, (Names{"box.down"}));
}

TEST_F(TouchFlowTest, DestroyedMainObjectGetsNoTouchUp) {
    SceneObject& box = Box("box", {0, 0, 0});
    Recorder(box);
    Down({0, 0});
    // Destroyed while held: the main object must read as null afterwards, and the release must not
    // reach an object that is gone.
    world.Destroy(box);
    world.Step();
    Up();
    EXPECT_EQ(journal, (Names{"box.down"}));
    EXPECT_EQ(InputManager::GetMainHitObject(), nullptr);
}

TEST_F(TouchFlowTest, NothingHappensWithoutAMainCamera) {
    Recorder(Box("box", {0, 0, 0}));
    // Without a camera a screen position cannot be turned into a world position, so the whole
    // frame is skipped and no input is recorded.
    camera->SetEnabled(false);
    Down({0, 0});
    EXPECT_EQ(InputManager::CurrentInput(), nullptr);
    EXPECT_TRUE(journal.empty());
    camera->SetEnabled(true);
    world.Step();
    // The touch is read again, now as a finger that stays down.
    EXPECT_EQ(InputManager::CurrentInput()->fingerId, 0);
}

// Throws from its touch-down.
class Throwing : public InputBehaviour {
public:
    void OnTouchDown() override { throw std::runtime_error("broken handler"); }
    void OnTouchUp() override {}
};

TEST_F(TouchFlowTest, ExceptionInAHandlerIsLoggedAndTheOthersStillRun) {
    SceneObject& box = Box("box", {0, 0, 0});
    // Added before the target so the exception comes first in the order of calls. The target's
    // entry below shows that the error stops that one handler and not the touch.
    box.AddComponent<Throwing>();
    auto& target = box.AddComponent<TargetRecorder>();
    target.journal = &journal;
    Down({0, 0});
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Exception in Throwing.OnTouchDown on 'box': broken handler"));
    EXPECT_EQ(journal, (Names{"box.target.down"}));
    // The manager's own record of the finger is kept up too, so the release can still be matched
    // to this touch.
    EXPECT_TRUE(manager->HasBegunInput(0));
}

TEST_F(TouchFlowTest, EventsReachTheFirstBehaviourThenEveryTargetInOrder) {
    SceneObject& box = Box("box", {0, 0, 0});
    auto& first = box.AddComponent<TargetRecorder>();
    first.journal = &journal;
    first.tag = "t1";
    Recorder(box);
    // A second behaviour on the same object. It shares the journal, so if it were called as well,
    // box.down would appear twice.
    auto& second = Recorder(box);
    auto& third = box.AddComponent<TargetRecorder>();
    third.journal = &journal;
    third.tag = "t2";
    Down({0, 0});
    Up();
    // The behaviour comes first although t1 was added before it; the targets follow in the order
    // they were added.
    EXPECT_EQ(journal, (Names{"box.down", "box.t1.down", "box.t2.down", "box.up", "box.t1.up", "box.t2.up"}));
    EXPECT_FALSE(second.IsSelected());
}

// Hands the touch to another object from its touch-down.
class HandOver : public InputBehaviour {
public:
    Ref<SceneObject> to;
    bool invoke = false;
    // Changes the main object while the manager is still sending the touch-down, so the targets
    // served afterwards belong to the new object.
    void OnTouchDown() override { InputManager::SetMainHitAndSelectObject(to.Get(), invoke); }
    void OnTouchUp() override {}
};

TEST_F(TouchFlowTest, HandOverSendsTheRestOfTheTouchToTheNewObject) {
    for (bool invoke : {false, true}) {
        SCOPED_TRACE(invoke ? "with its own touch-down" : "without");
        journal.clear();
        SceneObject& source = Box(invoke ? "source2" : "source1", {0, 0, 0});
        auto& sourceTarget = source.AddComponent<TargetRecorder>();
        // The source's target writes to the same journal, so its absence from both lists shows
        // that it is left out once the touch is handed over.
        sourceTarget.journal = &journal;
        SceneObject& made = world.CreateObject("made");
        Recorder(made);
        auto& madeTarget = made.AddComponent<TargetRecorder>();
        madeTarget.journal = &journal;
        auto& handOver = source.AddComponent<HandOver>();
        handOver.to.Reset(&made);
        handOver.invoke = invoke;

        Down({0, 0});
        EXPECT_EQ(MainName(), "made");
        Up();
        // With invoke the new object gets a full touch-down from the hand-over itself, and the one
        // still under way then reaches its target again, which makes two target downs. Without
        // invoke only that second part arrives. The release is the same in both.
        if (invoke)
            EXPECT_EQ(journal, (Names{"made.down", "made.target.down", "made.target.down", "made.up", "made.target.up"}));
        else
            EXPECT_EQ(journal, (Names{"made.target.down", "made.up", "made.target.up"}));
        // Clears the spot for the next pass; otherwise two sources would lie under the same touch.
        world.Destroy(source);
        world.Destroy(made);
        world.Step();
    }
}

TEST_F(TouchFlowTest, ClearHitsAndResetForgetWithoutEvents) {
    Recorder(Box("box", {0, 0, 0}));
    Down({0, 0});
    InputManager::ClearHits();
    EXPECT_EQ(InputManager::GetMainHitObject(), nullptr);
    EXPECT_EQ(InputManager::GetObjectHitCount(), 0);
    InputManager::Reset();
    EXPECT_EQ(InputManager::CurrentInput(), nullptr);
    EXPECT_TRUE(manager->Inputs().empty());
    // The finger is lifted after everything about it was forgotten, so the release finds no object
    // to tell.
    Up();
    EXPECT_EQ(journal, (Names{"box.down"}));
}

TEST_F(TouchFlowTest, StaticCallsWithoutAnInstanceAreIgnored) {
    world.Destroy(manager->GetObject());
    world.Step();
    EXPECT_EQ(InputManager::Instance(), nullptr);
    // There is no manager to hold a count, so the request is dropped and is not kept for a manager
    // made later.
    InputManager::SetIsLocked(true);
    EXPECT_FALSE(InputManager::GetIsLocked());
    InputManager::SetFilter(nullptr);
    InputManager::Reset();
    EXPECT_FALSE(InputManager::TouchAny());
    // A lock enabled now takes nothing, so disabling it later frees nobody else's.
    SceneObject& lockObject = world.CreateObject("lock");
    lockObject.AddComponent<InputLock>();
    auto& again = world.CreateObject("InputManager").AddComponent<InputManager>();
    InputManager::SetIsLocked(true);
    lockObject.SetActive(false);
    // Only the direct lock is counted. Had the lock object given back a count it never took, this
    // would be 0 and input would be open.
    EXPECT_EQ(again.LockCount(), 1);
}

}  // namespace
}  // namespace Orvel::Core::testing
