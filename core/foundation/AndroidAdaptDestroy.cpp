#include "core/foundation/AndroidAdaptDestroy.h"

#include "platform/world/World.h"

namespace Orvel::Core {

void AndroidAdaptDestroy::OnCreate() { GetObject().GetWorld()->Destroy(GetObject()); }

}  // namespace Orvel::Core
