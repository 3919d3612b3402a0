/*
 * Turns the platform's touch list into one followed finger per frame and tells the object under it
 * when that finger goes down and up. OnUpdate rebuilds the finger records, picks the one to
 * follow, and casts into the scene when its phase is Began or Ended. The results sit in
 * SharedState, where the static queries read them, so a query answers for the last update that
 * ran. A lock, a hand-over or a handler can change that state in the middle of an event, which is
 * why flags are set before handlers are called.
 */
#include "core/input/InputManager.h"

#include "platform/scene/GuardedCall.h"

#include <algorithm>
#include <exception>

#include "core/foundation/SceneObjectExtensions.h"
#include "core/input/IInputTarget.h"
#include "core/input/InputBehaviour.h"
#include "core/input/InputFilter.h"
#include "core/input/InputMarkers.h"
#include "platform/camera/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/LayerMaskField.h"

namespace Orvel::Core {

namespace {

// The state every query reads. It belongs to the world's one input manager and is cleared with it.
struct SharedState : Service {
    Ref<InputManager> instance;
    int currentIndex = -1;  // into the instance's inputs
    Ref<SceneObject> mainHitObject;
    Ref<SceneObject> mainSelectObject;
    std::vector<Ref<SceneObject>> allHitObjects;
    // A touch-down reached the main object and its touch-up is still owed. Keeps a second
    // touch-up (a lock or a focus loss after the release) from reaching an object let go of.
    bool touchOpen = false;

    // A release can add the main object to a full set of cast results, so the list may grow past
    // this by one.
    SharedState() { allHitObjects.reserve(InputManager::kMaxHits); }
};

SharedState& State() {
    if (SharedState* own = RunningService<SharedState>()) return *own;
    // With no world running there is no input: every query reads an empty state, and nothing
    // written to it is kept.
    static SharedState none;
    none = SharedState();
    return none;
}

// Keeps the order of first appearance. An object with several colliders under the finger gets one
// entry.
void AddUnique(std::vector<Ref<SceneObject>>& list, SceneObject* object) {
    for (const auto& o : list)
        if (o.Get() == object) return;
    list.emplace_back(object);
}

}  // namespace

// ---- component calls -------------------------------------------------------------------------

void InputManager::OnCreate() {
    State().instance = Ref<InputManager>(this);
    inputs_.reserve(32);
    lastFrameInputs_.reserve(32);
    hasBegunInput_.reserve(32);
    resultsFiltered_.reserve(kMaxHits);
    if (World* world = GetObject().GetWorld()) touchInput_ = &TouchInput::Of(*world);
}

void InputManager::OnFirstFrame() { results_.fill(RaycastHit{}); }

void InputManager::OnApplicationFocus(bool hasFocus) {
    // Only notes the loss. The next update that gets past the camera and lock checks turns it into
    // a release, so the touch-up takes the normal path.
    if (!hasFocus) lostFocus_ = true;
}

void InputManager::OnDestroy() {
    SharedState& s = State();
    // The manager created last owns the shared state, so an earlier one that is destroyed later
    // must not clear it.
    if (s.instance.Get() != this) return;
    s.instance.Reset();
    s.currentIndex = -1;
    s.mainHitObject.Reset();
    s.mainSelectObject.Reset();
    s.allHitObjects.clear();
    s.touchOpen = false;
}

void InputManager::OnUpdate() {
    SharedState& s = State();
    // Returning before RefreshInputs leaves the records and the current index as they were, so the
    // phase queries keep their last answer during a lock.
    if (!Camera::Main() || lockedRef_ > 0) return;

    const InputData* previous = CurrentInput();
    const bool hadCurrent = previous != nullptr;
    // Copied now because RefreshInputs clears the vector that `previous` points into.
    const int previousFinger = hadCurrent ? previous->fingerId : 0;
    RefreshInputs();

    try {
        s.currentIndex = ChooseCurrentInput(hadCurrent, previousFinger);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        // The old index belongs to the list before the refresh; -1 makes CurrentInput return null
        // instead of an unrelated record.
        s.currentIndex = -1;
        return;
    }
    if (s.currentIndex < 0) return;

    const TouchPhase phase = inputs_[static_cast<size_t>(s.currentIndex)].phase;
    // Casting happens only on Began and Ended. While the finger moves or rests, the main objects
    // and the hit list stay as the touch-down left them.
    if (phase == TouchPhase::Began) {
        Transform* best = RefreshHits(false, nullptr);
        SceneObject* main = best ? &best->Owner() : nullptr;
        s.mainHitObject.Reset(main);
        s.mainSelectObject.Reset(main);
        InputData& current = inputs_[static_cast<size_t>(s.currentIndex)];
        // ChooseCurrentInput reads this to keep following the finger even while it rests.
        if (main) current.hasTouchedObject = true;
        if (s.mainSelectObject) {
            SetHasBegunInput(current.fingerId, true);
            // Set before the handlers run: if one of them locks input, SetIsLocked sees the open
            // touch and sends the touch-up.
            s.touchOpen = true;
            TouchEvent(true);
        }
    } else if (phase == TouchPhase::Ended) {
        // Passing true keeps the main objects chosen at touch-down and rebuilds only the list of
        // what lies under the finger now.
        RefreshHits(true, nullptr);
        // The main object counts as hit on release even when the finger has slid off it.
        if (SceneObject* main = s.mainHitObject.Get()) AddUnique(s.allHitObjects, main);
        SceneObject* select = s.mainSelectObject.Get();
        if (select && !select->IsDestroyPending() && s.touchOpen) {
            // Closed before the handlers run, so a lock taken inside one does not send a second
            // touch-up.
            s.touchOpen = false;
            TouchEvent(false);
        }
        // A handler may have reset the inputs.
        if (s.currentIndex >= 0 && s.currentIndex < static_cast<int>(inputs_.size())) {
            InputData& current = inputs_[static_cast<size_t>(s.currentIndex)];
            SetHasBegunInput(current.fingerId, false);
            current.totalMovement = 0;
        }
    }
}

// ---- inputs ------------------------------------------------------------------------------------

void InputManager::RefreshInputs() {
    if (lostFocus_) {
        // The followed touch ends as a release where the pointer was last seen.
        lostFocus_ = false;
        inputs_.clear();
        lastFrameInputs_.clear();
        const Vec2 pointer = touchInput_ ? touchInput_->PointerPosition() : Vec2{};
        InputData release(Vec3(pointer, 0), 0);
        release.phase = TouchPhase::Ended;
        // As the only record it is always chosen, at index 0, whatever id the followed finger had.
        // Touches the platform reports this frame are not read until the next update.
        inputs_.push_back(release);
        return;
    }

    lastFrameInputs_.clear();
    for (const InputData& record : inputs_) {
        // Records compare equal by finger id, so a repeated id overwrites its earlier entry: ids
        // 0, 1, 0 leave two records, with id 0 taken from the last.
        auto it = std::find(lastFrameInputs_.begin(), lastFrameInputs_.end(), record);
        if (it != lastFrameInputs_.end())
            *it = record;
        else
            lastFrameInputs_.push_back(record);
    }
    inputs_.clear();
    if (touchInput_)
        for (const Touch& touch : touchInput_->Touches()) inputs_.emplace_back(touch);

    for (InputData& record : inputs_) {
        // A touch that begins now is a new finger even when its id was lifted last frame: the
        // platform gives a lifted finger's id to the next one.
        const InputData* before = record.phase == TouchPhase::Began ? nullptr : FindLastFrame(record.fingerId);
        // A finger without an earlier record keeps the platform's delta and starts with a total
        // movement of 0.
        if (!before) continue;
        record.delta = Vec3(record.position.x - before->position.x, record.position.y - before->position.y, 0);
        // Squared lengths are summed, not distances: a move from (100, 200) to (103, 204) has
        // delta (3, 4) and adds 25, and a second equal move brings the total to 50.
        record.totalMovement = before->totalMovement + record.delta.SqrLength();
        record.hasTouchedObject = before->hasTouchedObject;
    }
}

const InputData* InputManager::FindLastFrame(int fingerId) const {
    for (const InputData& record : lastFrameInputs_)
        if (record.fingerId == fingerId) return &record;
    return nullptr;
}

// Prefers the finger followed before, then the first one that begins or moves, then whatever is
// left. Returns -1 only for an empty list, and may rewrite the phase of the finger it switches to.
int InputManager::ChooseCurrentInput(bool hadCurrent, int previousFinger) {
    if (inputs_.empty()) return -1;
    int current = -1;
    if (hadCurrent) {
        for (size_t i = 0; i < inputs_.size(); ++i)
            if (inputs_[i].fingerId == previousFinger) {
                current = static_cast<int>(i);
                break;
            }
    }
    // A finger keeps the control while it is active or has touched something.
    if (current >= 0) {
        const InputData& c = inputs_[static_cast<size_t>(current)];
        if (PhaseIs(c.phase, TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended) || c.hasTouchedObject)
            return current;
    }
    for (size_t i = 0; i < inputs_.size(); ++i) {
        InputData& candidate = inputs_[i];
        if (!PhaseIs(candidate.phase, TouchPhase::Began, TouchPhase::Moved)) continue;
        // The previous finger is gone or there was none, so the first active finger takes over
        // with its phase unchanged.
        if (current < 0) return static_cast<int>(i);
        InputData& c = inputs_[static_cast<size_t>(current)];
        // Here the followed finger rests or is canceled and has touched nothing. If its total is
        // 25, a candidate with 16 is refused and one with 25 takes over. A finger that begins now
        // has a total of 0, so it wins only against another 0.
        if (candidate.totalMovement >= c.totalMovement) {
            // A finger still flagged as begun is replayed as Began, so OnUpdate casts for it and
            // can send a touch-down. Without the flag it takes over as Moved and no touch-down is
            // sent.
            if (candidate.phase != TouchPhase::Began && HasBegunInput(candidate.fingerId))
                candidate.phase = TouchPhase::Began;
            SetHasBegunInput(c.fingerId, false);
            return static_cast<int>(i);
        }
        break;  // only the first moving finger is a candidate
    }
    // With no previous finger and none active, the first record is followed whatever its phase, so
    // a lone Ended touch is still handled.
    return current >= 0 ? current : 0;
}

bool InputManager::HasBegunInput(int fingerId) const {
    for (const auto& f : hasBegunInput_)
        if (f.fingerId == fingerId) return f.value;
    return false;
}

// Entries are updated and not removed, so the list holds one per finger id seen. An id without an
// entry reads as false.
void InputManager::SetHasBegunInput(int fingerId, bool value) {
    for (auto& f : hasBegunInput_)
        if (f.fingerId == fingerId) {
            f.value = value;
            return;
        }
    hasBegunInput_.push_back({fingerId, value});
}

// ---- hits ----------------------------------------------------------------------------------------

int InputManager::Cast(Vec2 origin, Vec2 direction) {
    // Only the x and y of the camera ray arrive here. A ray along (0, 0, 1) gives (0, 0) and falls
    // through to the point test; (0.6, 0, 0.8) gives (0.6, 0), which is cast along (1, 0).
    if (direction.SqrLength() > 1e-12f)
        return Physics::RaycastAll(origin, direction.Normalized(), kCastDistance, results_, inputMask);
    // An orthographic camera looks straight along depth: the cast is the colliders containing the point.
    const int count = Physics::OverlapPoint(origin, overlaps_, inputMask);
    // Overlaps are rewritten as ray hits so that RefreshHits handles both kinds of cast alike.
    for (int i = 0; i < count; ++i) {
        Collider* collider = overlaps_[static_cast<size_t>(i)];
        RaycastHit hit;
        hit.collider.Reset(collider);
        hit.rigidbody.Reset(collider->AttachedRigidbody());
        hit.transform.Reset(&collider->GetTransform());
        hit.point = origin;
        results_[static_cast<size_t>(i)] = hit;
    }
    return count;
}

bool InputManager::IsAncestor(const Transform& ancestor, const Transform& of) { return of.IsChildOf(ancestor); }

Transform* InputManager::RefreshHits(bool onlyClearAll, const Transform* ignoreTransform) {
    SharedState& s = State();
    if (!onlyClearAll) {
        s.mainHitObject.Reset();
        s.mainSelectObject.Reset();
    }
    // Cleared before the early returns, so a missing camera or input leaves no hits from an
    // earlier refresh.
    s.allHitObjects.clear();
    resultsFiltered_.clear();

    const Camera* camera = Camera::Main();
    const InputData* current = CurrentInput();
    if (!camera || !current) return nullptr;
    const Ray ray = camera->ScreenPointToRay(current->position);
    const int count = Cast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});

    InputFilter* filter = filter_.Get();
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = results_[static_cast<size_t>(i)];
        Collider* collider = hit.collider.Get();
        if (!collider) continue;
        Rigidbody* body = hit.rigidbody.Get();
        // The ignore, filter and marker tests look at the rigidbody's object when there is one. A
        // filter must therefore list the body's transform, not that of a child collider.
        const Transform& hitTransform = body ? body->GetTransform() : collider->GetTransform();
        if (&hitTransform == ignoreTransform) continue;
        if (filter && !filter->IsAllowed(&hitTransform)) continue;
        if (HasMarker<InputIgnoreTarget>(hitTransform.Owner())) continue;
        resultsFiltered_.push_back(hit);
    }
    if (resultsFiltered_.empty()) return nullptr;

    Transform* best = nullptr;
    bool bestIsPriority = false;
    // Counts colliders that passed the filter, so two colliders on one object already make
    // several.
    const bool several = resultsFiltered_.size() > 1;
    for (const RaycastHit& hit : resultsFiltered_) {
        Collider* collider = hit.collider.Get();
        if (!collider) continue;
        // From here on the collider's own object counts, not its rigidbody's: this is what gets
        // listed and may become the main object.
        Transform& t = collider->GetTransform();
        SceneObject& object = t.Owner();
        AddUnique(s.allHitObjects, &object);
        // Skipped only as main object; it is already in the hit list. If every candidate is
        // skipped, there are hits but no main object.
        if (several && HasMarker<InputSingleOnly>(object)) continue;
        const bool isPriority = HasMarker<InputPriorityTarget>(object);
        // A priority object replaces an ordinary one. Between two priority objects the later wins,
        // unless one is an ancestor of the other, in which case the earlier stays.
        if (!best || (isPriority && !bestIsPriority) ||
            (isPriority && bestIsPriority && !IsAncestor(*best, t) && !IsAncestor(t, *best))) {
            best = &t;
            bestIsPriority = isPriority;
        } else if (!isPriority && !bestIsPriority && t.Position().z > best->Position().z) {
            best = &t;
        }
    }
    return best;
}

// ---- touch events -------------------------------------------------------------------------------

void InputManager::TouchEvent(bool down) {
    SharedState& s = State();
    SceneObject* main = s.mainHitObject.Get();
    if (!main) return;
    if (auto* behaviour = main->GetComponent<InputBehaviour>()) {
        // Set before the handler and outside the guarded call, so the handler already sees the new
        // state.
        behaviour->SetIsSelected(down);
        if (down)
            GuardedCall(*behaviour, "OnTouchDown", [&] { behaviour->OnTouchDown(); });
        else
            GuardedCall(*behaviour, "OnTouchUp", [&] { behaviour->OnTouchUp(); });
    }
    // Read again: the handler above may have handed the touch to another object.
    const Ref<SceneObject> target = s.mainHitObject;
    GetNonComponents<IInputTarget>(target, [&](IInputTarget& t) {
        // IInputTarget does not derive from Component, so the cast goes across the object's type;
        // an implementer that is not a Component would make it throw std::bad_cast.
        auto& c = dynamic_cast<Component&>(t);
        if (down)
            GuardedCall(c, "OnTouchDown", [&] { t.OnTouchDown(); });
        else
            GuardedCall(c, "OnTouchUp", [&] { t.OnTouchUp(); });
    });
}

// ---- static operations ------------------------------------------------------------------------------

InputManager* InputManager::Instance() { return State().instance.Get(); }

// The pointer leads into the manager's record list and is good only until the next refresh or
// Reset.
const InputData* InputManager::CurrentInput() {
    const SharedState& s = State();
    const InputManager* m = s.instance.Get();
    if (!m || s.currentIndex < 0 || s.currentIndex >= static_cast<int>(m->inputs_.size())) return nullptr;
    return &m->inputs_[static_cast<size_t>(s.currentIndex)];
}

void InputManager::SetIsLocked(bool isLocked) {
    InputManager* m = Instance();
    if (!m) return;
    if (!isLocked) {
        // A release without its lock would eat the next lock's release and leave input locked for
        // good if the count went below 0; it stays at 0, and the unpaired release is reported.
        if (m->lockedRef_ == 0) {
            Log::Warning("Input lock released while not locked; the release is ignored");
            return;
        }
        --m->lockedRef_;
        return;
    }
    // Only the step from 0 to 1 ends the held touch. A second lock just counts to 2, and then two
    // releases are needed before updates run again.
    if (++m->lockedRef_ != 1) return;
    SharedState& s = State();
    s.allHitObjects.clear();
    if (s.mainHitObject && s.touchOpen) {
        s.touchOpen = false;
        TouchEvent(false);
    }
    // Cleared after TouchEvent, which needs the main object to find its receivers.
    s.mainHitObject.Reset();
    s.mainSelectObject.Reset();
    // A touch-up handler may have handed the touch on and opened it again, so it is closed once
    // more.
    s.touchOpen = false;
}

bool InputManager::GetIsLocked() {
    const InputManager* m = Instance();
    return m && m->lockedRef_ > 0;
}

void InputManager::SetFilter(InputFilter* filter) {
    // There is one slot, so a new filter replaces the old one. It applies from the next hit
    // refresh and does not take a held touch from its object.
    if (InputManager* m = Instance()) m->filter_.Reset(filter);
}

void InputManager::ClearFilter() {
    if (InputManager* m = Instance()) m->filter_.Reset();
}

Vec3 InputManager::GetScreenPosition() {
    const InputData* current = CurrentInput();
    return current ? current->position : Vec3{};
}

Vec3 InputManager::GetWorldPosition() {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    // With no current input the screen position is (0, 0, 0), so the result is the world point
    // under the screen origin, not zero.
    Vec3 world = camera->ScreenToWorldPoint(GetScreenPosition());
    world.z = 0;
    return world;
}

Vec2 InputManager::GetWorldPosition2D() { return GetWorldPosition().xy(); }

Vec3 InputManager::GetInputDelta() {
    const InputData* current = CurrentInput();
    return current ? current->delta : Vec3{};
}

bool InputManager::TouchDown() {
    const InputData* c = CurrentInput();
    return c && c->phase == TouchPhase::Began;
}

bool InputManager::TouchHold() {
    const InputData* c = CurrentInput();
    return c && PhaseIs(c->phase, TouchPhase::Moved, TouchPhase::Stationary);
}

bool InputManager::TouchUp() {
    const InputData* c = CurrentInput();
    return c && c->phase == TouchPhase::Ended;
}

bool InputManager::TouchAny() { return TouchDown() || TouchHold() || TouchUp(); }

bool InputManager::TouchDown(const SceneObject* object) { return TouchDown() && IsObjectMainHit(object); }
bool InputManager::TouchHold(const SceneObject* object) { return TouchHold() && IsObjectMainHit(object); }
bool InputManager::TouchUp(const SceneObject* object) { return TouchUp() && IsObjectMainHit(object); }

bool InputManager::TouchHold(std::span<SceneObject* const> objects) {
    if (!TouchHold()) return false;
    for (SceneObject* o : objects)
        if (IsObjectMainHit(o)) return true;
    return false;
}

int InputManager::GetObjectHitCount() { return static_cast<int>(State().allHitObjects.size()); }

bool InputManager::IsObjectHit(const SceneObject* object) {
    // An emptied reference in the list would otherwise match null.
    if (!object) return false;
    for (const auto& o : State().allHitObjects)
        if (o.Get() == object) return true;
    return false;
}

// Searches in the order of the given objects, not in hit order.
SceneObject* InputManager::FindObjectHit(std::span<SceneObject* const> objects) {
    if (State().allHitObjects.empty()) return nullptr;
    for (SceneObject* o : objects)
        if (IsObjectHit(o)) return o;
    return nullptr;
}

SceneObject* InputManager::GetMainHitObject() { return State().mainHitObject.Get(); }
SceneObject* InputManager::GetMainSelectObject() { return State().mainSelectObject.Get(); }

bool InputManager::IsObjectMainHit(const SceneObject* object) {
    // Without the null test, a null object would match whenever there is no main object.
    return object && State().mainHitObject.Get() == object;
}

bool InputManager::IsObjectMainSelect(const SceneObject* object) {
    return object && State().mainSelectObject.Get() == object;
}

// This is the live list: a handler that locks input or clears the hits empties it during a loop,
// so walk it by index and check the size each time.
const std::vector<Ref<SceneObject>>& InputManager::AllHitObjects() { return State().allHitObjects; }

void InputManager::SetMainHitAndSelectObject(SceneObject* object, bool invokeTouchEvent) {
    SharedState& s = State();
    // The hit list is left alone, so IsObjectHit may not know the new object until the release
    // adds it.
    s.mainHitObject.Reset(object);
    s.mainSelectObject.Reset(object);
    // Handed over while a finger is down, the object is owed the touch-up of that finger.
    s.touchOpen = object && (s.touchOpen || invokeTouchEvent || TouchDown() || TouchHold());
    if (invokeTouchEvent && object) TouchEvent(true);
}

// Drops the touch without sending a touch-up, unlike the first lock.
void InputManager::ClearHits() {
    SharedState& s = State();
    s.mainHitObject.Reset();
    s.mainSelectObject.Reset();
    s.allHitObjects.clear();
    s.touchOpen = false;
}

// The hits, the open touch, the lock count and the begun flags all stay. A finger still down is
// picked up afresh, with its movement counted from 0.
void InputManager::Reset() {
    if (InputManager* m = Instance()) {
        m->inputs_.clear();
        m->lastFrameInputs_.clear();
    }
    State().currentIndex = -1;
}

ORVEL_REGISTER_COMPONENT(InputManager) { type.Field("inputMask", &InputManager::inputMask); }

}  // namespace Orvel::Core
