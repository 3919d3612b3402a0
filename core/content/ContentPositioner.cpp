/*
 * Each frame checks whether a touch ended over this object while a permitted physics object was
 * the main selection, and if so starts a routine that puts that object to rest on the target. The
 * checks run at once; the move waits until the end of the frame.
 */
#include "core/content/ContentPositioner.h"

#include "core/input/InputManager.h"
#include "core/physics/PhysicsObject.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

bool ContentPositioner::Allows(const PhysicsObject& object) const {
    if (restrictTo.empty()) return true;
    for (const auto& allowed : restrictTo)
        if (allowed.Get() == &object) return true;
    return false;
}

void ContentPositioner::OnUpdate() {
    if (!InputManager::TouchUp() || !InputManager::IsObjectHit(&GetObject())) return;
    SceneObject* selected = InputManager::GetMainSelectObject();
    if (!selected || selected->IsDestroyPending()) return;
    PhysicsObject* object = selected->GetComponent<PhysicsObject>();
    if (!object || !Allows(*object)) return;
    StartRoutine(PlaceRoutine(object));
}

Routine ContentPositioner::PlaceRoutine(Ref<PhysicsObject> object) {
    // After the release has been handled everywhere, so nothing else moves it again this frame.
    co_await EndOfFrame{};
    // Resolved again after the wait, since either reference may have gone in the meantime.
    PhysicsObject* o = object.Get();
    Transform* spot = target.Get();
    if (!o || !spot) co_return;
    o->Sleep(false);
    Transform& t = o->GetTransform();
    const Vec3 to = spot->Position();
    // Only x and y come from the target; the object keeps its own z, so its depth does not change.
    t.SetPosition({to.x, to.y, t.Position().z});
}

ORVEL_REGISTER_COMPONENT(ContentPositioner) {
    type.Field("target", &ContentPositioner::target).Field("restrictTo", &ContentPositioner::restrictTo);
}

}  // namespace Orvel::Core
