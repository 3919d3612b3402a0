#pragma once

namespace Orvel {

// Where a window goes on its display, in the display's coordinates (y down).
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const WindowRect&) const = default;
};

// The decorations the window manager adds around a window's drawable area.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// What the program asks for: a size (0 x 0: fit the display) or the whole display.
struct WindowRequest {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// The window's drawable area inside the usable part of a display (without panels and docks):
// without a size asked for, the largest 4:3 that fits with its borders; a size asked for is kept
// when it fits and made smaller, keeping its shape, when it does not. Centred, and never beyond
// the usable bounds, decorations included.
WindowRect PlaceWindow(WindowRect usable, WindowBorders borders, WindowRequest request);

}  // namespace Orvel
