// Particle systems: play state, emission, the simulation step and trigger delivery.
// Drawing is in ParticleDraw.cpp, data registration in ParticleData.cpp.
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleTriggerListener.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {
constexpr float kGravity = 9.81f;
// Bounds the live particles per system, the count of one Emit call and the particles due in one
// step, whatever the data asks for.
constexpr int kParticleCap = 100000;
constexpr float kSimulateStep = 1.0f / 30.0f;
// Also bounds the work: 600 seconds at 30 steps a second is about 18000 steps for each system.
constexpr float kMaxSimulateSeconds = 600.0f;  // ten minutes ahead is as good as any longer
}  // namespace

void ParticleSystem::OnCreate() { Reseed(); }

void ParticleSystem::OnEnable() {
    DrawSource::OnEnable();
    if (World* world = GetObject().GetWorld()) world->GetModule<ParticleSimulation>().Add(*this);
    if (playOnAwake) Play(false);
}

// Leaves the simulation and drops the particles, so enabling again starts from an empty system.
void ParticleSystem::OnDisable() {
    DrawSource::OnDisable();
    if (World* world = GetObject().GetWorld())
        if (auto* simulation = world->FindModule<ParticleSimulation>()) simulation->Remove(*this);
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

// Maps any seed into 1 to 2147483646, so zero never reaches the generator: 0 gives 1, and -1,
// which is 4294967295 unsigned, gives 4. The same seed repeats the same sequence.
void ParticleSystem::Reseed() { random_.seed(static_cast<uint32_t>(randomSeed) % 2147483646u + 1u); }

float ParticleSystem::Range(Vec2 range) {
    // Scales the generator's output to 0 to 1 with both ends possible. A draw is used up even when
    // both ends of the range are equal.
    const float u = float(random_() - random_.min()) / float(random_.max() - random_.min());
    return range.x + (range.y - range.x) * u;
}

// Runs f on this system alone, or on the systems found from its object down. The references are
// resolved just before each call, so one destroyed by an earlier call is skipped.
template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Collected first, by checked reference: a call may switch objects on or off.
    std::vector<ParticleSystem*> found;
    GetObject().GetComponentsInChildren<ParticleSystem>(found, true);
    std::vector<Ref<ParticleSystem>> systems(found.begin(), found.end());
    for (const auto& ref : systems)
        if (ParticleSystem* s = ref.Get()) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // Resuming from a pause keeps time, emission state and particles as they were; only the
        // flag changes.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.IsEmitting()) return;
        if (!s.playing_) s.time_ = 0;
        s.playing_ = true;
        s.emitting_ = true;
        s.emitDebt_ = 0;
    });
}

// With the clearing behaviour particles vanish at once. Otherwise they live out their time,
// because Advance moves them whether or not the system is playing.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        s.time_ = 0;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Jumps ahead by running Advance in small steps. Negative or non-finite seconds count as 0, which
// still applies a restart and leaves the system paused.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    seconds = std::min(seconds, kMaxSimulateSeconds);
    ForSystems(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
            // Reseeding makes a restarted run draw the same random numbers each time.
            s.Reseed();
            s.time_ = 0;
            s.emitDebt_ = 0;
        }
        if (restart || !s.playing_) s.playing_ = s.emitting_ = true;
        // Advance returns at once for a paused system, so the flag must be cleared before
        // stepping.
        s.paused_ = false;
        // In steps, so emission and gravity come out as they would have over the frames.
        const float speed = s.simulationSpeed > 0 ? s.simulationSpeed : 1.0f;
        // The last step takes the remainder: 0.05 seconds gives 1.5, so two steps of 1/30 and
        // 1/60. Each is divided by speed because Advance multiplies by it again, and triggers are
        // off so that skipping ahead calls no listeners.
        const int steps = static_cast<int>(std::ceil(seconds / kSimulateStep));
        for (int i = 0; i < steps; ++i)
            s.Advance(std::min(seconds - float(i) * kSimulateStep, kSimulateStep) / speed, false);
        // It holds still there (a frozen whirl, say) until played.
        s.paused_ = true;
    });
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

// Works whether or not the system is playing. Particles beyond maxParticles are dropped by
// EmitOne, not queued.
void ParticleSystem::Emit(const EmitParams& params, int count) {
    count = std::clamp(count, 0, kParticleCap);
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

void ParticleSystem::EmitOne(const EmitParams* params) {
    const int cap = std::clamp(maxParticles, 0, kParticleCap);
    if (static_cast<int>(particles_.size()) >= cap) return;
    // Reserves at most 4096 places up front, so a large maxParticles costs no memory until the
    // particles exist.
    if (particles_.capacity() < size_t(cap)) particles_.reserve(size_t(std::min(cap, 4096)));
    const float radius = std::isfinite(shapeRadius) ? std::fabs(shapeRadius) : 0.0f;
    Vec2 offset, direction;
    if (shape == ParticleShape::Cone) {
        // A cone starts on a line along local x and shoots around local +y: angle 0 gives (0, 1),
        // and positive angles lean towards -x.
        offset = {Range({-radius, radius}), 0};
        const float a = Range({-coneAngle, coneAngle}) * Math::kDegToRad;
        direction = {-std::sin(a), std::cos(a)};
    } else {
        const float a = Range({0, 2.0f * 3.14159265f});
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        const float r = radius * std::sqrt(Range({0, 1}));
        direction = {std::cos(a), std::sin(a)};
        offset = direction * r;
    }
    const Transform& t = GetTransform();
    Particle p;
    // An overridden position replaces only the origin; the shape's offset is still added, turned
    // and scaled by the transform.
    p.position = params && params->overridePosition ? Vec2(params->position) + t.TransformVector(offset)
                                                    : Vec2(t.TransformPoint(Vec3(offset)));
    // Normalised after the transform, so the object's scale does not change the speed drawn from
    // startSpeed.
    p.velocity = t.TransformVector(direction).Normalized() * Range(startSpeed);
    // The minimum keeps the division of age by lifetime valid when drawing.
    p.lifetime = std::max(1e-3f, Range(startLifetime));
    p.size = params && params->overrideSize ? params->startSize : Range(startSize);
    // Picks a random point on the gradient, so particles vary in colour. An override skips this
    // draw and so shifts the random numbers that follow.
    p.color = params && params->overrideColor ? params->startColor : startColor.Evaluate(Range({0, 1}));
    particles_.push_back(p);
}

// One step: emit, then age and move, then report triggers. New particles are therefore already
// aged and moved in the step that creates them.
void ParticleSystem::Advance(float dt, bool deliverTriggers) {
    if (paused_ || !std::isfinite(dt) || dt <= 0) return;
    dt *= std::isfinite(simulationSpeed) && simulationSpeed > 0 ? simulationSpeed : 0.0f;
    if (dt <= 0) return;
    if (IsEmitting()) {
        time_ += dt;
        if (!looping && time_ >= duration) {
            emitting_ = false;
        } else {
            // Wraps the time instead of resetting it, so the overshoot is kept: with duration 5,
            // 5.25 becomes 0.25.
            if (looping && duration > 0) time_ = std::fmod(time_, duration);
            const float rate = emissionRate * emissionRateMultiplier;
            // Carries fractions of a particle between steps. At rate 10 and dt 0.25, 2.5 are due:
            // 2 are emitted and 0.5 stays, so the next step emits 3.
            emitDebt_ += std::isfinite(rate) && rate > 0 ? rate * dt : 0.0f;
            const int n = static_cast<int>(std::min(emitDebt_, float(kParticleCap)));
            emitDebt_ -= float(n);
            for (int i = 0; i < n; ++i) EmitOne(nullptr);
        }
    }
    const float fall = kGravity * (std::isfinite(gravityModifier) ? gravityModifier : 0.0f) * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle, which avoids shifting the rest but does not
            // keep their order. The index stays put so that the moved particle is also advanced in
            // this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }
    // A system that has emitted its duration and whose particles are gone has finished.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    if (deliverTriggers && !triggerColliders.empty()) Triggers();
}

void ParticleSystem::Triggers() {
    entered_.clear();
    // Each collider takes one bit of a 32-bit mask, so the limit must not exceed 32.
    const size_t n = std::min(triggerColliders.size(), size_t(kMaxTriggerColliders));
    for (Particle& p : particles_)
        for (size_t i = 0; i < n; ++i) {
            const Collider* c = triggerColliders[i].Get();
            const bool in = c && c->IsActiveAndEnabled() && c->OverlapPoint(p.position);
            const uint32_t bit = 1u << i;
            // Only the change from outside to inside is reported. For the collider at index 2 the
            // bit is 4: while it is set the particle stays silent, and leaving clears it so that a
            // return counts again.
            if (in && !(p.inside & bit)) entered_.emplace_back(const_cast<Collider*>(c));
            // A missing or disabled collider clears the bit too, so enabling it over a particle
            // counts as a new entry.
            p.inside = in ? (p.inside | bit) : (p.inside & ~bit);
        }
    if (entered_.empty()) return;
    // Delivered after the pass, to the listeners as they are now: a listener may clear the
    // particles, destroy the collider or another listener.
    listeners_.clear();
    for (const auto& c : GetObject().Components())
        if (dynamic_cast<IParticleTriggerListener*>(c.get())) listeners_.emplace_back(c.get());
    for (const Ref<Collider>& hit : entered_)
        for (const Ref<Component>& ref : listeners_) {
            Collider* collider = hit.Get();
            auto* listener = dynamic_cast<IParticleTriggerListener*>(ref.Get());
            if (!collider || !listener) continue;
            // A standard exception is logged and the loop goes on, so one failing listener does
            // not keep the hit from the others.
            try {
                listener->OnParticleTrigger(*this, *collider);
            } catch (const std::exception& e) {
                Log::Error("Exception in ", ref->TypeName(), ".OnParticleTrigger on '", GetObject().Name(), "': ", e.what());
            }
        }
}

// ---- the module ------------------------------------------------------------------------

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
    hook_ = world_.AddHook(FrameStage::Animate, 200, [this](float dt) { Advance(dt); });
}

// The hook's lambda holds this object's address, so it must go before the object does.
ParticleSimulation::~ParticleSimulation() { world_.RemoveHook(hook_); }

void ParticleSimulation::Add(ParticleSystem& s) {
    // An index of 0 or more means already registered, which makes a second Add harmless.
    if (s.moduleIndex_ >= 0) return;
    s.moduleIndex_ = Count();
    systems_.emplace_back(&s);
}

void ParticleSimulation::Remove(ParticleSystem& s) {
    int i = s.moduleIndex_;
    // Ignores systems that are not registered, and checks that the slot really holds this one
    // before changing the list.
    if (i < 0 || i >= Count() || systems_[size_t(i)].Get() != &s) return;
    systems_[size_t(i)] = systems_.back();
    // The last entry moves into the gap and learns its new index. If s was itself last it is given
    // i here, so its own index must be set to -1 afterwards.
    if (ParticleSystem* moved = systems_[size_t(i)].Get()) moved->moduleIndex_ = i;
    systems_.pop_back();
    s.moduleIndex_ = -1;
}

void ParticleSimulation::Advance(float dt) {
    // Listeners called from Advance may add or remove systems, so the loop runs over a copy. A
    // system removed meanwhile has index -1 and is skipped; one newly added waits for the next
    // frame.
    snapshot_.assign(systems_.begin(), systems_.end());
    for (const auto& ref : snapshot_)
        if (ParticleSystem* s = ref.Get(); s && s->moduleIndex_ >= 0) s->Advance(dt);
}

}  // namespace Orvel
