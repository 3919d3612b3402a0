#pragma once
// A carriage behind the side-view engine as scene data writes it: {"obj": "Train/Carriage1",
// "offset": 2.1}, the offset being its distance behind the part before it, along the rail.
#include "platform/data/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game {

struct RailMachineVisual {
    static constexpr float kMaxOffset = 100.0f;
    Ref<Transform> obj;
    float offset = 0;
};

}  // namespace Orvel::Game

namespace Orvel {

template <>
struct FieldCodec<Game::RailMachineVisual> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Game::RailMachineVisual& out, FieldReader& r);
    static Json Write(const Game::RailMachineVisual& v);
    static void Copy(const Game::RailMachineVisual& s, Game::RailMachineVisual& d, FieldCopier& c);
};

}  // namespace Orvel
