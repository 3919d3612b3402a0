#pragma once
// Pushes an object placed near the left or right edge outwards by half the screen's extra width
// (times `percentage`); a UI rectangle moves in UI units (100 a world unit).
#include "shell/adapt/AdaptBase.h"

class PositionAdapt : public AdaptBase {
public:
    enum class EDirection { Left = 0, Right = 1 };
    EDirection direction = EDirection::Left;
    float percentage = 1;

    void OnCreate() override;
};

namespace Orvel::Core {

// The same push applied to y: up or down by half the extra width.
class PositionVerticalAdapt : public AdaptBase {
public:
    enum class EDirection { Up = 0, Down = 1 };
    EDirection direction = EDirection::Up;
    float percentage = 1;

    void OnCreate() override;
};

}  // namespace Orvel::Core
