#pragma once
namespace Orvel {

class Collider;
class ParticleSystem;

// Implemented by a component on a particle system's object: told once for each particle that
// enters one of the system's trigger colliders (a particle that stays inside is not told again).
class IParticleTriggerListener {
public:
    virtual ~IParticleTriggerListener() = default;
    virtual void OnParticleTrigger(ParticleSystem& system, Collider& collider) = 0;
};

}  // namespace Orvel
