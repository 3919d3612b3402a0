#pragma once
#include <cstdint>

namespace Orvel {

// Creation order of drawables, the last tie-breaker of the draw order.
uint64_t NextDrawSequence();

}  // namespace Orvel
