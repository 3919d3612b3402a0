#pragma once
// On a filled glass: whenever the glass is shown again (a copy of it, or after being hidden),
// its particles are run ahead so that its whirl shows at once in the mix's colours.
#include "platform/particles/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class ParticleSystem;
}

namespace Orvel::Game {

class SmoothieResim : public Component {
public:
    static constexpr float kSimulateSeconds = 2;

    Ref<ParticleSystem> particleSystem;
    Gradient gradient;
    float duration = 0;

    void Setup(ParticleSystem* system, const Gradient& colors, float seconds);
    void OnEnable() override;
};

}  // namespace Orvel::Game
