#pragma once
#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

// Runs one call into a component. An exception does not leave it: it is logged as
// "Exception in Type.Call on 'object': what" and the caller carries on with the others.
template <class F>
void GuardedCall(Component& c, const char* call, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in ", c.TypeName(), ".", call, " on '", c.GetObject().Name(), "': ", e.what());
    } catch (...) {
        Log::Error("Exception in ", c.TypeName(), ".", call, " on '", c.GetObject().Name(), "'");
    }
}

}  // namespace Orvel
