#pragma once
// Calls a trigger or collision call on the live components of a collider's object and, when it
// differs, of its body's object. Everything is re-checked after each call, since a call may
// deactivate or destroy anything.
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::detail {

template <class Call>
void SendToSide(Collider& receiver, uint32_t callBit, const char* callName, Call&& call) {
    Ref<Collider> self(&receiver);
    Ref<SceneObject> objects[2] = {&receiver.GetObject(), nullptr};
    if (Rigidbody* rb = receiver.AttachedRigidbody(); rb && &rb->GetObject() != &receiver.GetObject())
        objects[1] = &rb->GetObject();
    for (auto& ref : objects) {
        for (size_t i = 0;; ++i) {
            SceneObject* o = ref.Get();
            if (!o || !self || i >= o->Components().size()) break;
            Component& c = *o->Components()[i];
            if (!(c.Type().calls & callBit) || !c.IsActiveAndEnabled()) continue;
            GuardedCall(c, callName, [&] { call(c); });
        }
    }
}

}  // namespace Orvel::detail
