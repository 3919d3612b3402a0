#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/foundation/CallbackList.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// Base of content a touch selects and drags. In its late update (after the input manager has
// seen this frame's touch-down or release) it selects itself on a touch-down on its object,
// passes the finger's world movement on as drag steps, and deselects on the release or when the
// touch is handed to another object.
//
// Select callbacks run in ascending priority on every selection change; the first that answers
// true ends the run, so a low priority can hold back the ones after it.
class SelectableContent : public Component {
public:
    using SelectCallback = std::function<bool(bool isSelected)>;

    // Stay selected when the touch is handed to another object while the finger is down.
    bool ignoreExitDeselect = false;
    CallbackList<bool> onSelectChange;

    bool IsSelected() const { return isSelected_; }
    Collider* GetCollider() const { return collider_.Get(); }

    void Select(bool triggerCallback, bool force = false);
    void Deselect(bool triggerLeave);
    // Priorities must differ within one object: a second callback under a priority in use throws
    // std::invalid_argument and is not added.
    void RegisterOnSelectCallback(SelectCallback callback, int priority);
    void UnregisterOnSelectCallback(int priority);
    void Drag(Vec2 delta) { OnTouchDrag(delta); }
    // Switches both the collider and this component.
    void SetIsSelectable(bool isSelectable);

    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;

protected:
    // Whether a touch-down on the object may select it.
    virtual bool PreSelectCheck() { return true; }
    virtual void OnTouch() {}
    // wasTouching: the object is still the input manager's main select object.
    virtual void OnTouchLeave(bool wasTouching) {}
    // The finger's movement in world units since the last drag step.
    virtual void OnTouchDrag(Vec2 delta) {}
    virtual void OnTouchStill() {}
    // A deselection whose callbacks a callback of this priority ended by answering true.
    virtual void OnDeselectHeldBack(int priority) {}

private:
    // The priority of the callback that answered true, or none when all ran.
    std::optional<int> RunSelectCallbacks(bool isSelected);

    Ref<Collider> collider_;
    Vec3 lastWorldPosition_{};
    bool isSelected_ = false;
    // Ascending priority. Shared so that a callback that changes the list while it runs stays alive.
    std::vector<std::pair<int, std::shared_ptr<SelectCallback>>> selectCallbacks_;
};

}  // namespace Orvel::Core
