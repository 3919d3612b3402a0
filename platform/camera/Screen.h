#pragma once

namespace Orvel {

// The drawable area in pixels, kept per world (the running world's answers). The window backend
// sets it when the window opens or is resized; headless runs and tests set it directly. Pixel coordinates start at the bottom-left corner,
// x to the right and y up.
class Screen {
public:
    static constexpr int kDefaultWidth = 2048;
    static constexpr int kDefaultHeight = 1536;

    static int Width();
    static int Height();
    // Sizes below one pixel are raised to one, so conversions never divide by zero.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }
    // Width over height.
    static float Aspect();
};

}  // namespace Orvel
