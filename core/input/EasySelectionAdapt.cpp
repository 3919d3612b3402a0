/*
 * Setup gives the object a child with a trigger circle and an InputTunnel, fitted to the object's
 * collider, then asks the world to destroy this component.
 */
#include "core/input/EasySelectionAdapt.h"

#include <algorithm>

#include "core/input/InputTunnel.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/world/World.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void EasySelectionAdapt::Setup(float offset) {
    SceneObject& object = GetObject();
    Collider* collider = object.GetComponent<Collider>();
    if (object.GetComponentInChildren<InputTunnel>(true)) {
        // Already has a larger touch area.
    } else if (!collider) {
        Log::Error("Can't setup easy selection without a collider!");
    } else {
        const Bounds bounds = collider->GetBounds();
        const Vec2 size = bounds.Size();
        const Vec2 bottom{bounds.center.x, bounds.Min().y};
        // An offset of 0.5 centres the circle vertically: bottom 1 and height 2 give y = 2. A
        // collider without height keeps the bottom point.
        const Vec2 centre = size.y <= 0.00001f ? bottom : Vec2{bottom.x, bottom.y + offset * size.y};
        const Vec3 origin = object.GetTransform().Position();

        SceneObject& helper = object.CreateChild("InputHelper");
        helper.GetTransform().SetLocalPosition({0, 0, -1});
        helper.GetTransform().SetLocalRotation(0);
        auto& circle = helper.AddComponent<CircleCollider>();
        circle.SetIsTrigger(true);
        // The centre is a world position, so the object's own is subtracted to get an offset.
        circle.SetOffset({centre.x - origin.x, centre.y - origin.y});
        // The shorter side sets the radius, but never below kMinRadius.
        circle.SetRadius(std::max(kMinRadius, std::min(size.x, size.y) * kRadiusFactor));
        helper.AddComponent<InputTunnel>();
    }
    // Reached on every path, also after the error.
    if (World* world = object.GetWorld()) world->Destroy(*this);
}

ORVEL_REGISTER_COMPONENT(EasySelectionAdapt) { type.Operation("Setup", &EasySelectionAdapt::Setup); }

}  // namespace Orvel::Core
