#pragma once
// A held item's scale per kind of figure, so one toy suits a small bird and a large wolf.
#include <vector>

#include "core/characters/ECharacter.h"
#include "platform/scene/Component.h"

namespace Orvel {
class Transform;
}

namespace Orvel::Core {

class CharacterHoldSettings : public Component {
public:
    struct Settings {
        ECharacter character = ECharacter::Any;
        float scale = 1;
    };
    std::vector<Settings> settings;

    // The scale of the first record of exactly this kind; none found, nothing changes. A record
    // of Any stands for no figure and never applies.
    void Apply(ECharacter characterType, Transform& obj) const;
};

}  // namespace Orvel::Core
