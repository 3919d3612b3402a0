#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Orvel::Core {

// A multicast callback list, called in the order of adding. Adding gives an id to remove
// the callback with. Callbacks may add or remove callbacks while the list is being called:
// removed ones are skipped, added ones wait for the next call.
template <class... Args>
class CallbackList {
public:
    using Id = int;

    Id Add(std::function<void(Args...)> callback) {
        Id id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (entries_[i].fn) entries_[i].fn(args...);
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int depth_ = 0;
};

}  // namespace Orvel::Core
