#pragma once
#include <string>
#include <variant>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {

// The optional argument of an action or an operation called by name.
using ActionArgument = std::variant<std::monostate, bool, int, float, std::string>;

// A call wired in data: an operation that the target component's type lists, with an optional argument.
struct Action {
    Ref<Component> target;
    std::string operation;
    ActionArgument argument;

    // Calls the operation; false (and a warning) when the target is gone or the call is refused.
    bool Invoke() const;
    // As Invoke, but an action without an argument of its own whose operation takes one is given
    // `passed` (the value a callback list was invoked with, say).
    bool Invoke(const ActionArgument& passed) const;
    bool IsSet() const { return !operation.empty(); }
};

}  // namespace Orvel
