// What a physics object stands on: the surface search below it, its base line, its height
// above the surface or floor point, and the z that follows from them.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsFallOntoIgnore.h"
#include "core/physics/PhysicsFallThrough.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {
namespace {

// Surfaces that physics objects land on lie on this layer.
constexpr LayerMask kSurfaceMask = Layers::MaskOf(8);
// How far in front of a surface's bottom edge an object passing it stands.
constexpr float kBaseLineInFront = 0.1f;
// The most surfaces one search looks at.
constexpr size_t kMaxSurfaces = 32;
// A stack deeper than this is taken to loop back on itself.
constexpr int kMaxStackDepth = 64;

float TopEdge(const Collider& c) { return c.GetBounds().Max().y; }

// The object is in front of the surface, not above it: its bottom is below the surface's centre.
bool InFront(const Collider& own, const Collider& surface) {
    return own.GetBounds().Min().y < surface.GetBounds().center.y;
}

}  // namespace

float PhysicsObject::GetGroundPosition() const {
    const PhysicsObject* last = this;
    for (int i = 0; i < kMaxStackDepth; ++i) {
        PhysicsObject* next = last->restingOn_.object.Get();
        if (!next || next == this) break;
        last = next;
    }
    if (Collider* surface = last->fallingOntoCollider_.Get()) return surface->GetBounds().Min().y - kBaseLineInFront;
    return last->fallingOntoPosition_.y;
}

Vec2 PhysicsObject::GetGroundPosition2D() const { return {BodyPosition().x, GetGroundPosition()}; }

Vec3 PhysicsObject::GetGroundPosition3D() const { return {BodyPosition().x, GetGroundPosition(), 0}; }

void PhysicsObject::RefreshFallingOnto(Vec2 position, Vec2 floorPosition) {
    ForgetSurface();
    Collider* own = collider_.Get();
    if (!own) return;
    float span = std::max(targetHeight_, position.y - floorPosition.y);
    float width = own->GetBounds().Size().x;
    std::array<Collider*, kMaxSurfaces> found{};
    int count = Physics::OverlapBox({position.x, position.y - span / 2}, {width, span}, 0, found, kSurfaceMask);
    if (count > 0) ChooseSurface(found.data(), static_cast<size_t>(count), position);
    const float baseLine = GetGroundPosition();
    fallingOntoPosition_ = {position.x, baseLine};
    if (fallingOntoCollider_ && !fallingOntoFallThrough_) return;
    // Falling to the floor. A base line behind the back of the floor band is in the air: the
    // line in front of a surface raised off the floor (a board on the wall), or the base of a
    // stack that stood on a raised surface and has gone. The object takes the floor point below
    // it instead.
    if (const PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false);
        room && room->GetDistanceToWall(baseLine) < 0)
        fallingOntoPosition_ = floorPosition;
    ForgetSurface();
}

// Among the surfaces found below the position: the one it lands on or passes in front of, if any.
void PhysicsObject::ChooseSurface(Collider** found, size_t count, Vec2 position) {
    const Collider* own = collider_.Get();
    fallingOntoFallThrough_ = false;
    // Nearest top edge first; equal distances keep the query's order (an insertion sort: few
    // entries, stable, and no allocation on the physics step).
    std::array<float, kMaxSurfaces> distance{};
    for (size_t i = 0; i < count; ++i) distance[i] = std::fabs(position.y - TopEdge(*found[i]));
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && distance[j] < distance[j - 1]; --j) {
            std::swap(distance[j], distance[j - 1]);
            std::swap(found[j], found[j - 1]);
        }
    Collider* chosen = nullptr;
    bool pass = false;
    for (size_t i = 0; i < count; ++i) {
        Collider* c = found[i];
        SceneObject& o = c->GetObject();
        if (c == own || o.GetComponent<PhysicsFallOntoIgnore>()) continue;
        if (auto* through = o.GetComponent<PhysicsFallThrough>(); through && through->IsInFilter(GetTransform())) {
            chosen = c;
            pass = true;
            break;
        }
        if (onlyFloor) continue;
        if (auto* other = o.GetComponent<PhysicsObject>();
            other && (!other->stackable || !other->isSleeping() || other->isRemoteControlled()))
            continue;
        // Landing takes the centre over the surface: with most of it past the edge it would
        // hang in the air beside it.
        const Bounds b = c->GetBounds();
        if (!InFront(*own, *c) && (position.x < b.Min().x || position.x > b.Max().x)) continue;
        chosen = c;
        break;
    }
    if (chosen) {
        PhysicsObject* under = chosen->GetObject().GetComponent<PhysicsObject>();
        restingOn_.object.Reset(under);
        restingOn_.wakeCount = under ? under->wakeCount_ : 0;
        restingOn_.named = under != nullptr;
        fallingOntoCollider_ = chosen;
        fallingOntoFallThrough_ = pass || InFront(*own, *chosen);
    }
}

void PhysicsObject::RefreshHeight() {
    float y = BodyPosition().y;
    Collider* surface = fallingOntoCollider_.Get();
    if (surface && y >= TopEdge(*surface))
        height_ = y - TopEdge(*surface);
    else
        height_ = y - fallingOntoPosition_.y;
}

void PhysicsObject::RefreshDepth() {
    Vec2 p = BodyPosition();
    float z;
    if (onOverrideDepth) {
        z = onOverrideDepth(*this);
    } else if (Collider* surface = fallingOntoCollider_.Get(); surface && p.y >= TopEdge(*surface)) {
        z = -(surface->GetBounds().Size().y + height_);
    } else {
        z = -height_;
    }
    GetTransform().SetPosition({p.x, p.y, z});
}

}  // namespace Orvel::Core
