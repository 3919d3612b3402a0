/*
 * Translates SDL finger, mouse and focus events into presses, moves and releases on a
 * TouchTracker, which ReadFrame folds once a frame. A small table ties SDL's pair of touch device
 * and finger to a short id while the finger is down. The pointer is updated by each finger or
 * mouse event used, even when no touch results from it.
 */
#include "platform/input/SdlTouchSource.h"

#include "platform/camera/Screen.h"
#include "platform/world/World.h"

namespace Orvel {

SdlTouchSource::SdlTouchSource(World& world) : world_(&world) { ConfigureHints(); }

void SdlTouchSource::ConfigureHints() {
    // The finger cases in HandleEvent do not filter out touches made from the mouse, so without
    // the second hint a click could press finger 0 and a numbered finger as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

int SdlTouchSource::IdOf(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const auto& f : fingers_)
        if (f.id >= 0 && f.touch == touch && f.finger == finger) return f.id;
    return -1;
}

// With ids 1 and 2 down, lifting 1 lets the next finger take 1 again. Returns -1 when the table is
// full; that finger then moves the pointer but gives no touch.
int SdlTouchSource::Assign(SDL_TouchID touch, SDL_FingerID finger) {
    // The smallest id from 1 that no finger down holds.
    for (int id = 1; id <= TouchTracker::kMaxFingers; ++id) {
        bool taken = false;
        for (const auto& f : fingers_) taken = taken || f.id == id;
        if (taken) continue;
        for (auto& f : fingers_) {
            if (f.id >= 0) continue;
            f = {touch, finger, id};
            return id;
        }
    }
    return -1;
}

void SdlTouchSource::Free(int id) {
    for (auto& f : fingers_)
        if (f.id == id) f.id = -1;
}

Vec2 SdlTouchSource::FromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window, from the top-left corner.
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// In an 800 x 600 window on a 1600 x 1200 screen, (100, 50) is doubled to (200, 100) and flipped
// to (200, 1100). When the window is not found, the scale stays 1.
Vec2 SdlTouchSource::FromWindow(uint32_t windowId, int x, int y) const {
    int w = 0;
    int h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    const float sw = static_cast<float>(Screen::Width());
    const float sh = static_cast<float>(Screen::Height());
    // The window may be measured in points while the screen counts drawable pixels (high DPI).
    const float sx = w > 0 ? sw / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? sh / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, sh - static_cast<float>(y) * sy};
}

// On a loss, the table and the mouse flag are cleared together with the tracker, so a later motion
// or release of a cancelled finger finds no id and only moves the pointer. The world is told last,
// and only when its own state differs.
void SdlTouchSource::SetFocus(bool hasFocus) {
    if (!hasFocus) {
        tracker_.CancelAll();
        mouseDown_ = false;
        for (auto& f : fingers_) f.id = -1;
    }
    if (world_->HasApplicationFocus() != hasFocus) world_->SetApplicationFocus(hasFocus);
}

bool SdlTouchSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN: {
            const Vec2 p = FromTouch(event.tfinger.x, event.tfinger.y);
            pointer_ = p;
            int id = IdOf(event.tfinger.touchId, event.tfinger.fingerId);
            // A pair already in the table keeps its id, so a repeated press does not take a second
            // entry.
            if (id < 0) id = Assign(event.tfinger.touchId, event.tfinger.fingerId);
            if (id >= 0) tracker_.Press(id, p);
            return true;
        }
        case SDL_FINGERMOTION: {
            const Vec2 p = FromTouch(event.tfinger.x, event.tfinger.y);
            pointer_ = p;
            const int id = IdOf(event.tfinger.touchId, event.tfinger.fingerId);
            if (id >= 0) tracker_.Move(id, p);
            return true;
        }
        case SDL_FINGERUP: {
            const Vec2 p = FromTouch(event.tfinger.x, event.tfinger.y);
            pointer_ = p;
            const int id = IdOf(event.tfinger.touchId, event.tfinger.fingerId);
            if (id >= 0) {
                tracker_.Release(id, p);
                // The entry is given up at once, without waiting for the frame to be read.
                Free(id);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL made from a touch are left unused, as the finger events
            // already cover them.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const Vec2 p = FromWindow(event.button.windowID, event.button.x, event.button.y);
            pointer_ = p;
            // Other buttons move the pointer and count as used, but never press a finger.
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                tracker_.Press(kMouseFinger, p);
            } else if (mouseDown_) {
                mouseDown_ = false;
                tracker_.Release(kMouseFinger, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vec2 p = FromWindow(event.motion.windowID, event.motion.x, event.motion.y);
            pointer_ = p;
            // With the button up, the mouse moves the pointer alone.
            if (mouseDown_) tracker_.Move(kMouseFinger, p);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocus(false);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocus(true);
                return true;
            }
            // Other window events, such as a resize, are reported as unused.
            return false;
        default:
            return false;
    }
}

void SdlTouchSource::ReadFrame(std::vector<Touch>& out) { tracker_.Fold(out); }

}  // namespace Orvel
