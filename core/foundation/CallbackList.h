#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvel::Core {

// A multicast callback list: callbacks run in the order they were added. A callback added while
// the list runs waits for the next run; one removed while it runs is skipped. Running allocates
// nothing.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Handle = int;

    Handle Add(Callback callback) {
        const Handle handle = nextHandle_++;
        // Each entry has its own address, so a callback that adds another while it runs is not moved.
        entries_.push_back(std::make_unique<Entry>(Entry{handle, std::move(callback), false}));
        return handle;
    }
    void Remove(Handle handle) {
        for (auto& e : entries_)
            if (e->handle == handle) e->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }
    int Count() const {
        int n = 0;
        for (const auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++running_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry* e = entries_[i].get();
            if (!e->removed && e->callback) e->callback(args...);
        }
        --running_;
        Compact();
    }

private:
    struct Entry {
        Handle handle;
        Callback callback;
        bool removed;
    };
    void Compact() {
        if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Handle nextHandle_ = 1;
    int running_ = 0;
};

}  // namespace Orvel::Core
