/*
 * Lets a selected object be dragged by way of its PhysicsObject. Selecting takes control, lifts
 * the object to startHeight and allows drags; deselecting lowers the target height and gives
 * control back so that it falls. The control handle and isReady_ are shared by these paths: drags
 * move the object only while isReady_ is set. A deselect that is held back ends the drag without
 * the fall.
 */
#include "core/physics/PhysicsDraggable.h"

#include <algorithm>

#include "core/audio/AudioPlayer.h"
#include "core/input/EasySelectionAdapt.h"
#include "core/physics/PhysicsObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void PhysicsDraggable::OnCreate() {
    SelectableContent::OnCreate();
    physicsObject_ = GetObject().GetComponent<PhysicsObject>();
    if (!physicsObject_)
        Log::Error("PhysicsDraggable on '", GetObject().Name(), "' needs a PhysicsObject on its object");
    RegisterOnSelectCallback([this](bool isSelected) { return OnSelectChange(isSelected); }, kSelectPriority);

    // The returns from here on skip only the selection aid, so setup that every draggable needs
    // belongs above.
    if (ignoreAdaptHaxx) return;
    Collider* collider = GetCollider();
    if (!collider) return;
    const Vec2 size = collider->GetBounds().Size();
    // The shorter side decides, so a long but thin collider counts as small too.
    if (std::min(size.x, size.y) <= kSmallColliderSize)
        GetObject().AddComponent<EasySelectionAdapt>().Setup(adaptOffset);
}

// Runs the select step directly, without going through the registered callback.
void PhysicsDraggable::ForceSelect() { OnSelectChange(true); }

bool PhysicsDraggable::OnSelectChange(bool isSelected) {
    PhysicsObject* object = physicsObject_.Get();
    SceneObject* self = &GetObject();
    if (isSelected) {
        if (useAudio) {
            if (!ignoreAudioOnce) AudioPlayer::Play(EAudio::GenericGrab);
            // Used up by the first selection with audio on, even though that one stays silent;
            // later ones play the sound.
            ignoreAudioOnce = false;
        }
        if (object) {
            // When a handle is still kept from before, the assignment releases it after the new
            // control is taken. Its grant is then outdated, so it doesn't undo the new one.
            control_ = object->Control(*self, true, true);
            object->SetTargetHeight(startHeight, true);
        }
        Transform& transform = GetTransform();
        if (parentToRootOnSelect && transform.Parent()) transform.SetParent(&transform.Root(), true);
        // After leaving a turned parent, so that it ends up upright where it is now.
        if (clearRotationOnSelect && object) object->SetRotation(0);
    } else {
        if (useAudio) AudioPlayer::Play(EAudio::GenericDrop);
        if (object) object->SetTargetHeight(0, true);
        // Does nothing if someone else has taken control meanwhile, so their hold on the object
        // survives this deselect.
        control_.Release(true, true);
    }
    isReady_ = isSelected;
    return true;
}

void PhysicsDraggable::OnDeselectHeldBack(int priority) {
    // Acts only for a priority below this component's own, and only once per selection, since
    // isReady_ is cleared.
    if (priority >= kSelectPriority || !isReady_) return;
    isReady_ = false;
    // Keeps the body type, so the object stays kinematic where it is instead of falling.
    control_.Release(true, false);
}

void PhysicsDraggable::OnTouchDrag(Vec2 delta) {
    // Drags that arrive after a deselect, held back or not, must not move an object that is no
    // longer controlled here.
    if (!isReady_) return;
    if (PhysicsObject* object = physicsObject_.Get()) object->Move(delta);
}

ORVEL_REGISTER_COMPONENT(PhysicsDraggable) {
    type.Field("ignoreExitDeselect", &SelectableContent::ignoreExitDeselect)
        .Field("startHeight", &PhysicsDraggable::startHeight)
        .Field("clearRotationOnSelect", &PhysicsDraggable::clearRotationOnSelect)
        .Field("parentToRootOnSelect", &PhysicsDraggable::parentToRootOnSelect)
        .Field("useAudio", &PhysicsDraggable::useAudio)
        .Field("ignoreAudioOnce", &PhysicsDraggable::ignoreAudioOnce)
        .Field("ignoreAdaptHaxx", &PhysicsDraggable::ignoreAdaptHaxx)
        .Field("adaptOffset", &PhysicsDraggable::adaptOffset)
        .Operation("ForceSelect", &PhysicsDraggable::ForceSelect);
}

}  // namespace Orvel::Core
