#pragma once
#include <functional>
#include <vector>

#include "core/foundation/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class Collider;
}

namespace Orvel::Core {

class Character;

// Watches the trigger collider on its own object and reports figures that came to rest inside:
// a figure entering waits until its physics object sleeps, then joins (one per frame).
class CharacterArea : public Component {
public:
    CallbackList<Character*> onCharacterAdded;    // a figure joined the rested ones
    CallbackList<Character*> onCharacterRemoved;  // a rested figure left the trigger

    bool IsEmpty() const;
    // callback(Character&) for each rested figure that is asleep; with ignoreUnderArea only
    // those not under the area. Figures that come or go while it runs do not change the walk.
    void ForEachCharacter(const std::function<void(Character&)>& callback, bool ignoreUnderArea = false);
    // Of those ForEachCharacter visits, the one whose ground point is nearest the area's centre.
    Character* FindClosest(bool ignoreUnderArea = false) const;
    // Not under the area: its ground point is not below the bottom of the area's bounds.
    bool IsAbove(const Character& character) const;

    int waitingCount() const;
    int characterCount() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Visits(const Character& c, bool ignoreUnderArea) const;

    Ref<Collider> collider_;
    std::vector<Ref<Character>> waiting_;
    std::vector<Ref<Character>> characters_;
    std::vector<Ref<Character>> scratch_;
    bool walking_ = false;
};

}  // namespace Orvel::Core
