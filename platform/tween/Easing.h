#pragma once
// Named easing curves: linear first, then the classic set of in, out and in-out shapes.
#include <span>
#include <string_view>

#include "platform/data/FieldCodec.h"

namespace Orvel {

enum class EaseType {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress for t in [0, 1] (t outside is clamped). Back and elastic overshoot.
float Ease(EaseType type, float t);

inline constexpr EnumName<EaseType> kEaseTypeNames[] = {
    {"Linear", EaseType::Linear},
    {"InQuad", EaseType::InQuad}, {"OutQuad", EaseType::OutQuad}, {"InOutQuad", EaseType::InOutQuad},
    {"InCubic", EaseType::InCubic}, {"OutCubic", EaseType::OutCubic}, {"InOutCubic", EaseType::InOutCubic},
    {"InQuart", EaseType::InQuart}, {"OutQuart", EaseType::OutQuart}, {"InOutQuart", EaseType::InOutQuart},
    {"InQuint", EaseType::InQuint}, {"OutQuint", EaseType::OutQuint}, {"InOutQuint", EaseType::InOutQuint},
    {"InSine", EaseType::InSine}, {"OutSine", EaseType::OutSine}, {"InOutSine", EaseType::InOutSine},
    {"InExpo", EaseType::InExpo}, {"OutExpo", EaseType::OutExpo}, {"InOutExpo", EaseType::InOutExpo},
    {"InCirc", EaseType::InCirc}, {"OutCirc", EaseType::OutCirc}, {"InOutCirc", EaseType::InOutCirc},
    {"InBack", EaseType::InBack}, {"OutBack", EaseType::OutBack}, {"InOutBack", EaseType::InOutBack},
    {"InElastic", EaseType::InElastic}, {"OutElastic", EaseType::OutElastic}, {"InOutElastic", EaseType::InOutElastic},
    {"InBounce", EaseType::InBounce}, {"OutBounce", EaseType::OutBounce}, {"InOutBounce", EaseType::InOutBounce},
};
constexpr std::span<const EnumName<EaseType>> EnumNames(EaseType) { return kEaseTypeNames; }

// By name as data spells it ("OutBounce"); false for an unknown name.
inline bool EaseFromName(std::string_view name, EaseType& out) { return EnumFromName(name, out); }

}  // namespace Orvel
