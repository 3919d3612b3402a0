#pragma once
#include "core/foundation/CallbackList.h"
#include "platform/math/Bounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// Told the new open state whenever a container opens or closes.
using ContentStateEvent = CallbackList<bool>;

// A container with an open and a closed look (a toy chest, a microwave's door). A tap toggles it
// when manual changes are allowed; its contents show only while open, and its touch area follows
// the look unless it came with a box collider of its own.
class ContentsObject : public Component {
public:
    Ref<SceneObject> shared;  // drawn in both states; may be absent
    Ref<SceneObject> open;
    Ref<SceneObject> closed;
    float padding = 0;
    Ref<SceneObject> contents;  // active only while open; may be absent
    bool allowManual = true;
    bool startsOpen = false;
    bool playAudio = false;
    ContentStateEvent stateEvent;

    bool isOpen() const;
    bool IgnoresAutoChange() const { return ignoreAutoChange_; }
    BoxCollider* Box() const { return box_.Get(); }
    // Relative to the container's position.
    const Bounds& BoundsOpen() const { return boundsOpen_; }
    const Bounds& BoundsClosed() const { return boundsClosed_; }

    void ChangeState(bool toOpen, bool invokeCallback = true);
    void ChangeStateOperation(bool toOpen) { ChangeState(toOpen, true); }
    void SetAllowManual(bool allow) { allowManual = allow; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    Bounds GetBounds(const SceneObject* object) const;
    Bounds Padded(Bounds look, const Bounds& sharedBounds) const;

    Ref<BoxCollider> box_;
    bool ignoreAutoChange_ = false;
    Bounds boundsOpen_;
    Bounds boundsClosed_;
};

}  // namespace Orvel::Core
