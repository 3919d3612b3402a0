/*
 * Hands a rectangle to the scene's CameraFocusSystem once, at the first frame; without such a
 * system it logs an error and sets nothing.
 */
#include "game/travel/CameraConfineArea.h"

#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

void CameraConfineArea::OnFirstFrame() {
    CameraFocusSystem* focus = Core::SystemManager::Get<CameraFocusSystem>(false);
    if (!focus) {
        Log::Error("CameraConfineArea on '", GetObject().Name(), "': no CameraFocusSystem in the scene");
        return;
    }
    // size is the full width and height, so 20.48 by 15.36 gives extents of 10.24 by 7.68.
    focus->SetConfineArea(Bounds::FromCenterExtents({center.x, center.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}));
}

ORVEL_REGISTER_COMPONENT(CameraConfineArea) {
    type.Field("center", &CameraConfineArea::center).Field("size", &CameraConfineArea::size);
}

}  // namespace Orvel::Game
