#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class Seats;

// Seat sets sharing one flag: once a member has seated something, every member says it has no
// free seat until the flag is cleared (at the end of each frame, unless resetEveryFrame is off).
class SeatGroup : public Component {
public:
    std::vector<Ref<Seats>> seats;
    bool resetEveryFrame = true;
    bool isGroupSeatTaken = false;

    void OnCreate() override;
    void OnLateUpdate() override {
        if (resetEveryFrame) isGroupSeatTaken = false;
    }
};

}  // namespace Orvel::Core
