#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/Action.h"

namespace Orvel::Core {

// A multicast callback list: callbacks run in the order they were added. A callback added while
// the list runs waits for the next run; one removed while it runs is skipped. Running allocates
// nothing.
//
// Scene data binds actions to a list (CallbackListField.h); they run after the callbacks, and
// one whose operation takes an argument but that names none gets the list's single argument.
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
        for (const Action& action : actions) InvokeAction(action, args...);
    }

    // Actions wired in data. Count() and Empty() speak of the callbacks only.
    std::vector<Action> actions;

private:
    static void InvokeAction(const Action& action) { action.Invoke(); }
    template <class A>
    static void InvokeAction(const Action& action, const A& value) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>)
            action.Invoke(ActionArgument{value});
        else
            action.Invoke();
    }
    template <class A, class B, class... Rest>
    static void InvokeAction(const Action& action, const A&, const B&, const Rest&...) {
        action.Invoke();
    }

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
