// Sprite shapes: sampling the spline, cutting the fill into triangles, and drawing.
#include "platform/render/SpriteShape.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/PlainTexture.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {

// Each ear test scans the corners still left, so the cost climbs steeply with the count. At detail
// 64, 16 curved spans give exactly 1024 points and are filled; 17 give 1088 and are not.
constexpr int kMaxFillPoints = 1024;

// Clamping comes first because tinted colours can leave 0 to 1 and would not fit a byte. Adding
// 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
Color32 ToColor32(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Positive when b points counter-clockwise from a: (1, 0) and (0, 1) give 1. The winding and
// corner tests below rest on this sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The point is outside only when it lies left of one edge and right of another. This works for
// either winding, and a point on the border counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// The middle two arguments are control points in the same space as the ends, not offsets, so
// callers add the tangents to the positions first.
Vec2 Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

// ---- points ----------------------------------------------------------------------------

bool SpriteShape::Check(int index, const char* what) const {
    if (index >= 0 && index < PointCount()) return true;
    Log::Warning("SpriteShape on '", GetObject().Name(), "': ", what, " of point ", index, " refused; it has ",
                 PointCount(), " points");
    return false;
}

// Only marks the shape; the next request for the outline or a draw does the work, so many edits in
// a row cost one rebuild.
void SpriteShape::Changed() {
    dirty_ = true;
}

void SpriteShape::SetPoints(std::vector<SplinePoint> points) {
    // Points with a NaN or infinite part go before the list is cut to its maximum, so they do not
    // use up places. One of them would spoil the box, area and normals of the whole shape.
    std::erase_if(points, [](const SplinePoint& p) {
        return !Finite(p.position) || !Finite(p.leftTangent) || !Finite(p.rightTangent);
    });
    if (points.size() > size_t(kMaxPoints)) points.resize(size_t(kMaxPoints));
    points_ = std::move(points);
    Changed();
}

// The getters answer a bad index with a zero vector and no warning, while the setters below log
// it.
Vec2 SpriteShape::GetPosition(int i) const { return i >= 0 && i < PointCount() ? points_[size_t(i)].position : Vec2{}; }
Vec2 SpriteShape::GetLeftTangent(int i) const { return i >= 0 && i < PointCount() ? points_[size_t(i)].leftTangent : Vec2{}; }
Vec2 SpriteShape::GetRightTangent(int i) const {
    return i >= 0 && i < PointCount() ? points_[size_t(i)].rightTangent : Vec2{};
}

void SpriteShape::SetPosition(int i, Vec2 p) {
    // The index check must come first, since the last comparison reads the point. Setting an equal
    // value returns early and saves a rebuild.
    if (!Check(i, "position") || !Finite(p) || points_[size_t(i)].position == p) return;
    points_[size_t(i)].position = p;
    Changed();
}
void SpriteShape::SetLeftTangent(int i, Vec2 t) {
    if (!Check(i, "left tangent") || !Finite(t) || points_[size_t(i)].leftTangent == t) return;
    points_[size_t(i)].leftTangent = t;
    Changed();
}
void SpriteShape::SetRightTangent(int i, Vec2 t) {
    if (!Check(i, "right tangent") || !Finite(t) || points_[size_t(i)].rightTangent == t) return;
    points_[size_t(i)].rightTangent = t;
    Changed();
}

void SpriteShape::InsertPointAt(int i, Vec2 p) {
    // An index equal to the count is accepted and appends. The new point has zero tangents, so a
    // side next to it is straight if the neighbour's tangent on that side is zero too.
    if (i < 0 || i > PointCount() || !Finite(p) || PointCount() >= kMaxPoints) {
        Log::Warning("SpriteShape on '", GetObject().Name(), "': point ", i, " not inserted");
        return;
    }
    points_.insert(points_.begin() + i, SplinePoint{p, {}, {}});
    Changed();
}

void SpriteShape::RemovePointAt(int i) {
    if (!Check(i, "removal")) return;
    points_.erase(points_.begin() + i);
    Changed();
}

void SpriteShape::SetDetail(int detail) {
    // Clamped before the comparison, so asking for 100 when the detail is already 64 changes
    // nothing.
    detail = std::clamp(detail, 1, 64);
    if (detail == detail_) return;
    detail_ = detail;
    Changed();
}

// ---- geometry --------------------------------------------------------------------------

const std::vector<Vec2>& SpriteShape::OutlinePoints() {
    if (dirty_) Rebuild();
    return outlinePoints_;
}

// Works in a fixed order, as each stage reads the one before: the curve is sampled into outline
// points, normals are taken from those points, and the triangles are cut last.
void SpriteShape::Rebuild() {
    dirty_ = false;
    ++version_;
    outlinePoints_.clear();
    const int n = PointCount();
    // Four points make four spans when closed, the last one leading back to the first, and three
    // when open. Fewer than two make none.
    const int spans = n < 2 ? 0 : (closed ? n : n - 1);
    for (int s = 0; s < spans; ++s) {
        const SplinePoint& a = points_[size_t(s)];
        const SplinePoint& b = points_[size_t((s + 1) % n)];
        // Without tangents on either side the curve is a straight line, so one sample is enough
        // whatever the detail.
        const bool straight = a.rightTangent == Vec2{} && b.leftTangent == Vec2{};
        const int steps = straight ? 1 : detail_;
        // The span's end is left out because the next span starts there; adding it would double
        // the point and give an edge of zero length. At 4 steps, t is 0, 0.25, 0.5 and 0.75.
        for (int k = 0; k < steps; ++k)
            outlinePoints_.push_back(Bezier(a.position, a.position + a.rightTangent, b.position + b.leftTangent,
                                            b.position, float(k) / float(steps)));
    }
    // An open line has no next span to supply its end. Three points with curved spans at detail 4
    // give 2 * 4 + 1 = 9 outline points.
    if (!closed && n >= 2) outlinePoints_.push_back(points_.back().position);
    // Normals at each outline point, half-way between the edges that meet there.
    const int m = static_cast<int>(outlinePoints_.size());
    normals_.assign(size_t(m), Vec2{});
    // Points to the left of the direction of travel: an edge going right, (1, 0), has the normal
    // (0, 1).
    auto edgeNormal = [&](int i, int j) {
        Vec2 d = (outlinePoints_[size_t(j)] - outlinePoints_[size_t(i)]).Normalized();
        return Vec2{-d.y, d.x};
    };
    for (int i = 0; i < m; ++i) {
        Vec2 sum;
        // Adding m keeps the index from going negative at i = 0. The ends of an open line have
        // just one edge, so they take its normal alone.
        if (closed || i > 0) sum += edgeNormal((i - 1 + m) % m, i);
        if (closed || i + 1 < m) sum += edgeNormal(i, (i + 1) % m);
        // Where an edge going right meets one going up, (0, 1) + (-1, 0) gives about (-0.71, 0.71)
        // after normalizing.
        normals_[size_t(i)] = sum.Normalized();
    }
    Triangulate();
}

void SpriteShape::Triangulate() {
    triangles_.clear();
    const int m = static_cast<int>(outlinePoints_.size());
    // The list was emptied first, so leaving early means that no fill is drawn; the outline is not
    // affected.
    if (!closed || m < 3) return;
    if (m > kMaxFillPoints) {
        Log::Warning("SpriteShape on '", GetObject().Name(), "': ", m, " outline points are too many to fill; lower its detail");
        return;
    }
    const std::vector<Vec2>& p = outlinePoints_;
    float area = 0;
    // Sums to twice the signed area, of which only the sign is used: a unit square gives 2 when
    // counter-clockwise and -2 when clockwise.
    for (int i = 0; i < m; ++i) area += Cross(p[size_t(i)], p[size_t((i + 1) % m)]);
    std::vector<int> left(static_cast<size_t>(m));
    // A clockwise outline of four points is listed as 3, 2, 1, 0. The ear test below takes a left
    // turn as convex and relies on this order.
    for (int i = 0; i < m; ++i) left[size_t(i)] = area >= 0 ? i : m - 1 - i;  // counter-clockwise
    // Ear clipping: cut off a corner with no other point inside until a triangle is left.
    int guard = m * m;
    size_t i = 0;
    // A pass either cuts off a corner or moves on to the next. An outline that crosses itself may
    // offer no corner to cut, and the guard then ends the loop after m * m passes, keeping the
    // triangles found so far.
    while (left.size() > 3 && guard-- > 0) {
        const size_t k = left.size();
        const int ia = left[(i + k - 1) % k], ib = left[i % k], ic = left[(i + 1) % k];
        const Vec2 a = p[size_t(ia)], b = p[size_t(ib)], c = p[size_t(ic)];
        // The corner must turn left by more than a tiny amount, which rules out inward corners and
        // points on a straight line.
        bool ear = Cross(b - a, c - b) > 1e-9f;
        for (size_t j = 0; ear && j < k; ++j) {
            const int q = left[j];
            // The corner's own three points lie on the triangle's border and would count as
            // inside, so they are skipped by index.
            if (q != ia && q != ib && q != ic && InTriangle(p[size_t(q)], a, b, c)) ear = false;
        }
        if (ear) {
            triangles_.insert(triangles_.end(), {ia, ib, ic});
            left.erase(left.begin() + long(i % k));
            // Steps back one place, because the corner before the cut has a new neighbour and may
            // have become an ear itself.
            i = i == 0 ? 0 : i - 1;
        } else {
            i = (i + 1) % k;
        }
    }
    // Skipped when the guard ran out with more than three corners left.
    if (left.size() == 3) triangles_.insert(triangles_.end(), {left[0], left[1], left[2]});
}

// ---- drawing ---------------------------------------------------------------------------

void SpriteShape::CollectDraws(DrawList& list) {
    if (dirty_) Rebuild();
    // One point makes no segment, and the code below reads the first point without checking.
    if (outlinePoints_.size() < 2) return;
    const Affine2& m = GetTransform().LocalToWorld();
    const Texture& white = GetObject().GetWorld()->GetModule<PlainTexture>().White();
    // Goes from the object's space through its transform to the world, and from there to the
    // screen.
    auto screen = [&](Vec2 local) { return list.ToScreen(m.Point(local)); };

    // The fill is added before the outline, so the outline comes after it in the list.
    if (fill && closed && !triangles_.empty()) {
        const Color32 c = ToColor32(fillColor * color);
        const Texture& texture = fillSprite ? fillSprite->GetTexture() : white;
        // The fill sprite stretches over the shape's box.
        Vec2 lo = outlinePoints_[0], hi = outlinePoints_[0];
        for (Vec2 q : outlinePoints_) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        // These defaults cover the whole plain texture; a fill sprite narrows them to its region.
        float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
        if (fillSprite) {
            PixelRect r = fillSprite->Region();
            // A region at x = 32 with width 64 in a texture 128 pixels wide runs from u = 0.25 to
            // 0.75.
            u0 = float(r.x) / texture.Width(), u1 = float(r.x + r.w) / texture.Width();
            vTop = float(r.y) / texture.Height(), vBottom = float(r.y + r.h) / texture.Height();
        }
        auto vertex = [&](int index) {
            Vec2 q = outlinePoints_[size_t(index)];
            // A box with no width or height would divide by zero, so the fraction becomes 0. Shape
            // y grows upward and texture y downward, hence the lowest points take vBottom.
            float fx = hi.x > lo.x ? (q.x - lo.x) / (hi.x - lo.x) : 0, fy = hi.y > lo.y ? (q.y - lo.y) / (hi.y - lo.y) : 0;
            return DrawVertex{screen(q), c, {u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy}};
        };
        list.Begin(texture);
        for (size_t t = 0; t + 2 < triangles_.size(); t += 3)
            list.Triangle(vertex(triangles_[t]), vertex(triangles_[t + 1]), vertex(triangles_[t + 2]));
    }

    if (outline && outlineWidth > 0) {
        const Color32 c = ToColor32(outlineColor * color);
        const Texture& texture = outlineSprite ? outlineSprite->GetTexture() : white;
        float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
        if (outlineSprite) {
            PixelRect r = outlineSprite->Region();
            u0 = float(r.x) / texture.Width(), u1 = float(r.x + r.w) / texture.Width();
            vTop = float(r.y) / texture.Height(), vBottom = float(r.y + r.h) / texture.Height();
        }
        // The outline is centred on the curve, with half its width to each side.
        const float half = outlineWidth * 0.5f;
        const int count = static_cast<int>(outlinePoints_.size());
        // A closed shape has one more segment, from the last point to the first; the modulo below
        // wraps for it.
        const int segments = closed ? count : count - 1;
        list.Begin(texture);
        for (int s = 0; s < segments; ++s) {
            const int i = s, j = (s + 1) % count;
            const Vec2 a = outlinePoints_[size_t(i)], b = outlinePoints_[size_t(j)];
            // Neighbouring segments use the same normal at the point they share, so their quads
            // meet along one edge with no gap at the corner.
            const Vec2 na = normals_[size_t(i)] * half, nb = normals_[size_t(j)] * half;
            // The outline sprite's full width is laid on each segment, so it repeats per outline
            // point and more detail makes the repeats shorter. Its top edge lies to the left of
            // the direction of travel.
            list.Quad({screen(a + na), c, {u0, vTop}}, {screen(b + nb), c, {u1, vTop}},
                      {screen(a - na), c, {u0, vBottom}}, {screen(b - nb), c, {u1, vBottom}});
        }
    }
}

// ---- data ------------------------------------------------------------------------------

template <>
struct FieldCodec<SplinePoint> {
    // Written as an object of vectors; listed among the vector kinds.
    static constexpr FieldKind kKind = FieldKind::Vec2;
    // The array form sets only the position and leaves the tangents as they were passed in. In the
    // object form any of the three keys may be absent, and its value then stays as it was.
    static bool Read(const Json& j, SplinePoint& out, FieldReader& r) {
        if (j.is_array()) return FieldCodec<Vec2>::Read(j, out.position, r);
        if (!j.is_object()) {
            r.Error(std::string("expected a point [x, y] or {\"position\", \"leftTangent\", \"rightTangent\"}, got ") +
                    JsonTypeName(j));
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            Vec2* target = key == "position"       ? &out.position
                           : key == "leftTangent"  ? &out.leftTangent
                           : key == "rightTangent" ? &out.rightTangent
                                                   : nullptr;
            // An unknown key fails the point, so a misspelt tangent is reported instead of
            // silently giving a straight side.
            if (!target) {
                r.Error("unknown point key '" + key + "'");
                return false;
            }
            if (!FieldCodec<Vec2>::Read(value, *target, r)) return false;
        }
        return true;
    }
    // Writes the object form even when both tangents are zero, so a point read as [x, y] comes
    // back as an object.
    static Json Write(const SplinePoint& p) {
        return Json{{"position", FieldCodec<Vec2>::Write(p.position)},
                    {"leftTangent", FieldCodec<Vec2>::Write(p.leftTangent)},
                    {"rightTangent", FieldCodec<Vec2>::Write(p.rightTangent)}};
    }
    static void Copy(const SplinePoint& s, SplinePoint& d, FieldCopier&) { d = s; }
};

ORVEL_REGISTER_COMPONENT(SpriteShape) {
    // Points and detail go through their setters, so values from data are filtered and clamped
    // like those from code and mark the shape for a rebuild.
    type.Field("points", &SpriteShape::Points, &SpriteShape::SetPoints)
        .Field("closed", &SpriteShape::closed)
        .Field("fill", &SpriteShape::fill)
        .Field("fillSprite", &SpriteShape::fillSprite)
        .Field("fillColor", &SpriteShape::fillColor)
        .Field("outline", &SpriteShape::outline)
        .Field("outlineSprite", &SpriteShape::outlineSprite)
        .Field("outlineColor", &SpriteShape::outlineColor)
        .Field("outlineWidth", &SpriteShape::outlineWidth)
        .Field("color", &SpriteShape::color)
        .Field("detail", &SpriteShape::Detail, &SpriteShape::SetDetail)
        .Field("sortingLayerName", &SpriteShape::sortingLayerName)
        .Field("sortingOrder", &SpriteShape::sortingOrder);
}

}  // namespace Orvel
