#pragma once
// Animations in scene data by their state names ("Sit", "None"), taken from the one name table.
#include <span>
#include <vector>

#include "core/characters/ECharacterAnimation.h"
#include "platform/data/FieldCodec.h"

namespace Orvel::Core {

inline std::span<const EnumName<ECharacterAnimation>> EnumNames(ECharacterAnimation) {
    static const std::vector<EnumName<ECharacterAnimation>> names = [] {
        std::vector<EnumName<ECharacterAnimation>> made;
        for (int id = -1; id < 128; ++id)
            if (const auto a = CharacterAnimationFromId(id)) made.push_back({ToString(*a), *a});
        return made;
    }();
    return names;
}

}  // namespace Orvel::Core
