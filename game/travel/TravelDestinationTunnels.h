#pragma once
// Which tunnel set the train rides on its way to or from a place, as scene data writes it:
// {"destination": "Market", "tunnels": "Tunnels/MarketSet"}.
#include "game/travel/EDestination.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class TravelInTunnel;

struct DestinationTunnels {
    EDestination destination = EDestination::None;
    Ref<TravelInTunnel> tunnels;
};

}  // namespace Orvel::Game

namespace Orvel {

template <>
struct FieldCodec<Game::DestinationTunnels> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Game::DestinationTunnels& out, FieldReader& r);
    static Json Write(const Game::DestinationTunnels& v);
    static void Copy(const Game::DestinationTunnels& s, Game::DestinationTunnels& d, FieldCopier& c);
};

}  // namespace Orvel
