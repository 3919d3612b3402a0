#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/input/ITouchSource.h"
#include "platform/input/TouchTracker.h"

namespace Orvel {

class World;

// Touches from SDL. The application's event loop hands every event to HandleEvent; the touch
// stage of the next frame folds them into one record per finger. Touch-screen fingers get ids
// from 1 up (the smallest free one), the left mouse button is finger 0. SDL's own translation of
// touches into mouse events and back is switched off, so each finger is seen exactly once.
// Positions are turned from SDL's window coordinates (top-left origin) into Screen pixels
// (bottom-left origin). Losing the window's focus cancels every finger down and tells the world.
class SdlTouchSource : public ITouchSource {
public:
    static constexpr int kMouseFinger = 0;

    explicit SdlTouchSource(World& world);

    // Sets the SDL hints that keep touches and the mouse apart; best called before SDL_Init.
    static void ConfigureHints();

    // True when the event was a touch, mouse or focus event this source used.
    bool HandleEvent(const SDL_Event& event) override;

    void ReadFrame(std::vector<Touch>& out) override;
    Vec2 PointerPosition() const override { return pointer_; }

private:
    struct SdlFinger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int id = -1;  // -1: free
    };

    int IdOf(SDL_TouchID touch, SDL_FingerID finger) const;
    int Assign(SDL_TouchID touch, SDL_FingerID finger);
    void Free(int id);
    Vec2 FromTouch(float x, float y) const;
    Vec2 FromWindow(uint32_t windowId, int x, int y) const;
    void SetFocus(bool hasFocus);

    World* world_;
    TouchTracker tracker_;
    SdlFinger fingers_[TouchTracker::kMaxFingers];
    Vec2 pointer_;
    bool mouseDown_ = false;
};

}  // namespace Orvel
