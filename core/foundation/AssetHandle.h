#pragma once
#include <memory>

namespace Orvel::Core {

// A shared, read-only loaded asset (a clip, a sprite, a material). Compares by identity; empty
// reads as none.
template <class T>
using AssetHandle = std::shared_ptr<const T>;

}  // namespace Orvel::Core
