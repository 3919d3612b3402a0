#pragma once
// What the first journey needs of the side-view train beyond what a travel does with it; the
// train implements both, the intro only calls them.
//  - The filler (set in the intro's scene data) seats its list of figures in the train at once,
//    before the first departure: there is no place to gather them from yet.
//  - The rail machine's outside speed factor (a component on the machine's own object, the one
//    ITravelRailMachine::GetMachineObject() gives): it multiplies the machine's speed, 1 unless
//    set, so 0 holds the train still while its departure has already started.

namespace Orvel::Game {

class IIntroTrainFiller {
public:
    virtual ~IIntroTrainFiller() = default;
    virtual void FillFromArray() = 0;
};

class IRailMachineSpeedFactor {
public:
    virtual ~IRailMachineSpeedFactor() = default;
    virtual float GetSpeedModifierExternal() const = 0;
    virtual void SetSpeedModifierExternal(float factor) = 0;
};

}  // namespace Orvel::Game
