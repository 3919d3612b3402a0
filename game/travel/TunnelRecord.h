#pragma once
// One tunnel of a tunnel set as scene data writes it:
// {"isActive": true, "root": "Tunnels/Dark", "track": "Tunnels/Dark/Rail", "startNode": "...",
//  "endNode": "...", "speed": 8, "flipY": false, "darkness": true}. A tunnel without a root stands
// for a random one of the set.
#include "platform/data/FieldCodec.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game {

struct Tunnel {
    // The rail machine's speed during a ride is checked against this at load.
    static constexpr float kMaxSpeed = 1000.0f;

    bool isActive = true;
    Ref<SceneObject> root;
    Ref<EdgeCollider> track;
    Ref<Transform> startNode;
    Ref<Transform> endNode;
    float speed = 10.0f;
    bool flipY = false;
    bool darkness = false;
};

}  // namespace Orvel::Game

namespace Orvel {

template <>
struct FieldCodec<Game::Tunnel> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Game::Tunnel& out, FieldReader& r);
    static Json Write(const Game::Tunnel& v);
    static void Copy(const Game::Tunnel& s, Game::Tunnel& d, FieldCopier& c);
};

}  // namespace Orvel
