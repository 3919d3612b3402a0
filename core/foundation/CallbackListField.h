#pragma once
// Callback lists in data: a list of actions, [{"target": "Lamp", "operation": "Toggle"}, ...]. On a
// list of one bool, int, float or string an action without an "argument" gets the list's value.
#include <tuple>
#include <type_traits>

#include "core/foundation/CallbackList.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <class... Args>
struct FieldCodec<Core::CallbackList<Args...>> {
    using Actions = std::vector<Action>;
    static constexpr FieldKind kKind = FieldKind::List;
    // A list with one value an operation can take hands it to actions that name no argument.
    static constexpr bool kPassesArgument = [] {
        if constexpr (sizeof...(Args) == 1) {
            using A = std::tuple_element_t<0, std::tuple<Args...>>;
            return std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                   std::is_same_v<A, std::string>;
        } else {
            return false;
        }
    }();
    static bool Read(const Json& j, Core::CallbackList<Args...>& out, FieldReader& r) {
        if (!j.is_array()) {
            r.Error(std::string("expected a list of actions, got ") + JsonTypeName(j));
            return false;
        }
        std::vector<Action>& actions = out.actions;
        actions.clear();
        // Deferred references point into the elements: no reallocation once reading starts.
        actions.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            r.PushIndex(i);
            actions.emplace_back();
            if (!FieldCodec<Action>::Read(j[i], actions.back(), r, kPassesArgument)) actions.pop_back();
            r.PopIndex();
        }
        return true;
    }
    static Json Write(const Core::CallbackList<Args...>& v) { return FieldCodec<Actions>::Write(v.actions); }
    static void Copy(const Core::CallbackList<Args...>& s, Core::CallbackList<Args...>& d, FieldCopier& c) {
        FieldCodec<Actions>::Copy(s.actions, d.actions, c);
    }
};

}  // namespace Orvel
