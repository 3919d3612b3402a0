/*
 * Hands SDL events to an SdlTouchSource and checks the touch list and pointer after the world
 * steps. Events between two steps fold into one record per finger, with the left mouse button as
 * finger 0 and touch fingers numbered from 1. SDL measures y down from the top while touches
 * measure it up from the bottom, so on this 1000 by 500 screen a mouse y of 100 becomes 400.
 */
#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/input/SdlTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// SDL events made by hand: no window and no video subsystem are needed to fold them.
SDL_Event Finger(uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 77;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event MouseButton(uint32_t type, uint8_t button, int x, int y) {
    // Zeroing the event leaves which at 0, which is not SDL_TOUCH_MOUSEID, so the press counts as
    // a real mouse unless a test sets it.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Focus(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlTouchSourceTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the source already exists when the size is set.
    // The pixel values expected in the tests rest on this size.
    void SetUp() override { Screen::SetSize(1000, 500); }

    const Touch& Only() const {
        EXPECT_EQ(input.TouchCount(), 1);
        return input.GetTouch(0);
    }

    TestWorld world;
    TouchInput& input = TouchInput::Of(world);
    SdlTouchSource& sdl = input.UseSdlTouches();
};

TEST_F(SdlTouchSourceTest, SwitchesOffSdlsOwnTouchAndMouseTranslation) {
    // UseSdlTouches has run in the fixture by now. With both hints at 0, SDL does not make a
    // second event of the other kind for one press.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(SdlTouchSourceTest, FingerEventsBecomePixelRecordsFromTheBottomLeft) {
    EXPECT_TRUE(sdl.HandleEvent(Finger(SDL_FINGERDOWN, 900001, 0.25f, 0.2f)));
    world.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().fingerId, 1);
    // x is 0.25 * 1000 = 250; y is 0.2 * 500 = 100 from the top, so 500 - 100 = 400.
    EXPECT_EQ(Only().position, (Vec2{250, 400}));

    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 900001, 0.3f, 0.2f));
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 900001, 0.35f, 0.4f));
    world.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    // Both motions fold into one delta: (0.35 - 0.25) * 1000 = 100 across and 0.2 * 500 = 100
    // downwards, hence the minus. The tolerance covers fractions that a float cannot hold exactly.
    EXPECT_NEAR(Only().deltaPosition.x, 100, 1e-3f);
    EXPECT_NEAR(Only().deltaPosition.y, -100, 1e-3f);
    world.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    sdl.HandleEvent(Finger(SDL_FINGERUP, 900001, 0.35f, 0.4f));
    world.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlTouchSourceTest, TouchFingersTakeTheSmallestFreeIdFromOne) {
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 111, 0.1f, 0.1f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 222, 0.2f, 0.2f));
    world.Step();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    sdl.HandleEvent(Finger(SDL_FINGERUP, 111, 0.1f, 0.1f));
    // This step reports the end of finger 1, after which its id is free for the next finger.
    world.Step();
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 333, 0.5f, 0.5f));
    world.Step();
    ASSERT_EQ(input.TouchCount(), 2);
    // The list goes by the order of going down, so the reused id 1 comes after id 2.
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlTouchSourceTest, LeftMouseButtonIsFingerZero) {
    sdl.HandleEvent(MouseMotion(100, 100));
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    // Motion without a pressed button moves the pointer but makes no touch.
    EXPECT_EQ(input.PointerPosition(), (Vec2{100, 400}));

    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100));
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);

    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    world.Step();
    EXPECT_EQ(Only().fingerId, SdlTouchSource::kMouseFinger);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    sdl.HandleEvent(MouseMotion(110, 100));
    sdl.HandleEvent(MouseMotion(120, 90));
    world.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    // SDL's y falls from 100 to 90, which is 10 upwards in touch coordinates.
    EXPECT_EQ(Only().deltaPosition, (Vec2{20, 10}));
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 90));
    world.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(input.PointerPosition(), (Vec2{120, 410}));
}

TEST_F(SdlTouchSourceTest, MouseEventsMadeFromTouchesAreNotUsed) {
    EXPECT_FALSE(sdl.HandleEvent(MouseMotion(5, 5, SDL_TOUCH_MOUSEID)));
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    // SDL puts this id on mouse events it makes from touches. Using them would count one finger
    // twice.
    press.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(sdl.HandleEvent(press));
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlTouchSourceTest, FocusLossCancelsFingersAndTellsTheWorldOnce) {
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    world.Step();
    EXPECT_TRUE(sdl.HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_LOST)));
    // The world knows of the loss before the step; the Canceled records come with the step.
    EXPECT_FALSE(world.HasApplicationFocus());
    world.Step();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    // The button's release outside the window ends nothing more.
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    sdl.HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(world.HasApplicationFocus());
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    // The pointer is at the mouse position, 500 - 10 = 490 from the bottom, although the other
    // finger went down later at (500, 250).
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 490}));
}

}  // namespace
}  // namespace Orvel
