#pragma once
// Label changes that keep a resolver's category.
#include <string_view>

#include "platform/render/SpriteResolver.h"

namespace Orvel::Core::SpriteResolverExtensions {

inline void SetLabel(SpriteResolver& resolver, std::string_view label) {
    resolver.SetCategoryAndLabel(resolver.GetCategory(), label);
}

}  // namespace Orvel::Core::SpriteResolverExtensions
