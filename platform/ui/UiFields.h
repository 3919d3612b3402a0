/*
 * Pairs UI enumerators with the names that stand for them in scene data, in one constexpr table
 * per enumeration. The EnumNames overloads share a name and differ by parameter type, so a caller
 * reaches the right table through the enumeration's type alone. A new enumerator needs its own row
 * here to have a name.
 */
#pragma once
// The UI's enumerations in scene data.
#include <span>

#include "platform/data/FieldCodec.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace Orvel {

inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
// The argument only selects the overload; its value is ignored, and the span covers the whole
// static table.
constexpr std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) { return kTextAnchorNames; }

inline constexpr EnumName<UiImageType> kUiImageTypeNames[] = {{"Simple", UiImageType::Simple},
                                                              {"Sliced", UiImageType::Sliced}};
constexpr std::span<const EnumName<UiImageType>> EnumNames(UiImageType) { return kUiImageTypeNames; }

inline constexpr EnumName<FitMode> kFitModeNames[] = {{"Unconstrained", FitMode::Unconstrained},
                                                      {"PreferredSize", FitMode::PreferredSize}};
constexpr std::span<const EnumName<FitMode>> EnumNames(FitMode) { return kFitModeNames; }

}  // namespace Orvel
