#pragma once
// The 2D physics of a world: the Box2D world, the bodies and colliders in it, the pose sync, the
// trigger pass, the contacts and the queries. Its member functions live in one file per concept:
//   PhysicsWorld.cpp   the module, settings, the step, bodies and colliders coming and going
//   Attachment.cpp     which body a collider belongs to, its fixtures
//   PoseSync.cpp       transforms -> bodies (only those whose transforms went stale), bodies -> transforms
//   RestingBodies.cpp  resting kinematic bodies out of Box2D's step, and back
//   TriggerPass.cpp    trigger pairs of what moved, enter and exit calls
//   Contacts.cpp       Box2D's contacts, collision calls
//   Queries.cpp        overlap, cast and ray queries
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/world/World.h"

class b2World;
class b2Fixture;
class b2Body;

namespace Orvel {

class Collider;
class Rigidbody;
class SceneObject;
namespace detail {
class ShapeSink;
}

// Steps on the PhysicsSimulate stage. Cost follows what changed: transforms tell it when they
// move, Box2D sleeps what rests, and the trigger pass tests only pairs with a side that moved.
class PhysicsWorld : public WorldModule, private PoseWatcher {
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
    // Bodies and collider shapes take the transforms that moved since the last sync.
    void SyncTransforms();
    // One body takes its transform's pose if the transform moved.
    void SyncBody(Rigidbody& body);
    // Colliders go to the bodies they belong to, after bodies came or went.
    void EnsureAttached() {
        if (!pendingAttach_.empty()) ProcessAttachments();
    }

    int OverlapPoint(Vec2 point, std::span<Collider*> results, LayerMask mask);
    int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results, LayerMask mask);
    int BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                std::span<RaycastHit> results, LayerMask mask);
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results, LayerMask mask);

    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }
    size_t TriggerPairCount() const { return pairs_.size() - freePairs_.size(); }
    // Bodies Box2D may move in the next step (awake, or pushed since); the rest sleep.
    size_t AwakeBodyCount() const { return awake_.size(); }

    // Called by the components.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);
    // The body was pushed or its settings changed: Box2D wakes it and its pose is written back
    // after the next step.
    void BodyPushed(Rigidbody& body) { Wake(body); }
    // As pushed, and its trigger pairs are tested again (its type or simulated switch changed).
    void BodyChanged(Rigidbody& body);
    // A resting kinematic body is taken out of Box2D's step: its shapes wait on one shared static
    // body, where queries, triggers and contacts see them as before. Anything that would move it
    // brings it back first.
    void Revive(Rigidbody& body);
    size_t DormantBodyCount() const { return dormantCount_; }

private:
    // One per transform carrying a live body or collider of this world; the transform's watch tag
    // is its index.
    struct Watched {
        Ref<SceneObject> object;
        Ref<Rigidbody> body;
        std::vector<Ref<Collider>> colliders;
        bool queued = false;  // on pendingSync_
        bool used = false;
    };
    struct Pair {
        uint64_t key = 0;
        Ref<Collider> a, b;  // a made first
        uint32_t atA = 0, atB = 0;  // positions in a's and b's pair lists
    };
    struct Candidate {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool overlap;
    };
    struct TriggerEvent {
        bool enter;
        bool cancelled;
        uint64_t key;
        Ref<Collider> a, b;
    };
    struct CollisionEvent {
        bool enter;
        bool cancelled;
        Ref<Collider> a, b;
        Vec2 relativeVelocity;  // b's minus a's
        int pointCount;
        Vec2 points[Collision::kMaxContacts];
        Vec2 normal;  // from a towards b
        float separations[Collision::kMaxContacts];
    };
    struct Hit {
        Collider* collider;
        float distance;
        Vec2 point;
        Vec2 normal;
    };
    class ContactHandler;
    friend class ContactHandler;

    template <class T>
    static void SwapRemove(std::vector<Ref<T>>& list, int& index);

    // Watch slots.
    void PoseStale(uint32_t tag) override;
    uint32_t WatchSlot(Transform& t);
    Watched* SlotOf(const Transform& t);
    void ReleaseSlotIfEmpty(Transform& t);
    void RemoveFromSlot(Collider& c);

    // Attachment.
    Rigidbody* NearestBody(const SceneObject& from, const Rigidbody* except) const;
    void QueueAttach(Collider& c);
    void QueueSubtree(SceneObject& root, const Rigidbody& body);
    void ProcessAttachments();
    void AttachCollider(Collider& collider, Rigidbody* body);
    void DetachCollider(Collider& collider);
    // wake: whether what the new shapes touch is woken (not when only the body they sit on changes).
    void RebuildShapes(Collider& collider, bool wake = true);
    b2Body* CreateOwnBody(Collider& collider);

    // Pose sync.
    void SyncBodyPose(Rigidbody& body);
    void SyncColliderPose(Collider& collider);
    void Wake(Rigidbody& body);
    void ListAwake(Rigidbody& body);
    void WakeNear(b2Body& body);
    void WakeAround(Collider& collider);
    void MakeDormant(Rigidbody& body);
    bool CanRest(const Rigidbody& body) const;
    void PlaceOnRest(Collider& collider);
    void CountRest(Collider& collider, int fixtures);
    static bool OnRest(const Collider& collider);
    // Fixtures per shared static body: Box2D finds a fixture to remove by walking its body's
    // list, so the shapes at rest are spread over bodies of bounded size.
    static constexpr int kRestBinFixtures = 512;
    void NoteProxyMoves(int count);
    static constexpr int kMaxBufferedMoves = 256;
    void DropAwake(Rigidbody& body);
    void WriteBackBodies();

    // Trigger pass.
    void MarkMoved(Collider& c);
    void MarkBodyMoved(Rigidbody& body);
    void RunTriggerPass();
    void AddPair(Collider& a, Collider& b, uint64_t key);
    void RemovePair(uint32_t index);
    int FindPair(const Collider& a, const Collider& b) const;
    void DropPairsOf(Collider& collider);
    void DeliverTriggerEvents();
    void SendTrigger(Collider& receiver, Collider& other, bool enter);
    static bool CanTrigger(const Collider& a, const Collider& b);
    static const void* OwnerOf(const Collider& c);
    static bool IsStaticSide(const Collider& c);
    static bool InPass(const Collider& c);
    static bool Overlaps(const Collider& a, const Collider& b);

    // Contacts.
    void DeliverCollisionEvents();
    void SendCollision(Collider& receiver, Collider& other, const CollisionEvent& event, bool receiverIsA);

    // Queries.
    int FinishHits(Vec2 direction, float length, std::span<RaycastHit> results);
    int FinishOverlaps(std::span<Collider*> results);

    World& world_;
    std::unique_ptr<b2World> b2world_;
    std::unique_ptr<ContactHandler> contacts_;
    World::HookId hook_ = 0;
    uint32_t layerCollides_[Layers::kCount];

    std::vector<Ref<Rigidbody>> bodies_;     // each knows its index
    std::vector<Ref<Collider>> colliders_;   // each knows its index
    std::vector<Watched> watched_;
    std::vector<uint32_t> freeWatched_;
    std::vector<uint32_t> pendingSync_;      // watch slots whose transforms went stale
    std::vector<Ref<Collider>> pendingAttach_;
    std::vector<Ref<Rigidbody>> awake_;      // bodies Box2D may move; each knows its index
    // Shared static bodies holding, in world space, the shapes of dormant bodies and static triggers.
    struct RestBin {
        b2Body* body;
        int fixtures;
        bool open;  // listed in openBins_
    };
    std::vector<RestBin> restBins_;
    std::vector<uint32_t> openBins_;
    size_t dormantCount_ = 0;
    int movesSinceStep_ = 0;  // shapes Box2D's broad phase holds in its move buffer, about
    std::vector<Ref<Rigidbody>> reviveQueue_;  // dormant bodies a dynamic one began to touch

    std::vector<Pair> pairs_;  // overlapping trigger pairs, with free entries
    std::vector<uint32_t> freePairs_;
    std::vector<uint32_t> dropping_;  // scratch of DropPairsOf
    std::vector<Ref<Collider>> moved_;  // colliders whose pairs are tested at the next pass
    std::vector<Candidate> candidates_;
    std::vector<TriggerEvent> triggerEvents_;
    size_t deliveryIndex_ = 0;
    bool deliveringTriggers_ = false;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<CollisionEvent> collisionDelivery_;

    std::unique_ptr<detail::ShapeSink> sink_;  // scratch of RebuildShapes
    std::vector<Collider*> found_;  // query scratch
    std::vector<Hit> hits_;         // cast scratch
};

}  // namespace Orvel
