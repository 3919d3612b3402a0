#pragma once
// What a target hands back to the object it took: the hand that took it, where a place holds it,
// the node it was put on, or nothing.
#include <optional>
#include <variant>

#include "core/items/DropKinds.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

class DropData {
public:
    DropData() = default;
    DropData(EHand hand) : value_(hand) {}
    DropData(EHoldSide side) : value_(side) {}
    DropData(Transform& node) : value_(Ref<Transform>(&node)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    // A hand, or a place's side read by its number (None is no hand, 0); empty for anything else.
    std::optional<EHand> AsHand() const {
        if (const EHand* h = std::get_if<EHand>(&value_)) return *h;
        if (const EHoldSide* s = std::get_if<EHoldSide>(&value_)) return static_cast<EHand>(static_cast<int32_t>(*s));
        return std::nullopt;
    }
    std::optional<EHoldSide> AsHoldSide() const {
        if (const EHoldSide* s = std::get_if<EHoldSide>(&value_)) return *s;
        return std::nullopt;
    }
    // The node handed back, while it exists.
    Transform* AsTransform() const {
        const Ref<Transform>* t = std::get_if<Ref<Transform>>(&value_);
        return t ? t->Get() : nullptr;
    }

private:
    std::variant<std::monostate, EHand, EHoldSide, Ref<Transform>> value_;
};

}  // namespace Orvel::Core
