#pragma once
#include <array>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/input/InputData.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {
class Collider;
class TouchInput;
}  // namespace Orvel

namespace Orvel::Core {

class InputFilter;

// Where touches enter the play logic. Once per frame it reads the touch list, follows one
// finger as the current input, and when that finger goes down or up it finds the objects under
// it and sends the main one its touch-down or touch-up. Everything else asks it through static
// queries: whether an object is touched, where the finger is, how far it moved.
//
// Input is locked while the lock counter is above 0; a filter limits what can be touched.
class InputManager : public Component {
public:
    static constexpr int kExecutionOrder = -1000;  // before every other frame update
    static constexpr int kMaxHits = 8;
    static constexpr float kCastDistance = 1000.0f;

    // Layers whose colliders can be touched.
    LayerMask inputMask = Layers::kAll;

    // ---- lock and filter ------------------------------------------------------------------
    // Adds one to the lock counter, or takes one away (never below 0). The first lock ends a
    // held touch: the main object gets its touch-up and the hits are cleared.
    static void SetIsLocked(bool isLocked);
    static bool GetIsLocked();
    bool IsLocked() const { return lockedRef_ > 0; }
    int LockCount() const { return lockedRef_; }
    static void SetFilter(InputFilter* filter);
    static void ClearFilter();

    // ---- the current input -----------------------------------------------------------------
    static InputManager* Instance();
    // The input followed this frame, or null.
    static const InputData* CurrentInput();
    static Vec3 GetScreenPosition();
    // The finger's world point through the main camera, z 0.
    static Vec3 GetWorldPosition();
    static Vec2 GetWorldPosition2D();
    static Vec3 GetInputDelta();

    static bool TouchDown();
    static bool TouchHold();
    static bool TouchUp();
    static bool TouchAny();
    // The phase query, and the object is the main hit object.
    static bool TouchDown(const SceneObject* object);
    static bool TouchHold(const SceneObject* object);
    static bool TouchUp(const SceneObject* object);
    static bool TouchDown(const Component& component) { return TouchDown(&component.GetObject()); }
    static bool TouchHold(const Component& component) { return TouchHold(&component.GetObject()); }
    static bool TouchUp(const Component& component) { return TouchUp(&component.GetObject()); }
    static bool TouchHold(std::span<SceneObject* const> objects);
    // On a touch-down: onTouch(nullptr) when nothing was hit, else whether onTouch accepts one of
    // the hit objects (asked in hit order).
    template <class F>
        requires std::is_invocable_r_v<bool, F, SceneObject*>
    static bool TouchDown(F&& onTouch);

    // ---- hits --------------------------------------------------------------------------------
    static int GetObjectHitCount();
    static bool IsObjectHit(const SceneObject* object);
    // The first of the given objects that was hit, or null.
    static SceneObject* FindObjectHit(std::span<SceneObject* const> objects);
    static SceneObject* GetMainHitObject();
    static bool IsObjectMainHit(const SceneObject* object);
    static SceneObject* GetMainSelectObject();
    static bool IsObjectMainSelect(const SceneObject* object);
    // Every object under the finger at the last hit refresh, without repeats, in hit order.
    static const std::vector<Ref<SceneObject>>& AllHitObjects();

    // The first T on the hit objects (or in their children) that onFound accepts.
    template <class T, class F>
    static T* FindComponentInObjectHit(F&& onFound, bool includeChildren = false);
    template <class T>
    static T* FindComponentInObjectHit(bool includeChildren = false) {
        return FindComponentInObjectHit<T>([](T*) { return true; }, includeChildren);
    }
    template <class T, class F>
    static T* FindComponentInMainSelectedObject(F&& onFound, bool includeChildren = false);
    template <class T>
    static T* FindComponentInMainSelectedObject(bool includeChildren = false) {
        return FindComponentInMainSelectedObject<T>([](T*) { return true; }, includeChildren);
    }

    // ---- changing the hits from outside --------------------------------------------------------
    // Makes the object both main objects; the later touch-up goes to it. With invokeTouchEvent it
    // gets a touch-down at once.
    static void SetMainHitAndSelectObject(SceneObject* object, bool invokeTouchEvent = false);
    static void ClearHits();
    // Forgets every input record and the current input.
    static void Reset();

    // ---- for tests and tools ----------------------------------------------------------------------
    const std::vector<InputData>& Inputs() const { return inputs_; }
    bool HasBegunInput(int fingerId) const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    struct FingerFlag {
        int fingerId;
        bool value;
    };

    void RefreshInputs();
    // Index into inputs_ of the input to follow, or -1.
    int ChooseCurrentInput(bool hadCurrent, int previousFinger);
    // Returns the transform chosen as the main hit, or null.
    Transform* RefreshHits(bool onlyClearAll, const Transform* ignoreTransform);
    int Cast(Vec2 origin, Vec2 direction);
    void SetHasBegunInput(int fingerId, bool value);
    const InputData* FindLastFrame(int fingerId) const;
    static void TouchEvent(bool down);
    template <class... P>
    static bool PhaseIs(TouchPhase phase, P... phases) {
        return ((phase == phases) || ...);
    }
    static bool IsAncestor(const Transform& ancestor, const Transform& of);

    TouchInput* touchInput_ = nullptr;
    std::vector<InputData> inputs_;
    std::vector<InputData> lastFrameInputs_;  // by finger id, one each
    std::vector<FingerFlag> hasBegunInput_;
    std::array<RaycastHit, kMaxHits> results_{};
    std::array<Collider*, kMaxHits> overlaps_{};
    std::vector<RaycastHit> resultsFiltered_;
    bool lostFocus_ = false;
    int lockedRef_ = 0;
    Ref<InputFilter> filter_;
};

// ---- templates ---------------------------------------------------------------------------------

template <class F>
    requires std::is_invocable_r_v<bool, F, SceneObject*>
bool InputManager::TouchDown(F&& onTouch) {
    if (!TouchDown()) return false;
    const auto& hits = AllHitObjects();
    if (hits.empty()) return onTouch(static_cast<SceneObject*>(nullptr));
    for (size_t i = 0; i < hits.size(); ++i)
        if (onTouch(hits[i].Get())) return true;
    return false;
}

template <class T, class F>
T* InputManager::FindComponentInObjectHit(F&& onFound, bool includeChildren) {
    const auto& hits = AllHitObjects();
    for (size_t i = 0; i < hits.size(); ++i) {
        SceneObject* object = hits[i].Get();
        if (!object || object->IsDestroyPending()) continue;
        T* found = includeChildren ? object->GetComponentInChildren<T>() : object->GetComponent<T>();
        if (found && onFound(found)) return found;
    }
    return nullptr;
}

template <class T, class F>
T* InputManager::FindComponentInMainSelectedObject(F&& onFound, bool includeChildren) {
    SceneObject* object = GetMainSelectObject();
    if (!object || object->IsDestroyPending()) return nullptr;
    T* found = includeChildren ? object->GetComponentInChildren<T>() : object->GetComponent<T>();
    return found && onFound(found) ? found : nullptr;
}

}  // namespace Orvel::Core
