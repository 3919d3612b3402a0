/*
 * Follows the quit keys through SDL events and times how long they are held together. HandleEvent
 * notes when the combination became complete and QuitRequested measures from there, so both need
 * times from the same clock.
 */
#include "app/QuitKeys.h"

namespace Orvel::App {

void QuitKeys::HandleEvent(const SDL_Event& event, double nowSeconds) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        *this = QuitKeys{};
        return;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.key.keysym.scancode) {
        // Left and right are kept apart: releasing one Ctrl while the other is down keeps the
        // hold.
        case SDL_SCANCODE_LCTRL: ctrl_[0] = down; break;
        case SDL_SCANCODE_RCTRL: ctrl_[1] = down; break;
        case SDL_SCANCODE_LSHIFT: shift_[0] = down; break;
        case SDL_SCANCODE_RSHIFT: shift_[1] = down; break;
        case SDL_SCANCODE_Q: q_ = down; break;
        default: return;
    }
    // Key repeats keep the hold going; it starts when the last of the three goes down.
    if (Held() && !holding_) since_ = nowSeconds;
    holding_ = Held();
}

bool QuitKeys::QuitRequested(double nowSeconds) const { return holding_ && nowSeconds - since_ >= kHoldSeconds; }

}  // namespace Orvel::App
