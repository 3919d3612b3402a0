// What scene data may set on a particle system, and the operations animation events may call.
#include "platform/data/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteField.h"

namespace Orvel {

// The strings are what scene data writes for a shape, so changing one breaks data that uses it. A
// new shape needs an entry here and a branch in EmitOne, which treats whatever is not Cone as a
// circle.
inline constexpr EnumName<ParticleShape> kParticleShapeNames[] = {{"Circle", ParticleShape::Circle},
                                                                  {"Cone", ParticleShape::Cone}};
// The parameter serves only to select the overload by enum type; its value is ignored.
constexpr std::span<const EnumName<ParticleShape>> EnumNames(ParticleShape) { return kParticleShapeNames; }

// Each string is the name used in data and each pointer the member it sets, so a member can be
// renamed freely while its string must stay. No ranges are given here; odd values are handled
// where they are used, for example maxParticles is clamped in EmitOne and a non-finite
// gravityModifier counts as 0 in Advance.
ORVEL_REGISTER_COMPONENT(ParticleSystem) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("emissionRateMultiplier", &ParticleSystem::emissionRateMultiplier)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("triggerColliders", &ParticleSystem::triggerColliders)
        .Operation("Play", &ParticleSystem::PlayOperation)
        .Operation("Stop", &ParticleSystem::StopOperation)
        .Operation("Emit", &ParticleSystem::EmitOperation);
}

}  // namespace Orvel
