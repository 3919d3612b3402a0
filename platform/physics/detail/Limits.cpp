/*
 * Range checks that report: each overload lets a good value through silently, and otherwise logs
 * one error with the value and the limit and returns false, leaving it to the caller to skip the
 * change or the query.
 */
#include "platform/physics/detail/Limits.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::detail {

bool Accept(const Component& owner, const char* field, float value, float limit) {
    if (InRange(value, limit)) return true;
    Log::Error(owner.Type().name, " on '", owner.GetObject().Name(), "', field '", field, "': ", value,
               " is not a finite number within +-", limit, "; ignored");
    return false;
}

// One bad component refuses the whole vector: (5, NaN) fails although x is fine.
bool Accept(const Component& owner, const char* field, Vec2 value, float limit) {
    if (InRange(value, limit)) return true;
    Log::Error(owner.Type().name, " on '", owner.GetObject().Name(), "', field '", field, "': (", value.x, ", ",
               value.y, ") is not a finite number within +-", limit, "; ignored");
    return false;
}

bool Accept(const char* what, Vec2 value, float limit) {
    if (InRange(value, limit)) return true;
    Log::Error(what, ": (", value.x, ", ", value.y, ") is not a finite number within +-", limit, "; nothing found");
    return false;
}

}  // namespace Orvel::detail
