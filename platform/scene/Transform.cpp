/*
 * Keeps each object's local pose and derives its world pose on demand. Setters store local values
 * and mark the object and its subtree stale, and world getters first run a recompute that brings
 * the ancestors up to date from the top down. World setters convert the target through the parent
 * and end in the local setters, so they share the same marking. The hierarchy part reads and edits
 * the parent links and ordered child lists held by the owning objects and their scene, and
 * reparenting joins both halves.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/log/Log.h"

namespace Orvel {

// The version goes up even if the pose is already stale, so a reader comparing versions sees every
// change. Descendants need no bump, because their Version() adds this one in.
void Transform::MarkDirty() {
    ++version_;
    MarkPoseStale();
}

void Transform::MarkPoseStale() {
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    if (watcher_) watcher_->PoseStale(watchTag_);
    for (const auto& child : owner_->children_) child->transform_.MarkPoseStale();
}

// Unsigned addition wraps, so the sum is useful for telling equal from different, not for
// ordering.
uint32_t Transform::AncestorVersions() const {
    uint32_t sum = 0;
    for (const SceneObject* p = owner_->parent_; p; p = p->parent_) sum += p->transform_.version_;
    return sum;
}

// Cleaning a transform cleans its ancestors first, so a clean transform never sits under a stale
// one. The early exit in MarkPoseStale relies on this.
void Transform::Recompute() const {
    if (!dirty_) return;
    // Rotation about x or y projects the flat object: its extent along y or x shrinks by the cosine.
    Vec2 projectedScale{localScale_.x * std::cos(localEuler_.y * Math::kDegToRad),
                        localScale_.y * std::cos(localEuler_.x * Math::kDegToRad)};
    Affine2 local = Affine2::FromTRS(localPosition_.xy(), localEuler_.z, projectedScale);
    if (const SceneObject* parent = owner_->parent_) {
        const Transform& p = parent->transform_;
        p.Recompute();
        world_ = p.world_ * local;
        // With a parent at world z 2 and z scale 3, a local z of 4 gives 2 + 4 * 3 = 14.
        worldZ_ = p.worldZ_ + localPosition_.z * p.lossyScale_.z;
        // A mirrored parent reverses the sense of turning: under a parent at 30 degrees, a local
        // 20 gives 50 normally but 10 when the parent's determinant is negative.
        float flip = p.world_.Determinant() < 0 ? -1.0f : 1.0f;
        worldRotation_ = p.worldRotation_ + flip * localEuler_.z;
        lossyScale_ = Vec3::Scale(p.lossyScale_, Vec3{projectedScale.x, projectedScale.y, localScale_.z});
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldRotation_ = localEuler_.z;
        lossyScale_ = Vec3{projectedScale.x, projectedScale.y, localScale_.z};
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    MarkDirty();
}

void Transform::SetLocalRotation(float degreesZ) {
    localEuler_.z = degreesZ;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Affine2& Transform::LocalToWorld() const {
    Recompute();
    return world_;
}

Vec3 Transform::Position() const {
    Recompute();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
    if (const SceneObject* parent = owner_->parent_) {
        const Transform& pt = parent->transform_;
        Vec2 local = pt.LocalToWorld().Inverse().Point(p.xy());
        float sz = pt.LossyScale().z;
        // Inverts the z rule of Recompute. Under a parent with z scale near zero every local z
        // lands on the same world z, so 0 is stored instead of dividing.
        float z = std::fabs(sz) > 1e-12f ? (p.z - pt.Position().z) / sz : 0.0f;
        SetLocalPosition({local.x, local.y, z});
    } else {
        SetLocalPosition(p);
    }
}

float Transform::Rotation() const {
    Recompute();
    return worldRotation_;
}

void Transform::SetRotation(float degreesZ) {
    if (const SceneObject* parent = owner_->parent_) {
        const Transform& pt = parent->transform_;
        float flip = pt.LocalToWorld().Determinant() < 0 ? -1.0f : 1.0f;
        // The flip is its own inverse: for a world 10 under a mirrored parent at 30, the local
        // angle is -(10 - 30) = 20.
        SetLocalRotation(flip * (degreesZ - pt.Rotation()));
    } else {
        SetLocalRotation(degreesZ);
    }
}

Vec3 Transform::LossyScale() const {
    Recompute();
    return lossyScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Recompute();
    Vec2 p = world_.Point(local.xy());
    return {p.x, p.y, worldZ_ + local.z * lossyScale_.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Recompute();
    Vec2 p = world_.Inverse().Point(world.xy());
    float z = std::fabs(lossyScale_.z) > 1e-12f ? (world.z - worldZ_) / lossyScale_.z : 0.0f;
    return {p.x, p.y, z};
}

Vec2 Transform::TransformVector(Vec2 local) const { return LocalToWorld().Vector(local); }
Vec2 Transform::InverseTransformVector(Vec2 world) const { return LocalToWorld().Inverse().Vector(world); }

// Built from the angle alone, so it has unit length and ignores scale and mirroring: a y angle of
// 180 leaves it unchanged, although the matrix then mirrors x.
Vec2 Transform::Right() const {
    float r = Rotation() * Math::kDegToRad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::Up() const {
    float r = Rotation() * Math::kDegToRad;
    return {-std::sin(r), std::cos(r)};
}

Transform* Transform::Parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? &parent->Owner() : nullptr;
    if (newParent == owner_->parent_ && (newParent || owner_->scene_)) return;
    // The root of a detached subtree goes into a scene only through World::Attach.
    if (!newParent && !owner_->parent_ && !owner_->scene_) return;
    // A transform cannot become a child of its own descendant.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == owner_) return;

    // Read before the move, since these values are derived through the parent and would afterwards
    // describe the new place.
    Vec3 worldPosition = Position();
    float worldRotation = Rotation();
    Vec3 worldScale = LossyScale();
    uint32_t versionBefore = Version();

    Scene* scene = newParent ? newParent->scene_ : owner_->scene_;
    // A child of a detached subtree taken to the root becomes a root of the active scene.
    if (!newParent && !scene) scene = owner_->host_->ActiveScene();
    // Refused before anything has been changed, so the object stays where it was.
    if (!newParent && !scene) {
        Log::Error("'", owner_->Name(), "' cannot become a root: no scene is loaded");
        return;
    }
    owner_->SetParentInternal(newParent, scene, -1);
    // The sum over the new ancestors may be anything: set ours so the whole moves on by one.
    version_ = versionBefore - AncestorVersions();

    if (worldPositionStays) {
        Vec3 parentScale = newParent ? newParent->transform_.LossyScale() : Vec3::One();
        // A parent axis scaled to nearly zero cannot be divided out, so the world scale is taken
        // as the local one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        // Keep the x/y flip angles; fold the projection back out of the scale.
        float cx = std::cos(localEuler_.x * Math::kDegToRad), cy = std::cos(localEuler_.y * Math::kDegToRad);
        // A y angle of 180 has cosine -1, so a world x scale of -2 under an unscaled parent is
        // stored as 2. Near 90 degrees the cosine is almost zero and the division is skipped.
        if (std::fabs(cy) > 1e-6f) localScale_.x /= cy;
        if (std::fabs(cx) > 1e-6f) localScale_.y /= cx;
        MarkDirty();
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    } else {
        MarkDirty();
    }
    // Runs last, so whatever the refresh sets off finds the new parent and the final pose.
    owner_->RefreshActive();
}

int Transform::ChildCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

// A detached root has no siblings: the search runs over its own children, cannot match, and ends
// in 0.
int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_
                                       : (owner_->scene_ ? owner_->scene_->roots_ : owner_->children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = owner_->parent_ ? &owner_->parent_->children_ : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int current = GetSiblingIndex();
    int target = index < 0 ? 0 : (index >= static_cast<int>(list->size()) ? static_cast<int>(list->size()) - 1 : index);
    if (current == target) return;
    auto item = std::move((*list)[static_cast<size_t>(current)]);
    list->erase(list->begin() + current);
    // The target is the index after removal: moving A to 2 in A B C D leaves B C D, then gives B C
    // A D. Order does not affect the pose, so nothing is marked stale.
    list->insert(list->begin() + target, std::move(item));
}

// The huge index is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = owner_->Find(path);
    return found ? &found->transform_ : nullptr;
}

Transform& Transform::Root() const {
    SceneObject* o = owner_;
    while (o->parent_) o = o->parent_;
    return o->transform_;
}

// The walk starts at this object, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const SceneObject* o = owner_; o; o = o->parent_)
        if (&o->transform_ == &ancestor) return true;
    return false;
}

}  // namespace Orvel
