// The tween manager.
//   starting  a record from the free list for each kind of tween
//   options   delay, easing, completion, physics step, loops, set through the returned Tween
//   running   start values, eased values written, loops, completion; freed records are let go
//             of only after the pass, since an accessor of one may be what is running
//   killing   by handle or by target, with or without completion
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <exception>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/CodeFieldReader.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {

// A repeatable direction for shake number `step` of a tween.
Vec2 ShakeDirection(uint32_t seed, int step) {
    // The bits are mixed from the tween's serial and the step alone, so every frame within one
    // step gets the same direction, while different tweens shake differently.
    uint32_t h = seed * 2654435761u ^ uint32_t(step) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    float angle = float(h % 36000u) / 36000.0f * 2.0f * 3.14159265f;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {
    frameHook_ = world_.AddHook(FrameStage::Animate, 100, [this](float dt) { Update(TweenUpdate::Frame, dt); });
    // Before the bodies take the pose of their transforms.
    physicsHook_ = world_.AddHook(FrameStage::PhysicsSimulate, -100,
                                  [this](float dt) { Update(TweenUpdate::PhysicsStep, dt); });
}

// The hooks capture this manager by pointer, so they must be gone before it is.
TweenManager::~TweenManager() {
    world_.RemoveHook(frameHook_);
    world_.RemoveHook(physicsHook_);
}

// ---- starting ------------------------------------------------------------------------

Tween TweenManager::Start(Kind kind, Object& target, float duration, const float* to, int count) {
    // The most recently freed slot is used again before the list grows. A fresh serial goes with
    // it, so handles to the slot's former tween no longer match.
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    const uint32_t serial = nextSerial_++;
    // Resetting the whole record keeps delay, loops and other options of the slot's former tween
    // from leaking into this one.
    r = Record{};
    r.serial = serial;
    r.live = true;
    r.kind = kind;
    r.target.Reset(&target);
    // A negative, infinite or NaN duration becomes 0, and such a tween reaches its end in its
    // first step.
    r.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    for (int i = 0; i < count; ++i) r.to[i] = std::isfinite(to[i]) ? to[i] : 0.0f;
    r.activeIndex = static_cast<int>(active_.size());
    active_.push_back(slot);
    return Tween(this, {slot, serial});
}

Tween TweenManager::Move(Transform& t, Vec3 to, float d) {
    float v[3] = {to.x, to.y, to.z};
    return Start(Kind::Position, t, d, v, 3);
}
Tween TweenManager::MoveLocal(Transform& t, Vec3 to, float d) {
    float v[3] = {to.x, to.y, to.z};
    return Start(Kind::LocalPosition, t, d, v, 3);
}
// The mode may be set after Start because it is not read until Capture, when the tween first runs.
Tween TweenManager::Rotate(Transform& t, float to, float d, RotateMode mode) {
    Tween tween = Start(Kind::Rotation, t, d, &to, 1);
    records_[tween.Handle().slot].rotate = mode;
    return tween;
}
Tween TweenManager::RotateLocal(Transform& t, float to, float d, RotateMode mode) {
    Tween tween = Start(Kind::LocalRotation, t, d, &to, 1);
    records_[tween.Handle().slot].rotate = mode;
    return tween;
}
Tween TweenManager::Scale(Transform& t, Vec3 to, float d) {
    float v[3] = {to.x, to.y, to.z};
    return Start(Kind::Scale, t, d, v, 3);
}
Tween TweenManager::Color(SpriteRenderer& r, Orvel::Color to, float d) {
    float v[4] = {to.r, to.g, to.b, to.a};
    return Start(Kind::SpriteColor, r, d, v, 4);
}
Tween TweenManager::Fade(SpriteRenderer& r, float alpha, float d) { return Start(Kind::SpriteAlpha, r, d, &alpha, 1); }

Tween TweenManager::Shake(Transform& t, float strength, float d, int vibrato) {
    Tween tween = Start(Kind::Shake, t, d, nullptr, 0);
    Record& r = records_[tween.Handle().slot];
    // The sign of the strength would only mirror the random directions, so it is dropped. At least
    // one direction is needed for the whole duration.
    r.strength = std::isfinite(strength) ? std::fabs(strength) : 0.0f;
    r.vibrato = vibrato < 1 ? 1 : vibrato;
    return tween;
}

// The owner is not written to; it ties the tween to a lifetime. Once it is destroyed, Step frees
// the tween without calling the accessors again.
Tween TweenManager::Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    Tween tween = Start(Kind::Float, owner, d, &to, 1);
    Record& r = records_[tween.Handle().slot];
    r.getFloat = std::move(get);
    r.setFloat = std::move(set);
    return tween;
}

Tween TweenManager::Vector(Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
    float v[3] = {to.x, to.y, to.z};
    Tween tween = Start(Kind::Vector, owner, d, v, 3);
    Record& r = records_[tween.Handle().slot];
    r.getVector = std::move(get);
    r.setVector = std::move(set);
    return tween;
}

Tween TweenManager::Field(Component& target, const std::string& name, float to, float d) {
    const ComponentTypeEntry* type = ComponentRegistry::Global().Find(target.Type());
    const FieldInfo* field = type ? type->FindField(name) : nullptr;
    // An unregistered type, an unknown name and a field of another kind are all refused here. The
    // returned tween has an empty handle, so options chained onto it find no record and do
    // nothing.
    if (!field || field->kind != FieldKind::Float) {
        Log::Warning("Tween of ", target.TypeName(), ".", name, " on '", target.GetObject().Name(),
                     "' refused: no such float field");
        return Tween(this, {});
    }
    Tween tween = Start(Kind::Field, target, d, &to, 1);
    // The record keeps a pointer into the registry's entry, so that entry must stay in place while
    // the tween runs.
    records_[tween.Handle().slot].field = field;
    return tween;
}

// ---- options -------------------------------------------------------------------------

Tween& Tween::Delay(float seconds) {
    // Options look the record up by handle each time, so setting one on a tween that has already
    // ended has no effect on whatever uses its slot now.
    if (auto* r = manager_ ? manager_->Find(handle_) : nullptr)
        r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}
Tween& Tween::Ease(EaseType ease) {
    if (auto* r = manager_ ? manager_->Find(handle_) : nullptr) r->ease = ease;
    return *this;
}
Tween& Tween::Ease(std::string_view name) {
    EaseType ease = EaseType::Linear;
    if (!EaseFromName(name, ease)) Log::Warning("Unknown easing '", name, "'; the tween runs linear");
    return Ease(ease);
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Find(handle_) : nullptr) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::InPhysicsStep(bool physics) {
    if (auto* r = manager_ ? manager_->Find(handle_) : nullptr)
        r->update = physics ? TweenUpdate::PhysicsStep : TweenUpdate::Frame;
    return *this;
}
Tween& Tween::Loops(int count, LoopMode mode) {
    if (auto* r = manager_ ? manager_->Find(handle_) : nullptr) {
        // The count excludes the first pass, so 2 means three passes in all. Anything below -1
        // also means endless.
        r->loops = count < -1 ? -1 : count;
        r->loopMode = mode;
    }
    return *this;
}

// ---- running -------------------------------------------------------------------------

TweenManager::Record* TweenManager::Find(TweenHandle h) {
    // A handle counts only while its slot is in range, live and of the same serial. If slot 3
    // passed from serial 7 to serial 12, the handle {3, 7} gives null.
    if (!h || h.slot >= records_.size()) return nullptr;
    Record& r = records_[h.slot];
    return r.live && r.serial == h.serial ? &r : nullptr;
}
const TweenManager::Record* TweenManager::Find(TweenHandle h) const {
    return const_cast<TweenManager*>(this)->Find(h);
}

// A tween whose target is gone reads as ended even before the next step frees its record.
bool TweenManager::IsRunning(TweenHandle h) const {
    const Record* r = Find(h);
    return r && r->target;
}

// Reads the start value from the target. This happens once the delay has run out, not when the
// tween is created, so changes made in the meantime are taken as the start.
void TweenManager::Capture(Record& r, Object& target) {
    switch (r.kind) {
        case Kind::Position: case Kind::LocalPosition: case Kind::Scale: case Kind::Shake: {
            auto& t = static_cast<Transform&>(target);
            Vec3 v = r.kind == Kind::Position ? t.Position() : r.kind == Kind::Scale ? t.LocalScale() : t.LocalPosition();
            r.from[0] = v.x, r.from[1] = v.y, r.from[2] = v.z;
            break;
        }
        case Kind::Rotation: case Kind::LocalRotation: {
            auto& t = static_cast<Transform&>(target);
            r.from[0] = r.kind == Kind::Rotation ? t.Rotation() : t.LocalRotation();
            // The goal as a turn from the start, so the in-between angles go the chosen way.
            float delta = r.to[0] - r.from[0];
            // From 350 to 10 the difference is -340, which wraps to 20, so halfway the angle is
            // 360. The turn goes into to[1], and Apply adds it to the start instead of mixing
            // towards to[0].
            if (r.rotate == RotateMode::Shortest) delta = Math::WrapAngle(delta);
            r.to[1] = delta;
            break;
        }
        case Kind::SpriteColor: case Kind::SpriteAlpha: {
            Orvel::Color c = static_cast<SpriteRenderer&>(target).color;
            r.from[0] = c.r, r.from[1] = c.g, r.from[2] = c.b, r.from[3] = c.a;
            break;
        }
        case Kind::Float: r.from[0] = r.getFloat ? r.getFloat() : 0.0f; break;
        case Kind::Vector: {
            Vec3 v = r.getVector ? r.getVector() : Vec3{};
            r.from[0] = v.x, r.from[1] = v.y, r.from[2] = v.z;
            break;
        }
        case Kind::Field: {
            Json value = r.field->write(static_cast<Component&>(target));
            r.from[0] = value.is_number() ? value.get<float>() : 0.0f;
            break;
        }
    }
}

void TweenManager::Apply(Record& r, Object& target, float p) {
    // The progress p may leave the range 0 to 1 with back and elastic easings: from 2 to 6, p =
    // 1.1 gives 6.4.
    auto mix = [&](int i) { return r.from[i] + (r.to[i] - r.from[i]) * p; };
    switch (r.kind) {
        case Kind::Position: static_cast<Transform&>(target).SetPosition({mix(0), mix(1), mix(2)}); break;
        case Kind::LocalPosition: static_cast<Transform&>(target).SetLocalPosition({mix(0), mix(1), mix(2)}); break;
        case Kind::Scale: static_cast<Transform&>(target).SetLocalScale({mix(0), mix(1), mix(2)}); break;
        case Kind::Rotation: static_cast<Transform&>(target).SetRotation(r.from[0] + r.to[1] * p); break;
        case Kind::LocalRotation: static_cast<Transform&>(target).SetLocalRotation(r.from[0] + r.to[1] * p); break;
        case Kind::Shake: {
            // `p` is linear progress here: the shake fades out with time, whatever the easing.
            Vec3 home{r.from[0], r.from[1], r.from[2]};
            // The end puts back the exact position captured at the start, so a shake leaves no
            // drift.
            if (p >= 1.0f) {
                static_cast<Transform&>(target).SetLocalPosition(home);
                break;
            }
            // With a vibrato of 10 and p = 0.35 this is direction number 3, at 65% of the
            // strength. The z coordinate stays as captured.
            Vec2 d = ShakeDirection(r.serial, static_cast<int>(p * float(r.vibrato)));
            float reach = r.strength * (1.0f - p);
            static_cast<Transform&>(target).SetLocalPosition({home.x + d.x * reach, home.y + d.y * reach, home.z});
            break;
        }
        case Kind::SpriteColor: static_cast<SpriteRenderer&>(target).color = {mix(0), mix(1), mix(2), mix(3)}; break;
        case Kind::SpriteAlpha: {
            auto& renderer = static_cast<SpriteRenderer&>(target);
            // The goal is in to[0] but the start in from[3], where Capture stores alpha. Red,
            // green and blue are left alone, so other code may change them during a fade.
            renderer.color.a = r.from[3] + (r.to[0] - r.from[3]) * p;
            break;
        }
        case Kind::Float: if (r.setFloat) r.setFloat(mix(0)); break;
        case Kind::Vector: if (r.setVector) r.setVector({mix(0), mix(1), mix(2)}); break;
        case Kind::Field: {
            CodeFieldReader reader(world_, "Tween of a field refused: ");
            r.field->read(static_cast<Component&>(target), Json(mix(0)), reader);
            break;
        }
    }
}

void TweenManager::Free(uint32_t slot) {
    Record& r = records_[slot];
    // Freeing twice would put the slot on the free list twice and hand it to two tweens.
    if (!r.live) return;
    r.live = false;
    int i = r.activeIndex;
    if (i >= 0 && i < static_cast<int>(active_.size()) && active_[size_t(i)] == slot) {
        // The last active entry fills the gap, and its record learns the new index, so removal
        // needs no search but changes the order of active_. If the slot is itself the last, this
        // writes it onto itself before the pop.
        active_[size_t(i)] = active_.back();
        records_[active_[size_t(i)]].activeIndex = i;
        active_.pop_back();
    }
    r.activeIndex = -1;
    r.target.Reset();
    // Its accessors may be the code running now: they are let go of once the pass is over.
    if (busy_ > 0) freedWhileBusy_.push_back(slot);
    else Release(slot);
}

// The slot joins the free list here and not in Free, so no new tween can take over a record during
// a pass.
void TweenManager::Release(uint32_t slot) {
    Record& r = records_[slot];
    r.onComplete = nullptr;
    r.getFloat = nullptr;
    r.setFloat = nullptr;
    r.getVector = nullptr;
    r.setVector = nullptr;
    free_.push_back(slot);
}

void TweenManager::EndBusy() {
    // Passes can nest, as when a setter inside Update calls Kill. The outermost one alone does the
    // releasing.
    if (--busy_ > 0) return;
    for (uint32_t slot : freedWhileBusy_) Release(slot);
    freedWhileBusy_.clear();
}

void TweenManager::Finish(uint32_t slot, bool runCallback) {
    // The callback is moved out first, because Free may release the record and clear it.
    std::function<void()> callback = runCallback ? std::move(records_[slot].onComplete) : nullptr;
    Free(slot);
    if (!callback) return;
    // The slot is free before the call: the callback may start new tweens or kill others.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween's completion callback: ", e.what());
    }
}

// Moves one tween on by dt: delay, capture of the start value, write, then loop or finish. Tweens
// of the other update kind are left untouched.
void TweenManager::Step(const TweenHandle& h, TweenUpdate which, float dt) {
    Record* r = Find(h);
    if (!r || r->update != which) return;
    Object* target = r->target.Get();
    if (!target) {
        Free(h.slot);
        return;
    }
    float step = dt;
    if (r->delay > 0) {
        r->delay -= step;
        if (r->delay > 0) return;
        // The part of the step beyond the delay counts towards the motion: a delay of 0.10 and a
        // step of 0.16 leave 0.06. The delay is used up once and does not return between loops.
        step = -r->delay;
        r->delay = 0;
    }
    if (!r->started) {
        Capture(*r, *target);
        r->started = true;
    }
    r->elapsed += step;
    float linear = r->duration > 0 ? std::min(1.0f, r->elapsed / r->duration) : 1.0f;
    // On a backward Yoyo pass the progress runs from 1 to 0, so the easing is played in reverse.
    float directed = r->forward ? linear : 1.0f - linear;
    Apply(*r, *target, r->kind == Kind::Shake ? directed : Ease(r->ease, directed));
    // The setter may have killed this very tween.
    r = Find(h);
    // The record is looked up again because the setter ran foreign code, which may have ended this
    // tween or started others.
    if (!r || linear < 1.0f) return;
    // A tween without duration finishes even when set to loop, since there is no length to divide
    // the elapsed time by.
    if (r->loops != 0 && r->duration > 0) {
        if (r->loops > 0) --r->loops;
        // The time past the end is carried into the next pass, so loops keep their rhythm: 0.53 of
        // a 0.50 pass starts the next one at 0.03.
        r->elapsed = std::fmod(r->elapsed - r->duration, r->duration);
        if (r->loopMode == LoopMode::Yoyo) r->forward = !r->forward;
        return;
    }
    Finish(h.slot, true);
}

void TweenManager::Update(TweenUpdate which, float dt) {
    if (active_.empty()) return;
    // A bad time step counts as 0 rather than spoiling the elapsed times.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    ++busy_;
    // Tweens started by callbacks during this pass wait for the next one.
    snapshot_.clear();
    // The pass runs over a copy with serials, since active_ is reordered whenever a tween ends. A
    // tween killed earlier in the pass is then skipped by Find.
    for (uint32_t slot : active_) snapshot_.push_back({slot, records_[slot].serial});
    for (const TweenHandle& h : snapshot_) {
        try {
            Step(h, which, dt);
        } catch (const std::exception& e) {
            // A throwing accessor ends its tween; the others go on.
            Log::Error("Exception in a tween's accessor: ", e.what());
            // The tween may have ended before the exception, so it is looked up first. Its
            // completion callback does not run.
            if (Find(h)) Free(h.slot);
        }
    }
    EndBusy();
}

// ---- killing -------------------------------------------------------------------------

bool TweenManager::Kill(TweenHandle h, bool complete) {
    // Returns false for a tween that has already ended. If the target is gone, the tween is still
    // removed, but nothing is written and no callback runs, even with complete set.
    Record* r = Find(h);
    if (!r) return false;
    Object* target = r->target.Get();
    // Marks a pass even outside Update, so the accessors called below outlive a kill made from
    // within them.
    ++busy_;
    if (complete && target) {
        // A tween still in its delay has no start value yet, and Apply needs one.
        if (!r->started) Capture(*r, *target);
        r->started = true;
        // A Yoyo tween on its way back ends at its start value, so completing it writes that one
        // and not the goal.
        bool endsBackwards = r->loopMode == LoopMode::Yoyo && !r->forward;
        Apply(*r, *target, r->kind == Kind::Shake ? 1.0f : Ease(r->ease, endsBackwards ? 0.0f : 1.0f));
    }
    // The setter may have ended it already.
    if (Find(h)) Finish(h.slot, complete && target);
    EndBusy();
    return true;
}

// For a scene object, tweens of its transform and of its components count as its own. For any
// other owner the target must be that very object.
bool TweenManager::BelongsTo(const Object* target, const Object& owner) {
    if (target == &owner) return true;
    const auto* object = dynamic_cast<const SceneObject*>(&owner);
    if (!object) return false;
    if (target == &object->GetTransform()) return true;
    for (const auto& c : object->Components())
        if (c.get() == target) return true;
    return false;
}

int TweenManager::KillTarget(const Object& owner, bool complete) {
    // Its own list, not the update's snapshot: this may run from a callback inside an update.
    std::vector<TweenHandle> doomed;
    // The handles are collected first because Kill changes active_ while it would be walked.
    for (uint32_t slot : active_)
        if (BelongsTo(records_[slot].target.Get(), owner)) doomed.push_back({slot, records_[slot].serial});
    int count = 0;
    // A completion callback may end another tween on the list; Kill then returns false for it, and
    // it is not counted.
    for (const TweenHandle& h : doomed) count += Kill(h, complete) ? 1 : 0;
    return count;
}

}  // namespace Orvel
