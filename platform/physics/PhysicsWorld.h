#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/world/World.h"

class b2World;
class b2Fixture;

namespace Orvel {

class Collider;
class Rigidbody;

// The 2D physics of a world: the Box2D world, the bodies and colliders in it, the trigger
// pass and the queries. Steps on the PhysicsSimulate stage.
class PhysicsWorld : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    b2World& Box2D() { return *b2world_; }
    World& GetWorld() { return world_; }

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const;

    // One physics step: bodies take their transforms' pose, Box2D steps, transforms take the
    // moving bodies' pose, then trigger and collision calls.
    void Step(float dt);
    // Bodies and collider shapes take the transforms as they are now.
    void SyncTransforms();
    // One body takes its transform's pose if the transform moved.
    void SyncBody(Rigidbody& body);
    // Colliders go to the bodies they belong to, after bodies came or went.
    void EnsureAttached() {
        if (attachmentsDirty_) ReattachColliders();
    }

    int OverlapPoint(Vec2 point, std::span<Collider*> results, LayerMask mask);
    int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results, LayerMask mask);
    int BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                std::span<RaycastHit> results, LayerMask mask);
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results, LayerMask mask);

    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }
    size_t TriggerPairCount() const { return pairs_.size(); }

    // Called by the components.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);

private:
    struct Pair {
        uint64_t key;
        Ref<Collider> a, b;
    };
    struct TriggerEvent {
        bool enter;
        bool cancelled;
        uint64_t key;
        Ref<Collider> a, b;
    };
    struct CollisionEvent {
        bool enter;
        Ref<Collider> a, b;
        Vec2 relativeVelocity;  // b's minus a's
        int pointCount;
        Vec2 points[Collision::kMaxContacts];
        Vec2 normal;  // from a towards b
        float separations[Collision::kMaxContacts];
    };
    struct Candidate {
        Collider* collider;
        float distance;
        Vec2 point;
        Vec2 normal;
    };
    class ContactHandler;
    friend class ContactHandler;

    void ReattachColliders();
    void AttachCollider(Collider& collider, Rigidbody* body);
    void DetachCollider(Collider& collider);
    void RebuildShapes(Collider& collider);
    void WriteBackBodies();
    void RunTriggerPass();
    void DropPairsOf(Collider& collider);
    void DeliverTriggerEvents();
    void DeliverCollisionEvents();
    void SendTrigger(Collider& receiver, Collider& other, bool enter);
    void SendCollision(Collider& receiver, Collider& other, const CollisionEvent& event, bool receiverIsA);
    bool PairStillListed(uint64_t key) const;
    int FinishHits(Vec2 direction, float length, std::span<RaycastHit> results);
    static bool CanTrigger(const Collider& a, const Collider& b);

    World& world_;
    std::unique_ptr<b2World> b2world_;
    std::unique_ptr<ContactHandler> contacts_;
    World::HookId hook_ = 0;
    uint32_t layerCollides_[Layers::kCount];

    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Collider>> triggers_;
    bool attachmentsDirty_ = false;

    std::vector<Pair> pairs_;       // overlapping trigger pairs, sorted by key
    std::vector<Pair> nextPairs_;   // scratch of the trigger pass
    std::vector<TriggerEvent> triggerEvents_;
    size_t deliveryIndex_ = 0;
    bool deliveringTriggers_ = false;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<CollisionEvent> collisionDelivery_;

    std::vector<Collider*> found_;       // query scratch
    std::vector<Candidate> candidates_;  // cast scratch
};

}  // namespace Orvel
