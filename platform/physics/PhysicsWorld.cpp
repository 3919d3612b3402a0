// The physics module itself: the Box2D world and its settings, the step, and the bodies and
// colliders coming and going. Every add and remove is O(1) in the size of the world (plus the
// object's own colliders, pairs and subtree).
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ContactHandler.h"
#include "platform/physics/detail/Limits.h"
#include "platform/physics/detail/ShapeSink.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

using detail::FromB2;
using detail::ToB2;

namespace {
b2BodyType ToB2Type(BodyType type) {
    return type == BodyType::Kinematic ? b2_kinematicBody : type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
}
}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<Ref<T>>& list, int& index) {
    if (index < 0) return;
    size_t i = static_cast<size_t>(index);
    list[i] = list.back();
    if (T* moved = list[i].Get()) moved->index_ = index;
    list.pop_back();
    index = -1;
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    contacts_ = std::make_unique<ContactHandler>(*this);
    sink_ = std::make_unique<detail::ShapeSink>();
    b2world_->SetContactFilter(contacts_.get());
    b2world_->SetContactListener(contacts_.get());
    // Box2D's own sleeping stays on (its default): a resting room costs almost nothing, and every
    // way our side moves or pushes a body wakes it.
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), Layers::kAll);
    hook_ = world.AddHook(FrameStage::PhysicsSimulate, 0, [this](float dt) { Step(dt); });
    pendingSync_.reserve(64);
    pendingAttach_.reserve(16);
    awake_.reserve(64);
    moved_.reserve(64);
    candidates_.reserve(64);
    triggerEvents_.reserve(64);
    collisionEvents_.reserve(64);
    collisionDelivery_.reserve(64);
    found_.reserve(64);
    hits_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hook_);
    for (Watched& w : watched_)
        if (SceneObject* o = w.object.Get(); w.used && o && o->GetTransform().GetPoseWatcher() == this)
            o->GetTransform().SetPoseWatcher(nullptr, 0);
    // Components outliving the module (not expected: scenes go first) must not touch Box2D.
    for (auto& ref : colliders_)
        if (Collider* c = ref.Get()) {
            c->fixtures_.clear();
            c->pairs_.clear();
            c->body_ = nullptr;
            c->restBin_ = -1;
            c->module_ = nullptr;
            c->index_ = -1;
        }
    for (auto& ref : bodies_)
        if (Rigidbody* b = ref.Get()) {
            b->colliders_.clear();
            b->body_ = nullptr;
            b->dormant_ = false;
            b->module_ = nullptr;
            b->index_ = -1;
            b->awakeIndex_ = -1;
        }
    b2world_->SetContactListener(nullptr);
    b2world_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(b2world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!detail::InRange(gravity, detail::kMaxForce)) {
        Log::Error("Physics.SetGravity: (", gravity.x, ", ", gravity.y, ") is not a finite number within +-",
                   detail::kMaxForce, "; ignored");
        return;
    }
    if (ToB2(gravity) == b2world_->GetGravity()) return;
    b2world_->SetGravity(ToB2(gravity));
    // Box2D leaves sleeping bodies where they are; a new gravity must reach them all.
    for (auto& ref : bodies_)
        if (Rigidbody* rb = ref.Get(); rb && rb->body_ && rb->body_->GetType() == b2_dynamicBody) Wake(*rb);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return;
    if (ignore) {
        layerCollides_[layerA] &= ~Layers::MaskOf(layerB);
        layerCollides_[layerB] &= ~Layers::MaskOf(layerA);
    } else {
        layerCollides_[layerA] |= Layers::MaskOf(layerB);
        layerCollides_[layerB] |= Layers::MaskOf(layerA);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::kCount) return false;
    return Layers::Contains(layerCollides_[layerA], layerB);
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    b2world_->Step(dt, 8, 3);
    movesSinceStep_ = 0;  // the step found the new contacts of everything that moved
    for (size_t i = 0; i < reviveQueue_.size(); ++i)
        if (Rigidbody* rb = reviveQueue_[i].Get()) Revive(*rb);
    reviveQueue_.clear();
    WriteBackBodies();
    RunTriggerPass();
    DeliverCollisionEvents();
}

// ---- watch slots ------------------------------------------------------------------------

uint32_t PhysicsWorld::WatchSlot(Transform& t) {
    if (t.GetPoseWatcher() == this) return t.PoseWatchTag();
    uint32_t slot;
    if (!freeWatched_.empty()) {
        slot = freeWatched_.back();
        freeWatched_.pop_back();
    } else {
        slot = static_cast<uint32_t>(watched_.size());
        watched_.emplace_back();
    }
    Watched& w = watched_[slot];
    w.object = &t.Owner();
    w.used = true;
    w.queued = false;
    t.SetPoseWatcher(this, slot);
    // Read it now: a transform is told of the next change only once its pose has been read.
    t.LocalToWorld();
    return slot;
}

PhysicsWorld::Watched* PhysicsWorld::SlotOf(const Transform& t) {
    return t.GetPoseWatcher() == this ? &watched_[t.PoseWatchTag()] : nullptr;
}

void PhysicsWorld::ReleaseSlotIfEmpty(Transform& t) {
    Watched* w = SlotOf(t);
    if (!w || w->body || !w->colliders.empty()) return;
    w->object.Reset();
    w->used = false;
    w->queued = false;
    freeWatched_.push_back(t.PoseWatchTag());
    t.SetPoseWatcher(nullptr, 0);
}

void PhysicsWorld::RemoveFromSlot(Collider& c) {
    Transform& t = c.GetTransform();
    Watched* w = SlotOf(t);
    if (!w) return;
    auto& list = w->colliders;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == &c) {
            list[i] = list.back();
            list.pop_back();
            break;
        }
    ReleaseSlotIfEmpty(t);
}

void PhysicsWorld::PoseStale(uint32_t tag) {
    Watched& w = watched_[tag];
    if (w.queued) return;
    w.queued = true;
    pendingSync_.push_back(tag);
}

// ---- bodies and colliders ---------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.index_ >= 0) return;
    Transform& t = rb.GetTransform();
    Watched& w = watched_[WatchSlot(t)];
    const Affine2& m = t.LocalToWorld();
    float angle = t.Rotation();
    b2BodyDef def;
    def.type = ToB2Type(rb.bodyType_);
    if (detail::InRange(Vec2{m.tx, m.ty}, detail::kMaxCoordinate) && detail::InRange(angle, 1e7f)) {
        def.position.Set(m.tx, m.ty);
        def.angle = angle * Math::kDegToRad;
    } else {
        detail::Accept(rb, "position", Vec2{m.tx, m.ty}, detail::kMaxCoordinate);
    }
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2world_->CreateBody(&def);
    rb.seenX_ = m.tx;
    rb.seenY_ = m.ty;
    rb.seenAngle_ = angle;
    rb.passX_ = def.position.x;
    rb.passY_ = def.position.y;
    rb.passAngle_ = def.angle;
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.emplace_back(&rb);
    w.body = &rb;
    if (def.type != b2_staticBody) Wake(rb);
    // Colliders below that had no nearer body now belong to this one.
    QueueSubtree(rb.GetObject(), rb);
}

// Box2D's broad phase buffers every new or moved shape until the next step, and removing a shape
// searches that buffer: many made and removed between two steps (a scene loaded, a scene gone)
// would cost their square. Past a few hundred, the buffer is emptied as the step would do it.
void PhysicsWorld::NoteProxyMoves(int count) {
    movesSinceStep_ += count;
    if (movesSinceStep_ < kMaxBufferedMoves) return;
    const_cast<b2ContactManager&>(b2world_->GetContactManager()).FindNewContacts();
    movesSinceStep_ = 0;
}


void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.index_ < 0) return;
    // Colliders on it leave first (their fixtures die with the body); they find a new body (an
    // ancestor's, or their own static one) at the next sync.
    std::vector<Ref<Collider>> attached = std::move(rb.colliders_);
    rb.colliders_.clear();
    for (auto& ref : attached)
        if (Collider* c = ref.Get()) {
            c->attached_.Reset();
            c->bodyIndex_ = -1;
            DropPairsOf(*c);
            DetachCollider(*c);
            QueueAttach(*c);
        }
    if (rb.body_) b2world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    if (rb.dormant_) --dormantCount_;
    rb.dormant_ = false;
    DropAwake(rb);
    SwapRemove(bodies_, rb.index_);
    Transform& t = rb.GetTransform();
    if (Watched* w = SlotOf(t); w && w->body == &rb) w->body.Reset();
    ReleaseSlotIfEmpty(t);
    // Last: the exit calls may do anything, this body included.
    DeliverTriggerEvents();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.index_ >= 0) return;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.emplace_back(&c);
    watched_[WatchSlot(c.GetTransform())].colliders.emplace_back(&c);
    AttachCollider(c, NearestBody(c.GetObject(), nullptr));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.index_ < 0) return;
    DetachCollider(c);
    SwapRemove(colliders_, c.index_);
    RemoveFromSlot(c);
    DropPairsOf(c);
    DeliverTriggerEvents();  // last: the exit calls may do anything, this collider included
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (c.body_) RebuildShapes(c);
}

void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
    if (c.body_ && !c.attached_)
        AttachCollider(c, nullptr);  // static: a trigger's shapes and a solid's live on different bodies
    else if (c.body_)
        RebuildShapes(c);
    DropPairsOf(c);
    DeliverTriggerEvents();
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    Revive(rb);
    if (!rb.body_) return;
    if (rb.body_->GetType() != b2_staticBody) Wake(rb);
    MarkBodyMoved(rb);
}

}  // namespace Orvel
