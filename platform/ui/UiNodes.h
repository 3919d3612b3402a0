#pragma once
// The UI's flattened tree for one frame: every active element of every enabled canvas in draw
// order, with its rectangle on the canvas and what it inherits (alpha, clip, interactable).
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace Orvel {

struct UiSystem::Node {
    Ref<SceneObject> object;
    Canvas* canvas = nullptr;  // valid while the frame's walk lasts
    UiRect layout;             // in the parent's unscaled space
    UiRect rect;               // on the canvas, scales included
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;  // on the canvas
};

struct UiSystem::Press {
    int finger = -1;
    Target target;
    Vec2 start;      // screen pixels
    Vec2 last;
    Vec2 velocity;   // canvas units per second (scroll)
    bool scrolling = false;
};

}  // namespace Orvel
