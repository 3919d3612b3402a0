#pragma once

namespace Orvel::Core {

// A component a switch turns on and off.
class ISwitchTarget {
public:
    virtual ~ISwitchTarget() = default;
    virtual void ChangeState(bool isOn) = 0;
};

}  // namespace Orvel::Core
