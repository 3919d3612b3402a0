#pragma once

namespace Orvel {

// An axis-aligned rectangle given by its lower-left corner and its size.
struct ViewRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr bool Contains(float px, float py) const { return px >= x && px < XMax() && py >= y && py < YMax(); }
    constexpr bool operator==(const ViewRect&) const = default;
};

}  // namespace Orvel
