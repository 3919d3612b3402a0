/*
 * Lets a ViewRect be read from, written to and copied between component fields, such as the
 * camera's `rect`.
 */
#pragma once
// View rectangles in data: [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..}.
#include "platform/camera/ViewRect.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <>
struct FieldCodec<ViewRect> {
    static constexpr FieldKind kKind = FieldKind::Rect;
    static bool Read(const Json& j, ViewRect& out, FieldReader& r) {
        static const char* const keys[] = {"x", "y", "width", "height"};
        // Starts from the current values, and `out` is assigned only once ReadFloats succeeds, so
        // a failed read leaves the rectangle as it was.
        float v[4] = {out.x, out.y, out.width, out.height};
        if (!detail::ReadFloats(j, v, 4, keys, "a rectangle [x, y, width, height]", r)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const ViewRect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
    static void Copy(const ViewRect& s, ViewRect& d, FieldCopier&) { d = s; }
};

}  // namespace Orvel
