#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/SdlTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

SDL_Event LeftButtonDown(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event loop hands window events to the world's touch input, which passes them to the
// source it has at that moment: the window source may have been replaced or wrapped since.
class TouchInputEvents : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1000, 500); }

    TestWorld world;
    TouchInput& input = TouchInput::Of(world);
};

TEST_F(TouchInputEvents, AReplayThatReplacedTheWindowSourceTakesNoWindowTouches) {
    input.UseSdlTouches();
    input.SetSource(std::make_unique<ReplayTouchSource>(TouchRecording{}));
    EXPECT_FALSE(input.HandleEvent(LeftButtonDown(10, 10)));
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(TouchInputEvents, AWrappedWindowSourceStillGetsThemAndTheyAreRecorded) {
    input.UseSdlTouches();
    auto recorder = std::make_unique<RecordingTouchSource>(input.ReleaseSource());
    const RecordingTouchSource& recording = *recorder;
    input.SetSource(std::move(recorder));
    EXPECT_TRUE(input.HandleEvent(LeftButtonDown(500, 250)));
    world.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    ASSERT_EQ(recording.Recording().frames.size(), 1u);
    // The middle of a 2:1 screen is the middle of the canvas.
    EXPECT_DOUBLE_EQ(recording.Recording().frames[0].touches[0].position.x, 1024);
    EXPECT_DOUBLE_EQ(recording.Recording().frames[0].touches[0].position.y, 768);
}

TEST_F(TouchInputEvents, WithoutASourceEventsAreNotUsed) {
    EXPECT_FALSE(input.HandleEvent(LeftButtonDown(10, 10)));
}

}  // namespace
}  // namespace Orvel
