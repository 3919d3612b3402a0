/*
 * Turns touches, automatic following and calls from outside into moves of one handle, and derives
 * from it the point the camera rig looks at. On a late update the handle is moved by input or by
 * the followed object, UpdateFocus copies its confined position to the focus point, and
 * ConfineCamera pulls back a camera that has strayed. Confined applies the area for handle, focus
 * and camera alike, and limits nothing until useConfineBounds is set, which SetConfineArea does.
 * The dragged toy, the background drag and the pause of automatic following are kept between
 * frames.
 */
#include "game/travel/CameraFocusSystem.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/SceneObjectExtensions.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "core/input/InputMarkers.h"
#include "core/input/SelectableContent.h"
#include "game/travel/IObjectNoFocusMovement.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/routines/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/world/World.h"

namespace Orvel::Game {

using Core::InputManager;

void CameraFocusSystem::OnCreate() {
    Core::SystemManager::Add(this);
    camera_ = Camera::Main();
    // The point the rig follows: the handle's position, confined. Owned here, so confining never
    // moves somebody else's handle.
    SceneObject& focus = GetObject().CreateChild("CameraFocus");
    focus_ = &focus.GetTransform();
    if (CameraRig* rig = virtualCamera.Get()) {
        rig->follow = focus_;
        // Stored now so that SetDampeningToPrevious has a real value even before the first
        // SetDampening.
        prevCameraDampening_ = rig->xDamping;
    }
    if (handle) UpdateFocus();
}

void CameraFocusSystem::OnDestroy() { Core::SystemManager::Remove(this); }

// The orthographic size is half the view's height: 7.68 on a screen 1536 pixels high gives 15.36 /
// 1536 = 0.01 units per pixel. The max keeps a screen height of 0 from dividing by zero.
float CameraFocusSystem::WorldUnitsPerPixel() const {
    const Camera* c = camera_.Get();
    const float h = c ? c->orthographicSize : 7.68f;
    return 2.0f * h / float(std::max(1, Screen::Height()));
}

Vec3 CameraFocusSystem::Confined(Vec3 p) const {
    if (!useConfineBounds) return p;
    const Bounds& a = confineArea_;
    return {std::clamp(p.x, a.center.x - a.extents.x, a.center.x + a.extents.x),
            std::clamp(p.y, a.center.y - a.extents.y, a.center.y + a.extents.y), p.z};
}

Vec3 CameraFocusSystem::FocusPosition() const {
    return focus_ ? focus_->Position() : Vec3{};
}

void CameraFocusSystem::UpdateFocus() {
    if (!handle || !focus_) return;
    Vec3 p = Confined(handle->Position());
    // Replaces y after the clamp, so confinePositionY applies even outside the area.
    if (confineToHorizontal) p.y = confinePositionY;
    focus_->SetPosition({p.x, p.y, 0});
}

void CameraFocusSystem::ConfineHandle() {
    // The system's own moves of the handle (drags, edge scrolling, SetHandlePosition) stay inside
    // the area, so dragging back needs no slack to be taken up first.
    if (!handle || !useConfineBounds) return;
    Vec3 p = handle->Position();
    Vec3 c = Confined(p);
    if (c.x != p.x || c.y != p.y) handle->SetPosition(c);
}

void CameraFocusSystem::ConfineCamera() {
    Camera* c = camera_.Get();
    if (!c || !useConfineBounds) return;
    Vec3 at = c->GetTransform().Position();
    Vec3 inside = Confined(at);
    // The test looks at the camera itself, which may lag behind the focus point, but the jump goes
    // to the focus point.
    if ((inside.x != at.x || inside.y != at.y) && virtualCamera) virtualCamera->ForcePosition(FocusPosition());
}

// A null handle leaves the focus point where it was, and OnLateUpdate then does nothing.
void CameraFocusSystem::SetHandle(Transform* newHandle, bool snapToHandle) {
    handle = newHandle;
    if (CameraRig* rig = virtualCamera.Get()) rig->follow = focus_;
    UpdateFocus();
    if (snapToHandle) SnapToHandle();
}

void CameraFocusSystem::SnapToHandle() {
    // Without this the rig would jump to the point of the last update.
    UpdateFocus();
    if (CameraRig* rig = virtualCamera.Get()) rig->ForcePosition(FocusPosition());
}

// Shrinks the area by half a view on each side, so that clamping the view's centre keeps its edges
// inside. With a half-height of 7.68 on a 4:3 screen the half-width is 10.24; an area with extents
// 20.48 by 7.68 leaves 10.24 by 0, so the view slides sideways only. An area smaller than the view
// gives 0 and pins the centre. The screen size is read once, here, so a later change needs a new
// call.
void CameraFocusSystem::SetConfineArea(Bounds bounds) {
    const Camera* c = camera_.Get();
    const float h = c ? c->orthographicSize : 7.68f;
    const float w = h * float(Screen::Width()) / float(std::max(1, Screen::Height()));
    confineArea_ = Bounds::FromCenterExtents(
        bounds.center, {std::max(0.0f, bounds.extents.x - w), std::max(0.0f, bounds.extents.y - h), bounds.extents.z});
    useConfineBounds = true;
    const float left = confineArea_.center.x - confineArea_.extents.x;
    if (handle && c && c->GetTransform().Position().x - w < left - w) {
        // The view would show what lies left of the area: start at its left end. (The handle goes
        // where the view's left edge meets the area's, wherever the area lies.)
        Vec3 p = handle->Position();
        handle->SetPosition({left, p.y, 0});
        SnapToHandle();
    } else {
        UpdateFocus();
    }
}

void CameraFocusSystem::SetAutoObject(Transform* object, std::optional<float> releaseTime) {
    autoObject_ = object;
    movableObject_ = Ref<Transform>();
    ignoreAutoObject_ = false;
    manualControlReleaseTime_ = releaseTime;
    CancelSwitchOff();
}

void CameraFocusSystem::ResetIgnoreAutoObject() {
    ignoreAutoObject_ = false;
    CancelSwitchOff();
}

Vec3 CameraFocusSystem::GetHandlePosition() const { return handle ? handle->Position() : Vec3{}; }

void CameraFocusSystem::SetHandlePosition(Vec3 position) {
    if (!handle) return;
    handle->SetPosition(position);
    ConfineHandle();
    UpdateFocus();
}

void CameraFocusSystem::SetDampening(float value) {
    CameraRig* rig = virtualCamera.Get();
    if (!rig) return;
    // Only the x value is remembered, and SetDampeningToPrevious gives it back to both axes.
    prevCameraDampening_ = rig->xDamping;
    rig->xDamping = rig->yDamping = value;
}

void CameraFocusSystem::SetDampeningToPrevious() {
    if (CameraRig* rig = virtualCamera.Get()) rig->xDamping = rig->yDamping = prevCameraDampening_;
}

void CameraFocusSystem::CancelSwitchOff() {
    if (switchOff_.IsValid()) StopRoutine(switchOff_);
    switchOff_ = {};
}

Routine CameraFocusSystem::SwitchOffRoutine() {
    co_await Seconds(ignoreAutoDelayTime);
    ignoreAutoObject_ = true;
    // The routine is ending, so its handle must not be left for CancelSwitchOff to stop.
    switchOff_ = {};
}

// The nearer the edge, the less outward movement is needed. With distances 0.85 to 0.95 and a
// delta of 1, a finger at 0.9 must move 0.5 pixels, and from 0.95 on a resting finger counts too.
// Movement back towards the centre is refused at once.
bool CameraFocusSystem::AtEdge(float d, float m, float s) const {
    if (d < screenEdgeDistance) return false;
    const bool movingOut = (m >= 0) == (s >= 0);
    if (m != 0 && !movingOut) return false;
    const float span = screenEdgeMax - screenEdgeDistance;
    // With no span between the two distances the full effect applies at once, and nothing is
    // divided by zero.
    const float t = span > 0 ? std::clamp((d - screenEdgeDistance) / span, 0.0f, 1.0f) : 1.0f;
    // A hair of tolerance: 90 % and half a pixel are meant to meet the threshold exactly.
    return std::abs(m) + 1e-4f >= screenEdgeMouseDelta * (1.0f - t);
}

void CameraFocusSystem::OnLateUpdate() {
    if (!handle) return;
    const float dt = Time::DeltaTime();
    const double now = Time::TimeSinceSceneLoad();
    if (!onlyConfine) {
        if (InputManager::TouchDown()) {
            movableObject_ = Ref<Transform>();
            if (auto* selected = InputManager::FindComponentInMainSelectedObject<Core::SelectableContent>())
                if (!Core::GetNonComponent<IObjectNoFocusMovement>(selected->GetObject()))
                    movableObject_ = &selected->GetTransform();
        }
        // Checked after the touch above, so a toy picked up this frame already stops the
        // following.
        if (!movableObject_ && autoObject_ && !ignoreAutoObject_ && now >= resumeAutoAtTime_)
            handle->SetPosition(autoObject_->Position());

        if (Transform* moved = movableObject_.Get()) {
            const Camera* c = camera_.Get();
            const Vec3 screen = InputManager::GetScreenPosition();
            const Vec3 p = c ? c->ScreenToViewportPoint(screen) : Vec3{0.5f, 0.5f, 0};
            const Vec3 delta = InputManager::GetInputDelta();
            // Doubling makes the share run from 0 at the centre to 1 at the edge: a viewport x of
            // 0.95 gives 0.9.
            const float sx = p.x - 0.5f, dx = std::abs(2 * sx);
            const float sy = p.y - 0.5f, dy = std::abs(2 * sy);
            const bool a = AtEdge(dx, delta.x, sx), b = AtEdge(dy, delta.y, sy);
            if (a || b) {
                if (stayTime_ >= screenStayTime) {
                    const float e = a ? dx : dy;
                    // Rises from 1 at the inner distance to 2 at the screen's edge: with 0.85 as
                    // the inner distance, 0.925 gives 0.075 / 0.15 + 1 = 1.5. In a corner the x
                    // distance decides.
                    speedModifier_ = (e - screenEdgeDistance) / (1 - screenEdgeDistance) + 1;
                    const Vec3 h = handle->Position(), o = moved->Position();
                    const Vec3 target{a ? o.x : h.x, b ? o.y : h.y, 0};
                    const Vec3 to = target - h;
                    const float length = std::sqrt(to.x * to.x + to.y * to.y);
                    const float step = speed * speedModifier_ * dt;
                    // The last step lands on the target instead of passing it, and a length of 0
                    // is never a divisor.
                    handle->SetPosition(length <= step || length == 0 ? target : h + to * (step / length));
                    ConfineHandle();
                } else {
                    stayTime_ += dt;
                }
            } else if (stayTime_ > 0) {
                // Waiting time drains at half the rate it builds up, so a brief slip from the edge
                // does not restart the wait: 1 second gained takes 2 to lose.
                stayTime_ = std::max(0.0f, stayTime_ - dt * 0.5f);
            }
            if (InputManager::TouchUp()) {
                movableObject_ = Ref<Transform>();
                speedModifier_ = 0;
                stayTime_ = 0;
                // No release time counts as 0, so following resumes at the next update.
                if (autoObject_) resumeAutoAtTime_ = now + manualControlReleaseTime_.value_or(0.0f);
            }
        } else if (InputManager::TouchDown(
                       [this](SceneObject* hit) {
                           if (!hit) return true;  // nothing hit at all
                           return InputManager::GetObjectHitCount() == 1 &&
                                  (hit == dragArea.Get() || hit->GetComponent<Core::InputStaticTarget>());
                       })) {
            isTouching_ = true;
            if (autoObject_) {
                CancelSwitchOff();
                switchOff_ = StartRoutine(SwitchOffRoutine());
            }
        } else if (isTouching_) {
            if (InputManager::TouchUp()) {
                isTouching_ = false;
            } else {
                // The view follows the finger: a pixel of finger movement is a pixel of view.
                const Vec3 delta = InputManager::GetInputDelta();
                const float units = WorldUnitsPerPixel() * dragSpeed;
                const Vec3 h = handle->Position();
                // The handle moves against the finger: 100 pixels to the right at 0.01 units each
                // move it 1 unit left.
                handle->SetPosition({h.x - delta.x * units, h.y - delta.y * units, h.z});
                ConfineHandle();
                if (autoObject_) {
                    // Each held frame pushes the resumption on: at 12 seconds with a release time
                    // of 3, following waits until 15.
                    if (manualControlReleaseTime_) resumeAutoAtTime_ = now + *manualControlReleaseTime_;
                    ignoreAutoObject_ = false;
                    CancelSwitchOff();
                }
            }
        }
    }
    // Runs also when onlyConfine skips the input. The focus point comes first because
    // ConfineCamera may jump to it.
    UpdateFocus();
    ConfineCamera();
}

ORVEL_REGISTER_COMPONENT(CameraFocusSystem) {
    type.Field("virtualCamera", &CameraFocusSystem::virtualCamera)
        .Field("handle", &CameraFocusSystem::handle)
        .Field("dragArea", &CameraFocusSystem::dragArea)
        .Field("dragSpeed", &CameraFocusSystem::dragSpeed)
        .Field("ignoreAutoDelayTime", &CameraFocusSystem::ignoreAutoDelayTime)
        .Field("speed", &CameraFocusSystem::speed)
        .Field("screenEdgeMouseDelta", &CameraFocusSystem::screenEdgeMouseDelta)
        .Field("screenEdgeMax", &CameraFocusSystem::screenEdgeMax)
        .Field("screenEdgeDistance", &CameraFocusSystem::screenEdgeDistance)
        .Field("screenStayTime", &CameraFocusSystem::screenStayTime)
        .Field("confineToHorizontal", &CameraFocusSystem::confineToHorizontal)
        .Field("confinePositionY", &CameraFocusSystem::confinePositionY)
        .Operation("SnapToHandle", &CameraFocusSystem::SnapToHandle)
        .Operation("SetDampening", &CameraFocusSystem::SetDampening)
        .Operation("SetDampeningToPrevious", &CameraFocusSystem::SetDampeningToPrevious);
}

}  // namespace Orvel::Game
