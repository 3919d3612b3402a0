/*
 * The first call sets a file-wide flag and logs one line; later calls find it set and return.
 */
#include "core/foundation/AnalyticsDisable.h"

#include "platform/log/Log.h"

namespace Orvel::Core {
namespace {
bool g_ran = false;
}

void AnalyticsDisable::Disable() {
    if (g_ran) return;
    g_ran = true;
    Log::Info("Analytics: none collected; nothing to disable");
}

bool AnalyticsDisable::HasRun() { return g_ran; }

}  // namespace Orvel::Core
