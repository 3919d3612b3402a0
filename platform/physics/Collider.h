#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Bounds.h"
#include "platform/scene/Affine2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class b2Body;
class b2Fixture;

namespace Orvel {

class PhysicsWorld;
class Rigidbody;
namespace detail {
class ShapeSink;
}

// Base of the 2D colliders. A collider belongs to the rigid body on its object or on its
// nearest ancestor; without one it is static where its transform puts it. Its layer is its
// object's. Disabling it, or deactivating its object, takes it out of queries and triggers.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the collider's local space.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // World-space box around the shape, from the transform as it is now.
    Bounds GetBounds() const;
    // The body this collider belongs to (nullptr when it has none or it is not live).
    Rigidbody* AttachedRigidbody() const { return attached_.Get(); }
    int Layer() const;
    // Whether the collider takes part in physics now (live, with shapes in the world).
    bool IsInWorld() const { return !fixtures_.empty(); }

    bool OverlapPoint(Vec2 worldPoint) const;
    // The point of the collider nearest to the given one (the point itself when inside).
    Vec2 ClosestPoint(Vec2 worldPoint) const;

    // Order of creation; queries list colliders in this order where distance does not decide.
    uint64_t Serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Emits the collider's shapes, mapped by `toBody` from the collider's local space.
    virtual void BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const = 0;
    // World bounds for the given local-to-world map.
    virtual Bounds ComputeBounds(const Affine2& localToWorld) const = 0;
    // Call after a change of shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class detail::ShapeSink;

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0;
    uint64_t serial_;

    PhysicsWorld* module_ = nullptr;
    b2Body* body_ = nullptr;  // the attached body's, or an own static one
    bool ownsBody_ = false;
    Ref<Rigidbody> attached_;
    std::vector<b2Fixture*> fixtures_;
    Affine2 toBody_{};           // the map the shapes were built with
    std::vector<uint32_t> pairs_;  // the module's trigger pairs this collider is in
    int index_ = -1;             // position in the module's collider list
    int bodyIndex_ = -1;         // position in the attached body's collider list
    int restBin_ = -1;           // the shared static body its shapes wait on, if any
    bool movedQueued_ = false;   // its pairs are tested at the next trigger pass
    bool attachQueued_ = false;  // its body is looked for again at the next sync
};

}  // namespace Orvel
