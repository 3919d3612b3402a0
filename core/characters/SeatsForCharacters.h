#pragma once
#include <string>

#include "core/characters/ECharacterAnimation.h"
#include "core/characters/Seats.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class AudioSource;
}

namespace Orvel::Core {

class Character;

// Seats a figure the child releases over the drop area: the drop sound, its seated animation
// and sprite group, and optionally its hands or the figure itself switched off while seated.
// One figure waits to be seated at a time in a world, so overlapping seat sets never both take it.
class SeatsForCharacters : public Seats {
public:
    ECharacterAnimation animation = ECharacterAnimation::None;  // None plays Default
    std::string showGroupName;
    bool disableCharacter = false;
    bool disableHoldable = false;
    Ref<AudioSource> audio;

    // Seats the figure on the first free seat; false when none is free.
    bool OccupyFreeSeat(Character& character);
    // No seat is free while the seat set floats on water (ISeatsAfloat on its object).
    bool HasAnyFreeSeat() const override;
    // The figure some seat set is waiting to seat in this world, if any.
    static Character* CharacterAboutToSit();

    void OnUpdate() override;

protected:
    void OnSeatUpdate() override;

private:
    Routine SitRoutine(Ref<Character> character);
};

}  // namespace Orvel::Core
