#pragma once
#include <vector>

#include "platform/camera/Ray.h"
#include "platform/camera/ViewRect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {

// An orthographic view of the world, looking along +z from its transform's position, turned by
// the transform's rotation about z. It shows `orthographicSize` world units above and below its
// centre, and as much to the sides as its pixel rectangle's aspect asks for.
//
// Points come in three spaces:
//   screen   — pixels of the Screen, origin bottom-left, y up; z is the distance from the camera
//   viewport — the camera's rectangle as 0..1 on both axes, origin bottom-left; z as for screen
//   world    — world units
class Camera : public Component {
public:
    // Half of the view's height in world units (the 2048 x 1536 reference screen at 100 pixels per
    // unit is 15.36 units tall).
    float orthographicSize = 7.68f;
    // The part of the screen the camera draws into, as fractions of the screen.
    ViewRect rect{0, 0, 1, 1};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Sprites of the same sorting layer and order are drawn back to front along this axis: the
    // greater the dot product of a sprite's position with it, the farther back. With the depth
    // physics' z (minus the height), (0, 1, 1) orders toys by their floor point.
    Vec3 sortAxis{0, 1, 1};

    // The running world's first enabled camera, in the order cameras were enabled; null when
    // there is none.
    static Camera* Main();

    // Width over height of the camera's pixel rectangle.
    float Aspect() const;
    // The camera's rectangle in screen pixels.
    ViewRect PixelRect() const;
    // Half the view's width and height in world units.
    Vec2 HalfExtents() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The ray from the near plane through a screen point, along the view direction.
    Ray ScreenPointToRay(Vec3 screen) const;
    // The view direction in world space (always +z).
    Vec3 Forward() const { return {0, 0, 1}; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The enabled cameras of this camera's world.
    std::vector<Ref<Camera>>& Enabled();
};

}  // namespace Orvel
