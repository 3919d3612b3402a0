#pragma once
#include <limits>
#include <span>

#include "platform/math/Vec2.h"
#include "platform/scene/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace Orvel {

class Collider;

// Queries and settings of the running world's 2D physics. Every query sees the transforms as
// they are now, takes a layer mask, includes triggers, and writes into the caller's buffer,
// returning how many entries it wrote (at most the buffer's size). Colliders that are
// disabled, on inactive objects or on bodies that are not simulated are never found.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);

    // Whether colliders on these two layers collide (triggers are not affected).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Colliders containing the point, in creation order.
    static int OverlapPoint(Vec2 point, std::span<Collider*> results, LayerMask mask = Layers::kAll);
    // The first of them, or nullptr.
    static Collider* OverlapPoint(Vec2 point, LayerMask mask = Layers::kAll);

    // Colliders overlapping the box (exactly, touching included), in creation order.
    static int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results,
                          LayerMask mask = Layers::kAll);

    // Colliders the box meets when moved from `center` along `direction` for `distance`,
    // nearest first, one hit per collider; those it overlaps at the start are hits at distance 0.
    static int BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                       std::span<RaycastHit> results, LayerMask mask = Layers::kAll);

    // The nearest collider along the ray; one containing the origin is a hit at distance 0.
    static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = Layers::kAll);
    // Every collider along the ray, nearest first, one hit per collider.
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results,
                          LayerMask mask = Layers::kAll);

    // The point of the collider nearest to the given one (the point itself when inside).
    static Vec2 ClosestPoint(Vec2 point, const Collider& collider);

    // Brings the bodies up to date with transforms moved since the last step. Queries do this
    // themselves; it is here for code that reads Box2D directly.
    static void SyncTransforms();
};

}  // namespace Orvel
