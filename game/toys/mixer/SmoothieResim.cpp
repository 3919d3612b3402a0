/*
 * Keeps a particle system with its colours, and at each OnEnable applies them and runs the system
 * ahead. Setup only stores the values, so they reach the particles at the next OnEnable.
 */
#include "game/toys/mixer/SmoothieResim.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"

namespace Orvel::Game {

void SmoothieResim::Setup(ParticleSystem* system, const Gradient& colors, float seconds) {
    particleSystem.Reset(system);
    gradient = colors;
    duration = seconds;
}

// Whatever Setup stored, a glass shown again runs two seconds ahead.
void SmoothieResim::OnEnable() {
    duration = kSimulateSeconds;
    ParticleSystem* system = particleSystem.Get();
    if (!system) return;
    // Colours and speed go in before Simulate, so that the particles it produces already have
    // them.
    system->startColor = gradient;
    system->duration = kSimulateSeconds;
    system->simulationSpeed = 1;
    system->Simulate(kSimulateSeconds);
}

ORVEL_REGISTER_COMPONENT(SmoothieResim) {
    type.Field("particleSystem", &SmoothieResim::particleSystem)
        .Field("gradient", &SmoothieResim::gradient)
        .Field("duration", &SmoothieResim::duration)
        .Range(NumberRange::From(0, 600));
}

}  // namespace Orvel::Game
