#pragma once
// Body types in data, by name: "Dynamic", "Kinematic", "Static".
#include "platform/data/FieldCodec.h"
#include "platform/physics/Rigidbody.h"

namespace Orvel {

inline constexpr EnumName<BodyType> kBodyTypeNames[] = {
    {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
constexpr std::span<const EnumName<BodyType>> EnumNames(BodyType) { return kBodyTypeNames; }

}  // namespace Orvel
