/*
 * Drives a world's touch input with scripted finger calls and checks the touch list after each
 * step. Calls made between two steps are folded by world.Step() into at most one record per
 * finger, whose delta counts from the position last reported. What does not fit in one frame, such
 * as a whole tap, is spread over the following steps. Focus changes reach components at once, but
 * the touch list shows them only after a step.
 */
#include <gtest/gtest.h>

#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// Remembers the focus calls it hears.
class FocusListener : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus); }
};

class ScriptedTouchesTest : public ::testing::Test {
protected:
    // Null means the finger has no record in the present frame.
    const Touch* Find(int finger) const {
        for (const Touch& t : input.Touches())
            if (t.fingerId == finger) return &t;
        return nullptr;
    }
    void ExpectTouch(int finger, TouchPhase phase, Vec2 position, Vec2 delta) const {
        const Touch* t = Find(finger);
        // A failed ASSERT leaves only this helper, so the null pointer is not read but the calling
        // test goes on.
        ASSERT_NE(t, nullptr) << "finger " << finger;
        EXPECT_EQ(t->phase, phase) << "finger " << finger;
        EXPECT_EQ(t->position, position) << "finger " << finger;
        EXPECT_EQ(t->deltaPosition, delta) << "finger " << finger;
    }

    // The order of these members matters: input is taken from world, and touches from input.
    TestWorld world;
    TouchInput& input = TouchInput::Of(world);
    ScriptedTouches& touches = input.UseScriptedTouches();
};

TEST_F(ScriptedTouchesTest, OneFingerGoesThroughEveryPhase) {
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);

    touches.Down(0, {100, 200});
    world.Step();
    ExpectTouch(0, TouchPhase::Began, {100, 200}, {});
    touches.Move(0, {140, 190});
    world.Step();
    // The delta is 140 - 100 = 40 and 190 - 200 = -10.
    ExpectTouch(0, TouchPhase::Moved, {140, 190}, {40, -10});
    world.Step();
    // Nothing was called since the last step, so the finger stays in the list with a zero delta.
    ExpectTouch(0, TouchPhase::Stationary, {140, 190}, {});
    touches.Up(0, {150, 190});
    world.Step();
    // An Up with a position still carries movement: 150 - 140 = 10.
    ExpectTouch(0, TouchPhase::Ended, {150, 190}, {10, 0});
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(ScriptedTouchesTest, ManyMovesInOneFrameFoldIntoOneRecord) {
    touches.Down(3, {0, 0});
    world.Step();
    touches.Move(3, {10, 0});
    touches.Move(3, {20, 5});
    touches.MoveBy(3, {5, 5});
    world.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    // MoveBy adds to the latest move, (20, 5) + (5, 5) = (25, 10), while the delta counts from the
    // (0, 0) of the last step.
    ExpectTouch(3, TouchPhase::Moved, {25, 10}, {25, 10});
}

TEST_F(ScriptedTouchesTest, HoldUndoesAMoveOfThisFrame) {
    touches.Down(0, {10, 10});
    world.Step();
    touches.Move(0, {50, 50});
    touches.Hold(0);
    world.Step();
    ExpectTouch(0, TouchPhase::Stationary, {10, 10}, {});
}

TEST_F(ScriptedTouchesTest, TapWithinOneFrameStillBeginsThenEnds) {
    touches.Down(0, {10, 10});
    touches.Move(0, {12, 10});
    touches.Up(0);
    world.Step();
    // Began keeps the position of the Down; the move to (12, 10) waits for the Ended record, which
    // reports it as a delta of 2.
    ExpectTouch(0, TouchPhase::Began, {10, 10}, {});
    world.Step();
    ExpectTouch(0, TouchPhase::Ended, {12, 10}, {2, 0});
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(ScriptedTouchesTest, FingerLiftedAndPutDownInOneFrameEndsBeforeItBeginsAgain) {
    touches.Down(1, {10, 10});
    world.Step();
    touches.Up(1);
    touches.Down(1, {300, 300});
    world.Step();
    // Both touches use finger 1, so the new Began waits one step for the Ended record to be seen.
    ASSERT_EQ(input.TouchCount(), 1);
    ExpectTouch(1, TouchPhase::Ended, {10, 10}, {});
    world.Step();
    ExpectTouch(1, TouchPhase::Began, {300, 300}, {});
}

TEST_F(ScriptedTouchesTest, SeveralFingersKeepTheOrderTheyWentDownIn) {
    touches.Down(5, {1, 1});
    world.Step();
    touches.Down(2, {2, 2});
    touches.Move(5, {3, 1});
    world.Step();
    ASSERT_EQ(input.TouchCount(), 2);
    // The order is that of going down, not of the ids, so 5 stands before 2.
    EXPECT_EQ(input.GetTouch(0).fingerId, 5);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    ExpectTouch(5, TouchPhase::Moved, {3, 1}, {2, 0});
    ExpectTouch(2, TouchPhase::Began, {2, 2}, {});
    touches.Up(5);
    world.Step();
    ExpectTouch(5, TouchPhase::Ended, {3, 1}, {});
    ExpectTouch(2, TouchPhase::Stationary, {2, 2}, {});
    world.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST_F(ScriptedTouchesTest, CancelReportsCanceledOnce) {
    touches.Down(0, {5, 5});
    world.Step();
    touches.Cancel(0);
    world.Step();
    ExpectTouch(0, TouchPhase::Canceled, {5, 5}, {});
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    // Cancelled before it was ever reported: never seen.
    touches.Down(0, {5, 5});
    touches.Cancel(0);
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(ScriptedTouchesTest, FocusLossTellsComponentsCancelsFingersAndKeepsThePointer) {
    auto& listener = world.CreateObject("listener").AddComponent<FocusListener>();
    touches.Down(0, {40, 60});
    touches.Down(1, {80, 90});
    world.Step();
    // Of the two fingers, the pointer is at the one put down last.
    EXPECT_EQ(input.PointerPosition(), (Vec2{80, 90}));

    touches.LoseFocus({7, 8});
    // The listener has heard the loss and the world's flag has changed before any step; the
    // Canceled records need the step below.
    EXPECT_EQ(listener.calls, std::vector<bool>{false});
    EXPECT_FALSE(world.HasApplicationFocus());
    world.Step();
    ExpectTouch(0, TouchPhase::Canceled, {40, 60}, {});
    ExpectTouch(1, TouchPhase::Canceled, {80, 90}, {});
    // The pointer takes the position given to LoseFocus, not that of a cancelled finger.
    EXPECT_EQ(input.PointerPosition(), (Vec2{7, 8}));
    touches.RegainFocus();
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(listener.calls, (std::vector<bool>{false, true}));
}

TEST_F(ScriptedTouchesTest, MovesOfAFingerThatIsNotDownAreIgnored) {
    touches.Move(4, {10, 10});
    touches.Up(4);
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(touches.IsDown(4));
}

TEST(TouchInputTest, NoSourceMeansNoTouches) {
    TestWorld world;
    TouchInput& input = TouchInput::Of(world);
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), Vec2{});
}

}  // namespace
}  // namespace Orvel
