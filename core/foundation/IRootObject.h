#pragma once

namespace Orvel::Core {

// Implemented by a component on a root object that wants to know when its scene was loaded.
class IRootObject {
public:
    virtual ~IRootObject() = default;
    virtual void OnLoaded() = 0;
};

}  // namespace Orvel::Core
