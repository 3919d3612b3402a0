/*
 * Reads, writes and copies a place's tunnel set as scene data, leaving the two members to the
 * codecs of their own types. Read reports a wrong shape or an unknown member through the reader
 * and returns false before it touches the output.
 */
#include "game/travel/TravelDestinationTunnels.h"

#include <string>

#include "game/travel/TravelInTunnel.h"

namespace Orvel {

bool FieldCodec<Game::DestinationTunnels>::Read(const Json& j, Game::DestinationTunnels& out, FieldReader& r) {
    if (!j.is_object()) {
        r.Error(std::string("expected {\"destination\": ..., \"tunnels\": ...}, got ") + JsonTypeName(j));
        return false;
    }
    // A misspelt member would leave the set without its place or its tunnels, unnoticed.
    for (const auto& [key, value] : j.items())
        if (key != "destination" && key != "tunnels") {
            r.Error("unknown member '" + key + "' of a place's tunnel set {\"destination\": ..., \"tunnels\": ...}");
            return false;
        }
    // Both members are optional: one that is absent leaves the output's present value and is no
    // error. Destination is read first, so it may already be set when reading the tunnels fails.
    if (auto d = j.find("destination"); d != j.end())
        if (!FieldCodec<Game::EDestination>::Read(*d, out.destination, r)) return false;
    if (auto t = j.find("tunnels"); t != j.end()) return FieldCodec<Ref<Game::TravelInTunnel>>::Read(*t, out.tunnels, r);
    return true;
}

Json FieldCodec<Game::DestinationTunnels>::Write(const Game::DestinationTunnels& v) {
    return Json{{"destination", FieldCodec<Game::EDestination>::Write(v.destination)},
                {"tunnels", FieldCodec<Ref<Game::TravelInTunnel>>::Write(v.tunnels)}};
}

void FieldCodec<Game::DestinationTunnels>::Copy(const Game::DestinationTunnels& s, Game::DestinationTunnels& d,
                                                FieldCopier& c) {
    d.destination = s.destination;
    // The reference goes through its codec so that the copier takes part, while the destination is
    // a plain value.
    FieldCodec<Ref<Game::TravelInTunnel>>::Copy(s.tunnels, d.tunnels, c);
}

}  // namespace Orvel
