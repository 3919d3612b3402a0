/*
 * Adds and removes figures in a per-world registry and answers queries by walking the registry of
 * the running world, so a figure in another world is not found. Counting and the nearest search
 * pass Find a predicate that returns false, which makes it visit all live figures instead of
 * stopping at a match.
 */
#include "core/characters/CharacterManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/random/Random.h"
#include "platform/world/World.h"

namespace Orvel::Core {

// A figure joins and leaves the registry of its own world, whichever world runs.
void CharacterManager::Register(ICharacter& character) {
    World* world = character.GetSceneObject().GetWorld();
    // An object outside a world joins no registry. Call this once per figure: a second call adds a
    // second entry, and Unregister takes out one.
    if (!world) return;
    world->GetServices().Get<CharacterRegistry>().characters.push_back(Ref<ICharacter>(&character));
}

void CharacterManager::Unregister(ICharacter& character) {
    World* world = character.GetSceneObject().GetWorld();
    CharacterRegistry* r = world ? world->GetServices().Find<CharacterRegistry>() : nullptr;
    if (!r) return;
    auto& list = r->characters;
    // Figures destroyed without leaving go too, so the list never fills with dead entries.
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<ICharacter>& ref) { return ref.Get() == &character; });
    if (it != list.end()) list.erase(it);
    std::erase_if(list, [](const Ref<ICharacter>& ref) { return !ref.IsAlive(); });
}

int CharacterManager::Count() {
    int n = 0;
    Find([&n](ICharacter&) {
        ++n;
        return false;
    });
    return n;
}

ICharacter* CharacterManager::GetClosestCharacter(Vec3 point, float maxRange, bool onlyAxisX) {
    const bool limited = maxRange > 0;
    // Distances are compared squared: maxRange 3 gives 9, and a figure exactly 3 away is left out.
    // A maxRange of 0 or less sets no limit.
    const float limit = maxRange * maxRange;
    ICharacter* best = nullptr;
    float bestMeasure = 0;
    Find([&](ICharacter& c) {
        const Vec3 centre = c.GetCenter();
        const float dx = centre.x - point.x, dy = centre.y - point.y;
        const float measure = dx * dx + (onlyAxisX ? 0 : dy * dy);
        if ((!limited || measure < limit) && (!best || measure < bestMeasure)) {
            best = &c;
            bestMeasure = measure;
        }
        return false;
    });
    return best;
}

ICharacter& CharacterManager::RandomCharacter() {
    CharacterRegistry* r = RunningService<CharacterRegistry>();
    // Dead references are dropped first so that the draw cannot land on one.
    std::vector<ICharacter*> alive;
    if (r)
        for (const Ref<ICharacter>& ref : r->characters)
            if (ICharacter* c = ref.Get()) alive.push_back(c);
    if (alive.empty()) throw std::logic_error("GetCharacterRandom: no character is registered");
    return *alive[static_cast<size_t>(Random::Range(0, static_cast<int>(alive.size())))];
}

bool CharacterManager::IsAnyCharacterInRange(Vec3 point, float range) {
    // Squaring would turn -2 into a valid 4, so negative ranges are refused here; NaN fails this
    // test too.
    if (!(range >= 0)) return false;
    const float limit = range * range;
    return Find([&](ICharacter& c) {
               const Vec3 p = c.GetTransform().Position();
               const float dx = p.x - point.x, dy = p.y - point.y;
               return dx * dx + dy * dy <= limit;
           }) != nullptr;
}

int CharacterManager::GetCharacterCountUnderRoot(const Transform& root) {
    int n = 0;
    Find([&](ICharacter& c) {
        // Compares addresses, so root must be the top of its hierarchy; a transform lower down
        // gives 0.
        if (&c.GetTransform().Root() == &root) ++n;
        return false;
    });
    return n;
}

}  // namespace Orvel::Core
