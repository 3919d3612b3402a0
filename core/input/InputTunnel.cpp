/*
 * Redirects a touch from one object to another. Creation switches the tunnel's collider off and
 * looks for a target; taking one caches its transform and collider and switches the tunnel's own
 * collider on. In ChildUpdate mode the per-frame update does the searching instead, and lets go of
 * a target that is no longer below the tunnel.
 */
#include "core/input/InputTunnel.h"

#include "core/input/InputManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void InputTunnel::OnCreate() {
    transform_.Reset(&GetTransform());
    collider_.Reset(GetObject().GetComponent<Collider>());
    if (Collider* c = collider_.Get()) c->SetEnabled(false);
    // A target set beforehand wins over the search, whatever findType says. Under Default without
    // a parent, the target stays null and the collider stays off.
    if (!target) {
        switch (findType) {
            case ETargetFind::ChildInit:
                if (GetObject().Children().empty()) {
                    Log::Error("NO CHILD FOUND!");
                    return;
                }
                target.Reset(GetObject().Children().front().get());
                break;
            case ETargetFind::Default:
                target.Reset(GetObject().Parent());
                break;
            case ETargetFind::ChildUpdate:
                return;
        }
    }
    if (target) TakeTarget();
}

void InputTunnel::TakeTarget() {
    SceneObject* t = target.Get();
    if (!t) return;
    targetTransform_.Reset(&t->GetTransform());
    targetCollider_.Reset(t->GetComponent<Collider>());
    Collider* own = collider_.Get();
    if (!own) return;
    if (centerColliderOnTarget && targetCollider_) {
        const Vec3 toTarget = t->GetTransform().Position() - GetTransform().Position();
        // The offset counts from the tunnel, so the target's own offset is added to the way there:
        // tunnel at (1, 0), target at (3, 2) with offset (0, 0.5) gives (2, 2.5).
        own->SetOffset(Vec2{toTarget.x, toTarget.y} + targetCollider_->Offset());
    }
    own->SetEnabled(true);
}

void InputTunnel::OnUpdate() {
    if (findType != ETargetFind::ChildUpdate) return;
    SceneObject* t = target.Get();
    if (!t) {
        if (GetObject().Children().empty()) return;
        target.Reset(GetObject().Children().front().get());
        TakeTarget();
        return;
    }
    // Taken out from under the tunnel (picked up, say): let it go.
    if (&t->GetTransform() == &GetTransform() || !t->GetTransform().IsChildOf(GetTransform())) {
        target.Reset();
        targetTransform_.Reset();
        targetCollider_.Reset();
        if (Collider* own = collider_.Get()) own->SetEnabled(false);
    }
}

void InputTunnel::OnTouchDown() {
    Collider* c = targetCollider_.Get();
    // Switching the target's collider off also stops the touches that come through the tunnel.
    if (c && c->Enabled()) InputManager::SetMainHitAndSelectObject(target.Get(), invokeTouchCallbacks);
}

inline constexpr EnumName<ETargetFind> kETargetFindNames[] = {
    {"Default", ETargetFind::Default}, {"ChildInit", ETargetFind::ChildInit}, {"ChildUpdate", ETargetFind::ChildUpdate}};
constexpr std::span<const EnumName<ETargetFind>> EnumNames(ETargetFind) { return kETargetFindNames; }

ORVEL_REGISTER_COMPONENT(InputTunnel) {
    type.Field("findType", &InputTunnel::findType)
        .Field("target", &InputTunnel::target)
        .Field("invokeTouchCallbacks", &InputTunnel::invokeTouchCallbacks)
        .Field("centerColliderOnTarget", &InputTunnel::centerColliderOnTarget);
}

}  // namespace Orvel::Core
