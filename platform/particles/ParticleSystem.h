#pragma once
// Particles emitted from an object's position over a circle or a cone, moving under their start
// speed and gravity in world space, coloured and sized over their lifetime, drawn as sprites
// (or plain squares) on a sorting layer, and optionally watched by trigger colliders.
// Systems advance at the Animate stage, after the animators and tweens.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/particles/Gradient.h"
#include "platform/render/DrawSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class Collider;

enum class ParticleShape {
    Circle,  // from within a disc of `shapeRadius`, outwards
    Cone,    // from a line of `shapeRadius` either side, along the object's up within `coneAngle`
};

enum class ParticleStopBehavior {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // they vanish at once
};

class ParticleSystem : public DrawSource {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
        uint32_t inside = 0;  // which trigger colliders it is in, one bit each
    };
    // What an Emit call sets instead of the system's start values.
    struct EmitParams {
        bool overridePosition = false;
        Vec3 position;  // world
        bool overrideSize = false;
        float startSize = 1;
        bool overrideColor = false;
        Color startColor;
    };
    static constexpr int kMaxTriggerColliders = 32;

    // Main.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{5, 5};  // random between the two
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Gradient startColor;       // each particle samples it at a random point (stepped keys included)
    float gravityModifier = 0; // times 9.81 units per second squared downwards
    float simulationSpeed = 1;
    int maxParticles = 1000;
    int randomSeed = 1;
    // Emission and shape.
    float emissionRate = 10;   // particles per second while playing
    float emissionRateMultiplier = 1;
    ParticleShape shape = ParticleShape::Circle;
    float shapeRadius = 1;
    float coneAngle = 25;
    // Over the lifetime.
    Gradient colorOverLifetime;  // multiplies the start colour
    Curve sizeOverLifetime;      // multiplies the start size
    // Drawing.
    SpritePtr sprite;
    // Trigger delivery.
    std::vector<Ref<Collider>> triggerColliders;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The calls below act on the system's children too unless told not to.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs `seconds` ahead at once (as if that much time had passed while playing), with
    // `restart` from a fresh start, then pauses there until Play. Trigger colliders are not told
    // about the skipped time.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Emits now, whether playing or not.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Data and animation events reach these by name.
    void PlayOperation() { Play(true); }
    void StopOperation() { Stop(true); }
    void EmitOperation(int count) { Emit(count); }

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return playing_ && emitting_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsAlive() const { return !particles_.empty() || IsEmitting(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    float Time() const { return time_; }

    // One step of the simulation (the particle module calls this every frame).
    void Advance(float dt, bool deliverTriggers = true);
    void CollectDraws(DrawList& list) override;

private:
    friend class ParticleSimulation;
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    void EmitOne(const EmitParams* params);
    void Triggers();
    float Range(Vec2 range);
    void Reseed();

    std::vector<Particle> particles_;
    std::minstd_rand random_{1};
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    int moduleIndex_ = -1;
    std::vector<Ref<Collider>> entered_;
    std::vector<Ref<Component>> listeners_;
};

}  // namespace Orvel
