#pragma once
// The parents' way out of a game that covers the whole display: Ctrl, Shift and Q held together
// for two seconds. No single key ends the game, so a child hammering the keyboard stays in it.
#include <SDL.h>

namespace Orvel::App {

class QuitKeys {
public:
    static constexpr double kHoldSeconds = 2.0;

    // Follows the keys and the window's focus (keys let go elsewhere send no key-up here).
    void HandleEvent(const SDL_Event& event, double nowSeconds);
    // True once the combination has been held kHoldSeconds, as of nowSeconds.
    bool QuitRequested(double nowSeconds) const;

private:
    bool Held() const { return (ctrl_[0] || ctrl_[1]) && (shift_[0] || shift_[1]) && q_; }

    bool ctrl_[2] = {false, false};
    bool shift_[2] = {false, false};
    bool q_ = false;
    bool holding_ = false;
    double since_ = 0;
};

}  // namespace Orvel::App
