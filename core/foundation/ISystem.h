#pragma once

namespace Orvel::Core {

// Marker of a scene service kept in the SystemManager.
class ISystem {
public:
    virtual ~ISystem() = default;
};

}  // namespace Orvel::Core
