#pragma once
// A loose piece inside the jug: the template the mixer copies when an item is dropped in, and
// the colours it gives the mix. Also the marker of the items the mixer takes.
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace Orvel

namespace Orvel::Game {

class MixerIngredient : public Component {
public:
    // Found on the piece's object when not set.
    Ref<SpriteRenderer> renderer;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Color color;
    std::vector<Color> multiColored;  // a piece of several colours gives all of them

    void OnCreate() override;

    // The world y of its object plus the height of its sprite's bounds.
    float GetTopPosition() const;
    Color GetColor() const { return color; }
    const std::vector<Color>& GetColors() const { return multiColored; }
    bool IsMultiColored() const { return !multiColored.empty(); }
};

// Only objects carrying this are taken by the mixer.
class MixerItem : public Component {};

}  // namespace Orvel::Game
