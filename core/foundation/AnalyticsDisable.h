#pragma once

namespace Orvel::Core {

// Usage analytics are switched off before the first scene loads. This build has no analytics
// at all, so there is nothing to switch: the call only says so, once.
class AnalyticsDisable {
public:
    static void Disable();
    static bool HasRun();
};

}  // namespace Orvel::Core
