#pragma once
#include <cstdint>
#include <vector>

namespace Orvel {

// Base of everything a weak reference can point at (scene objects, transforms, components).
// Each live object owns a slot in a process-wide table; the slot's generation changes when the
// object dies, so a stale reference can tell without touching freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

class ObjectSlots {
public:
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        const auto& gens = Generations();
        return generation != 0 && slot < gens.size() && gens[slot] == generation;
    }

private:
    friend class Object;
    static std::vector<uint32_t>& Generations();
    static std::vector<uint32_t>& FreeList();
};

}  // namespace Orvel
