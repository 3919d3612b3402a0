#include "core/input/InputFilter.h"

namespace Orvel::Core {

bool InputFilter::IsAllowed(const Transform* transform) const {
    bool listed = false;
    for (const auto& t : filter)
        if (transform && t.Get() == transform) {
            listed = true;
            break;
        }
    return listed == isAllowed;
}

}  // namespace Orvel::Core
