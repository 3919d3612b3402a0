/*
 * Sorts figures touching a trigger into two lists, those waiting to settle and those at rest, and
 * tells listeners when one joins or leaves the second. The trigger callbacks add to the first list
 * and remove from both, while the frame update moves a sleeping figure across. The walk and the
 * nearest search read the rested list alone.
 */
#include "core/characters/CharacterArea.h"

#include <algorithm>

#include "core/characters/Character.h"
#include "core/foundation/CallbackListField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {
namespace {

bool Remove(std::vector<Ref<Character>>& list, const Character* c) {
    auto it = std::find_if(list.begin(), list.end(), [c](const Ref<Character>& r) { return r.Get() == c; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Counts live references only, because a destroyed figure stays listed until the next OnUpdate.
int Alive(const std::vector<Ref<Character>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<Character>& r) { return r.IsAlive(); }));
}

}  // namespace

void CharacterArea::OnCreate() {
    collider_ = Ref<Collider>(GetObject().GetComponent<Collider>());
    waiting_.reserve(2);
    characters_.reserve(2);
}

void CharacterArea::OnTriggerEnter(Collider& other) {
    if (Character* c = other.GetObject().GetComponent<Character>()) waiting_.push_back(Ref<Character>(c));
}

void CharacterArea::OnTriggerExit(Collider& other) {
    Character* c = other.GetObject().GetComponent<Character>();
    if (!c) return;
    Remove(waiting_, c);
    // One that leaves before it came to rest goes without a callback, as its arrival was not
    // reported either.
    if (Remove(characters_, c)) onCharacterRemoved.Invoke(c);
}

void CharacterArea::OnUpdate() {
    // Figures destroyed inside never send an exit.
    std::erase_if(waiting_, [](const Ref<Character>& r) { return !r.IsAlive(); });
    std::erase_if(characters_, [](const Ref<Character>& r) { return !r.IsAlive(); });
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        Character* c = it->Get();
        // The pointer needs no null check, as dead entries were erased just above.
        if (!c->isSleeping()) continue;
        waiting_.erase(it);
        characters_.push_back(Ref<Character>(c));
        // Both lists are changed before the call, so a listener already finds the figure among the
        // rested. Returning at once keeps the loop off the iterator that erase invalidated.
        onCharacterAdded.Invoke(c);
        return;
    }
}

bool CharacterArea::IsEmpty() const { return Alive(characters_) == 0; }
int CharacterArea::waitingCount() const { return Alive(waiting_); }
int CharacterArea::characterCount() const { return Alive(characters_); }

bool CharacterArea::IsAbove(const Character& character) const {
    const Collider* area = collider_.Get();
    if (!area) return true;
    const Bounds b = area->GetBounds();
    // The bottom edge itself passes: with centre y 2 and extent 1.5 the bottom is 0.5, so a ground
    // y of 0.5 is accepted and 0.4 is not.
    return !(character.GetGroundPosition2D().y < b.center.y - b.extents.y);
}

bool CharacterArea::Visits(const Character& c, bool ignoreUnderArea) const {
    // A rested figure can wake and still be listed, so sleep is checked again here.
    return c.isSleeping() && (!ignoreUnderArea || IsAbove(c));
}

void CharacterArea::ForEachCharacter(const std::function<void(Character&)>& callback, bool ignoreUnderArea) {
    std::vector<Ref<Character>> own;
    // A walk started from inside a callback takes its own vector, as refilling scratch_ would
    // break the outer loop.
    std::vector<Ref<Character>>& snapshot = walking_ ? own : scratch_;
    snapshot.assign(characters_.begin(), characters_.end());
    const bool outer = !walking_;
    walking_ = true;
    for (const Ref<Character>& r : snapshot)
        if (Character* c = r.Get(); c && Visits(*c, ignoreUnderArea)) callback(*c);
    if (outer) walking_ = false;
}

Character* CharacterArea::FindClosest(bool ignoreUnderArea) const {
    const Collider* area = collider_.Get();
    if (!area) return nullptr;
    const Vec3 centre = area->GetBounds().center;
    Character* best = nullptr;
    float bestDistance = 0;
    for (const Ref<Character>& r : characters_) {
        Character* c = r.Get();
        if (!c || !Visits(*c, ignoreUnderArea)) continue;
        const Vec2 g = c->GetGroundPosition2D();
        const float dx = g.x - centre.x, dy = g.y - centre.y;
        // centre.z adds the same amount for each candidate, so x and y alone decide; on a tie the
        // earlier figure stays.
        const float d = dx * dx + dy * dy + centre.z * centre.z;
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

ORVEL_REGISTER_COMPONENT(CharacterArea) {
    type.Field("onCharacterAdded", &CharacterArea::onCharacterAdded)
        .Field("onCharacterRemoved", &CharacterArea::onCharacterRemoved);
}

}  // namespace Orvel::Core
