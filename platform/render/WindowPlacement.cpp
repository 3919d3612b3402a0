#include "platform/render/WindowPlacement.h"

#include <algorithm>

namespace Orvel {

namespace {
constexpr int kMinSide = 64;  // a window too small to draw in is not worth opening
}  // namespace

WindowRect PlaceWindow(WindowRect usable, WindowBorders borders, WindowRequest request) {
    const int roomW = std::max(kMinSide, usable.w - borders.left - borders.right);
    const int roomH = std::max(kMinSide, usable.h - borders.top - borders.bottom);
    int w = request.width;
    int h = request.height;
    if (w <= 0 || h <= 0) {
        // 4:3 in whole steps of 4 x 3 pixels, so the shape is exact.
        const int step = std::min(roomW / 4, roomH / 3);
        w = step * 4;
        h = step * 3;
    } else if (w > roomW || h > roomH) {
        const double shrink = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
        w = std::max(1, static_cast<int>(w * shrink));
        h = std::max(1, static_cast<int>(h * shrink));
    }
    WindowRect r;
    r.w = w;
    r.h = h;
    r.x = usable.x + borders.left + std::max(0, (roomW - w) / 2);
    r.y = usable.y + borders.top + std::max(0, (roomH - h) / 2);
    return r;
}

}  // namespace Orvel
