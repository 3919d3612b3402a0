#pragma once
// A shape along a spline of points with tangents, in its object's local space: closed (filled
// and/or outlined) or open (outlined). Fill and outline each show a sprite stretched over them or
// plain colour. Points can be moved at run time (train couplings, candy dough); the geometry is
// worked out again only after a change.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/DrawSource.h"
#include "platform/render/Sprite.h"

namespace Orvel {

// Tangents are offsets from the point: the curve leaves along the right one and arrives along
// the left one. Both zero on a span gives a straight edge.
struct SplinePoint {
    Vec2 position;
    Vec2 leftTangent;
    Vec2 rightTangent;
    bool operator==(const SplinePoint&) const = default;
};

class SpriteShape : public DrawSource {
public:
    static constexpr int kMaxPoints = 1024;

    bool closed = true;
    bool fill = true;
    SpritePtr fillSprite;
    Color fillColor = Color::White();
    bool outline = true;
    SpritePtr outlineSprite;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.1f;
    Color color = Color::White();  // the renderer's colour: tints fill and outline

    int PointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<SplinePoint>& Points() const { return points_; }
    void SetPoints(std::vector<SplinePoint> points);
    // Out-of-range indices and non-finite values are refused with a warning.
    Vec2 GetPosition(int index) const;
    void SetPosition(int index, Vec2 position);
    Vec2 GetLeftTangent(int index) const;
    void SetLeftTangent(int index, Vec2 tangent);
    Vec2 GetRightTangent(int index) const;
    void SetRightTangent(int index, Vec2 tangent);
    void InsertPointAt(int index, Vec2 position);
    void RemovePointAt(int index);
    // Segments per curved span (1 to 64).
    int Detail() const { return detail_; }
    void SetDetail(int detail);

    // Changes whenever the outline points change.
    uint32_t GeometryVersion() const { return version_; }
    // The outline as drawn, in local space (closed shapes wrap from the last to the first).
    const std::vector<Vec2>& OutlinePoints();

    void CollectDraws(DrawList& list) override;

private:
    bool Check(int index, const char* what) const;
    void Changed();
    void Rebuild();
    void Triangulate();

    std::vector<SplinePoint> points_;
    int detail_ = 8;
    bool dirty_ = true;
    uint32_t version_ = 1;
    std::vector<Vec2> outlinePoints_;
    std::vector<int> triangles_;  // index triples into outlinePoints_
    std::vector<Vec2> normals_;
};

}  // namespace Orvel
