#pragma once

namespace Orvel::Game {

// A selectable object whose scene object carries a component implementing this does not scroll
// the view when it is dragged to the screen's edge.
class IObjectNoFocusMovement {
public:
    virtual ~IObjectNoFocusMovement() = default;
};

}  // namespace Orvel::Game
