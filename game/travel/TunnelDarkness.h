#pragma once
// The train's look in a dark tunnel, switched on for the ride and off at its end. Found on the rail
// machine's object; the darkness itself (hidden train, the figures' eyes) is the train's.
namespace Orvel::Game {

class ITunnelDarkness {
public:
    virtual ~ITunnelDarkness() = default;
    virtual void Activate(bool activate) = 0;
};

}  // namespace Orvel::Game
