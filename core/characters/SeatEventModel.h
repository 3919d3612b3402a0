#pragma once
#include <string>

#include "core/foundation/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

class Seats;

// The seat change being announced: an object sat down (isSeated) or left a seat.
struct SeatEventModel {
    bool isSeated = false;
    Ref<Transform> seat;
    Ref<Transform> obj;
};

// Told after every seat change, with the seat set that changed.
using SeatEvent = CallbackList<Seats*>;

// A per-name local offset for occupants whose lower-case name contains filter.
struct SitSetting {
    std::string filter;
    float offsetX = 0;
    float offsetY = 0;
};

}  // namespace Orvel::Core
