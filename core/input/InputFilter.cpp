/*
 * Tests one transform against the filter list, which data can fill along with the mode.
 */
#include "core/input/InputFilter.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

bool InputFilter::IsAllowed(const Transform* transform) const {
    bool listed = false;
    for (const auto& t : filter)
        if (transform && t.Get() == transform) {
            listed = true;
            break;
        }
    // An empty list blocks everything when isAllowed is set, and nothing otherwise.
    return listed == isAllowed;
}

ORVEL_REGISTER_COMPONENT(InputFilter) {
    type.Field("isAllowed", &InputFilter::isAllowed).Field("filter", &InputFilter::filter);
}

}  // namespace Orvel::Core
