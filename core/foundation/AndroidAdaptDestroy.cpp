/*
 * On creation the component asks the world its object lives in to destroy that object.
 */
#include "core/foundation/AndroidAdaptDestroy.h"
#include "platform/data/ComponentRegistry.h"

#include "platform/world/World.h"

namespace Orvel::Core {

void AndroidAdaptDestroy::OnCreate() { GetObject().GetWorld()->Destroy(GetObject()); }


ORVEL_REGISTER_COMPONENT(AndroidAdaptDestroy) {}

}  // namespace Orvel::Core
