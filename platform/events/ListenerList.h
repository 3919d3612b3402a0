#pragma once
// Listeners of an engine notice (a language change, a tapped link, a screen change), called in the
// order they were added. A call may add or remove listeners: each listener present when the call
// began is called once, unless it was removed meanwhile; ones added meanwhile wait for the next.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Orvel {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners_.emplace_back(next_, std::move(listener));
        return next_++;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& l : listeners_) ids.push_back(l.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            Listener copy = it->second;  // the listener may remove itself
            copy(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace Orvel
