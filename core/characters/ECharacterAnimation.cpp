/*
 * Maps animation ids to names and checks plain numbers against the known ids. Both lookups walk
 * one table of pairs, because the ids have gaps and start at -1 and so cannot serve as array
 * indexes.
 */
#include "core/characters/ECharacterAnimation.h"

#include <array>
#include <utility>

namespace Orvel::Core {
namespace {
using A = ECharacterAnimation;
// The size is written out: an extra pair fails to compile, while a missing one leaves a trailing
// entry with value 0 and a null name. Change the count together with the list.
constexpr std::array<std::pair<A, const char*>, 35> kNames = {{
    {A::None, "None"},         {A::Default, "Default"},     {A::Sit, "Sit"},           {A::SitArms, "SitArms"},
    {A::Bath, "Bath"},         {A::Bed, "Bed"},             {A::Swing, "Swing"},       {A::Pickup, "Pickup"},
    {A::Fall, "Fall"},         {A::Land, "Land"},           {A::Guitar, "Guitar"},     {A::Sing, "Sing"},
    {A::Eat, "Eat"},           {A::GuitarHold, "GuitarHold"}, {A::Wave, "Wave"},       {A::Drink, "Drink"},
    {A::JumpStart, "JumpStart"}, {A::JumpFall, "JumpFall"}, {A::JumpLand, "JumpLand"}, {A::Dance_1, "Dance_1"},
    {A::Dance_2, "Dance_2"},   {A::Dance_3, "Dance_3"},     {A::Dance_4, "Dance_4"},   {A::Dance_5, "Dance_5"},
    {A::Dance_6, "Dance_6"},   {A::Dance_7, "Dance_7"},     {A::Dance_8, "Dance_8"},   {A::HeadBob, "HeadBob"},
    {A::HeadBob2, "HeadBob2"}, {A::HeadBob3, "HeadBob3"},   {A::Swag, "Swag"},         {A::SwagWave, "SwagWave"},
    {A::Scare_1, "Scare_1"},   {A::Scare_2, "Scare_2"},     {A::Scare_3, "Scare_3"},
}};
}  // namespace

const char* ToString(ECharacterAnimation animation) {
    for (const auto& [value, name] : kNames)
        if (value == animation) return name;
    return "";
}

// 14 gives Swing, while 15 falls in a gap and gives no value. -1 is a listed id, so it returns
// None as a value, which differs from an empty result.
std::optional<ECharacterAnimation> CharacterAnimationFromId(int id) {
    for (const auto& [value, name] : kNames)
        if (static_cast<int>(value) == id) return value;
    return std::nullopt;
}

}  // namespace Orvel::Core
