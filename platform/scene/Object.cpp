/*
 * Gives each object a slot and a generation at birth and retires that pair at its death, which is
 * what lets ObjectSlots::IsAlive reject old references.
 */
#include "platform/scene/Object.h"

namespace Orvel {

std::vector<uint32_t>& ObjectSlots::Generations() {
    static std::vector<uint32_t> generations;
    return generations;
}

std::vector<uint32_t>& ObjectSlots::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

Object::Object() {
    auto& gens = ObjectSlots::Generations();
    auto& freeList = ObjectSlots::FreeList();
    if (!freeList.empty()) {
        slot_ = freeList.back();
        freeList.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(gens.size());
        gens.push_back(0);
    }
    // Generation 0 is never live, so a default reference is always empty.
    uint32_t next = gens[slot_] + 1;
    if (next == 0) next = 1;
    gens[slot_] = next;
    generation_ = next;
}

Object::~Object() {
    auto& gens = ObjectSlots::Generations();
    // Changed before the slot is offered for reuse. The first object in a slot has generation 1,
    // its death leaves 2, and the next object there gets 3.
    gens[slot_] += 1;
    if (gens[slot_] == 0) gens[slot_] = 1;
    ObjectSlots::FreeList().push_back(slot_);
}

}  // namespace Orvel
