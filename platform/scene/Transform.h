#pragma once
#include <cstdint>
#include <string_view>

#include "platform/math/Vec3.h"
#include "platform/scene/Affine2.h"
#include "platform/scene/Object.h"

namespace Orvel {

class SceneObject;

// Told when a watched transform's world pose goes stale. It is told again only after the pose
// has been read (recomputed), so a watcher that reads the pose when it syncs hears of every change.
class PoseWatcher {
public:
    virtual void PoseStale(uint32_t tag) = 0;

protected:
    ~PoseWatcher() = default;
};

// Pose of a scene object. Local values are stored; world values are derived and cached.
// Rotation about z is the 2D rotation; rotation about x or y (used to flip sprites) projects
// the flat object onto the view, which shrinks or mirrors it along y or x.
// World z is the parent's world z plus the local z scaled by the parent's z scale.
class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& Owner() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    float LocalRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degreesZ);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    // World rotation about z, in degrees.
    float Rotation() const;
    void SetRotation(float degreesZ);
    // World scale as the product of the scales up the hierarchy (sign included).
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformVector(Vec2 local) const;
    Vec2 InverseTransformVector(Vec2 world) const;
    Vec2 Right() const;
    Vec2 Up() const;

    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

    Transform* Parent() const;
    // Moves the object under a new parent (nullptr: to the root of its scene).
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a path of child names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform& Root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Changes whenever the world pose of this transform may have changed: a change of this
    // transform or of any ancestor, or a new parent. Costs a walk up the hierarchy.
    uint32_t Version() const { return version_ + AncestorVersions(); }

    // One watcher per transform (nullptr: none), told with its tag; the physics syncs only what it is told of.
    void SetPoseWatcher(PoseWatcher* watcher, uint32_t tag) {
        watcher_ = watcher;
        watchTag_ = tag;
    }
    PoseWatcher* GetPoseWatcher() const { return watcher_; }
    uint32_t PoseWatchTag() const { return watchTag_; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void MarkPoseStale();
    uint32_t AncestorVersions() const;
    void Recompute() const;

    SceneObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 world_{};
    mutable float worldZ_ = 0;
    mutable float worldRotation_ = 0;
    mutable Vec3 lossyScale_{1, 1, 1};
    mutable bool dirty_ = true;
    uint32_t version_ = 1;
    PoseWatcher* watcher_ = nullptr;
    uint32_t watchTag_ = 0;
};

}  // namespace Orvel
