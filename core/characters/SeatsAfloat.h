#pragma once

namespace Orvel::Core {

// What a seat set for figures asks of the water it may float on: a component on the seat set's own
// object (a boat or a raft, fitted by the water toys) implements it. While it says the seats are
// afloat, no figure is seated there, neither by a drop nor by OccupyFreeSeat. Without one the seats
// stand on land.
class ISeatsAfloat {
public:
    virtual ~ISeatsAfloat() = default;
    virtual bool IsAfloat() const = 0;
};

}  // namespace Orvel::Core
