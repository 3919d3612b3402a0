#pragma once
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Orvel {

// A backend's voices by id (1-based; 0 is no voice). Ids of removed voices are given out again.
// A Voice is a plain record with a `bool alive`.
template <class Voice>
class VoiceTable {
public:
    Voice* Find(VoiceId id) {
        if (id == 0 || id > slots_.size() || !slots_[id - 1].alive) return nullptr;
        return &slots_[id - 1];
    }
    const Voice* Find(VoiceId id) const { return const_cast<VoiceTable*>(this)->Find(id); }

    VoiceId Add(Voice voice) {
        VoiceId id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<VoiceId>(slots_.size());
        }
        voice.alive = true;
        slots_[id - 1] = std::move(voice);
        return id;
    }
    void Remove(VoiceId id) {
        if (Voice* v = Find(id)) {
            *v = Voice{};
            free_.push_back(id);
        }
    }
    void Clear() {
        slots_.clear();
        free_.clear();
    }

    // Every slot, removed ones included (alive false).
    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }

private:
    std::vector<Voice> slots_;
    std::vector<VoiceId> free_;
};

}  // namespace Orvel
