#pragma once
// Scales an object with the screen's aspect once, at creation: grows on a wider screen (or shrinks
// by as much), optionally on x alone, optionally moving it up by a share of the height change, and
// optionally keeping its direct children at their size.
#include "shell/adapt/AdaptBase.h"

class ScaleAdapt : public AdaptBase {
public:
    bool scaleUp = true;
    bool onlyWidth = false;
    float positionOffsetPercentage = 0;
    float scaleFactor = 1;
    bool childrenKeepScale = false;

    void OnCreate() override;
};
