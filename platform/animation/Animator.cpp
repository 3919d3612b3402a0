// The animator's state machine: requests, time, exit-time transitions and cross-fades, and the
// queries. Binding curves to the scene and writing values is in AnimatorBinding.cpp.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {
// Runs a controller's layers as state machines and keeps the list of animators evaluated each
// frame. Play and CrossFade only leave a request in the layer's `pending`; Evaluate takes it,
// starts or advances the state and gathers due events in `fired_`, and only then samples, writes
// and calls the events. The request methods, SetFloat and Evaluate call EnsureBound first, because
// `layers_` and `parameters_` are sized from the controller. AnimationSystem calls Evaluate from
// one frame hook.
const std::string kNoName;
constexpr int kMaxEventPasses = 8;  // passes of a looping clip whose events one evaluation calls
}

// The const queries read `bound_` and cannot bind, so binding here lets them answer before the
// first evaluation.
void Animator::OnCreate() { EnsureBound(); }

void Animator::OnEnable() {
    // Resetting here rather than in OnDisable leaves the old state readable while the object is
    // inactive.
    if (resetOnEnable_) ResetState();
    resetOnEnable_ = false;
    if (World* world = GetObject().GetWorld()) world->GetModule<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    // Only the object going inactive resets; the component switched off keeps its place.
    if (!GetObject().ActiveInHierarchy()) resetOnEnable_ = true;
    if (World* world = GetObject().GetWorld())
        if (auto* system = world->FindModule<AnimationSystem>()) system->Remove(*this);
}

bool Animator::EnsureBound() {
    if (!controller) {
        bound_ = nullptr;
        layers_.clear();
        return false;
    }
    // Comparing pointers picks up a newly assigned controller at the next call; Rebind forces this
    // branch by clearing `bound_`.
    if (bound_ != controller.Get()) {
        Bind();
        ResetState();
    }
    return true;
}

void Animator::ResetState() {
    const AnimatorController* c = controller.Get();
    // Fresh runs also drop fades and pending requests. Without a controller the list is empty, so
    // the loop below does not touch the null `c`. A layer without states keeps state -1, which
    // Evaluate and Sample skip.
    layers_.assign(c ? c->layers.size() : 0, LayerRun{});
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!c->layers[i].states.empty()) StartState(layers_[i], c->layers[i].defaultState, 0);
    parameters_.clear();
    if (c)
        for (const auto& p : c->parameters) parameters_.push_back(p.defaultValue);
}

// Ends any fade but leaves `pending` alone. A caller that wants a fade must save the old state and
// time before this call, and set `previous`, `previousTime` and `fadeDuration` after it.
void Animator::StartState(LayerRun& run, int state, float normalizedTime) {
    run.state = state;
    run.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    run.previous = -1;
    run.fade = run.fadeDuration = 0;
    run.fresh = true;
}

// ---- requests ------------------------------------------------------------------------

void Animator::Enqueue(int layer, int32_t hash, Request::Kind kind, float normalizedTime, float duration) {
    // Binding must come before the request is stored: a later bind would reset the layers and wipe
    // it.
    if (!EnsureBound()) {
        WarnOnce("#controller", "Animator on '" + GetObject().Name() + "' has no controller; nothing plays");
        return;
    }
    if (layer < 0 || layer >= LayerCount()) {
        WarnOnce("#layer" + std::to_string(layer), "Animator on '" + GetObject().Name() + "' has no layer " +
                                                         std::to_string(layer));
        return;
    }
    int state = controller->layers[size_t(layer)].FindState(hash);
    if (state < 0) {
        WarnOnce("#state" + std::to_string(hash), "Animator on '" + GetObject().Name() + "': no state with hash " +
                                                      std::to_string(hash) + " in layer " + std::to_string(layer));
        return;
    }
    // One request is held per layer, so the last one before an evaluation wins. The state index
    // stays right because a change of controller rebuilds the layers.
    Request& r = layers_[size_t(layer)].pending;
    r.kind = kind;
    r.state = state;
    r.normalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    r.duration = std::isfinite(duration) ? duration : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float t) {
    // Checked here only so that the warning can give the name; the hash overload knows just a
    // number. A bad layer or absent controller falls through to Enqueue, which warns about it.
    if (EnsureBound() && layer >= 0 && layer < LayerCount() &&
        controller->layers[size_t(layer)].FindState(AnimatorHash(state)) < 0) {
        WarnOnce(std::string(state), "Animator on '" + GetObject().Name() + "': no state '" + std::string(state) +
                                         "' in layer " + std::to_string(layer));
        return;
    }
    Play(AnimatorHash(state), layer, t);
}
void Animator::Play(int32_t hash, int layer, float t) { Enqueue(layer, hash, Request::Play, t, 0); }

void Animator::CrossFade(std::string_view state, float seconds, int layer, float t) {
    if (EnsureBound() && layer >= 0 && layer < LayerCount() &&
        controller->layers[size_t(layer)].FindState(AnimatorHash(state)) < 0) {
        WarnOnce(std::string(state), "Animator on '" + GetObject().Name() + "': no state '" + std::string(state) +
                                         "' in layer " + std::to_string(layer));
        return;
    }
    CrossFade(AnimatorHash(state), seconds, layer, t);
}
void Animator::CrossFade(int32_t hash, float seconds, int layer, float t) {
    // A NaN fails this test too and becomes a jump.
    Enqueue(layer, hash, seconds > 0 ? Request::CrossFade : Request::Play, t, seconds);
}

bool Animator::SetFloat(std::string_view name, float value) {
    int i = EnsureBound() ? controller->FindParameter(AnimatorHash(name)) : -1;
    if (i < 0) {
        WarnOnce("#param" + std::string(name),
                 "Animator on '" + GetObject().Name() + "': no parameter '" + std::string(name) + "'");
        return false;
    }
    // A NaN would match no threshold in Motions and leave every blend weight at 0.
    parameters_[size_t(i)] = std::isfinite(value) ? value : 0.0f;
    return true;
}

float Animator::GetFloat(std::string_view name) const {
    int i = bound_ ? bound_->FindParameter(AnimatorHash(name)) : -1;
    return i < 0 ? 0.0f : parameters_[size_t(i)];
}

// ---- queries -------------------------------------------------------------------------

bool Animator::HasState(int layer, int32_t hash) const {
    return bound_ && layer >= 0 && layer < LayerCount() && bound_->layers[size_t(layer)].FindState(hash) >= 0;
}

int32_t Animator::CurrentStateHash(int layer) const {
    if (!bound_ || layer < 0 || layer >= LayerCount() || layers_[size_t(layer)].state < 0) return 0;
    return bound_->layers[size_t(layer)].states[size_t(layers_[size_t(layer)].state)].hash;
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (!bound_ || layer < 0 || layer >= LayerCount() || layers_[size_t(layer)].state < 0) return kNoName;
    return bound_->layers[size_t(layer)].states[size_t(layers_[size_t(layer)].state)].name;
}

float Animator::NormalizedTime(int layer) const {
    return bound_ && layer >= 0 && layer < LayerCount() ? layers_[size_t(layer)].time : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return bound_ && layer >= 0 && layer < LayerCount() && layers_[size_t(layer)].previous >= 0;
}

int Animator::GetCurrentClips(int layer, std::span<ClipInfo> out) const {
    if (!bound_ || layer < 0 || layer >= LayerCount() || layers_[size_t(layer)].state < 0) return 0;
    ClipInfo all[64];
    int n = Motions(layer, layers_[size_t(layer)].state, all, 64);
    int written = 0;
    // Clips at weight 0 take no room in `out`: three motions with the parameter strictly between
    // the first two give two entries. A short `out` cuts the list.
    for (int i = 0; i < n && written < int(out.size()); ++i)
        if (all[i].weight > 0) out[size_t(written++)] = all[i];
    return written;
}

// ---- time ----------------------------------------------------------------------------

int Animator::Motions(int layer, int state, ClipInfo* out, int max) const {
    // Needs a bound controller and valid indices; callers check them. A state's own clip takes
    // precedence over its motions.
    const AnimatorState& s = bound_->layers[size_t(layer)].states[size_t(state)];
    if (s.clip >= 0) {
        out[0] = {bound_->clips[size_t(s.clip)].get(), 1.0f};
        return 1;
    }
    const int n = std::min<int>(static_cast<int>(s.motions.size()), max);
    if (n == 0) return 0;
    const float p = s.blendParameter >= 0 ? parameters_[size_t(s.blendParameter)] : 0.0f;
    for (int i = 0; i < n; ++i) out[i] = {bound_->clips[size_t(s.motions[size_t(i)].clip)].get(), 0.0f};
    // Outside the range of thresholds the nearest end clip plays alone.
    if (p <= s.motions[0].threshold) {
        out[0].weight = 1;
    } else if (p >= s.motions[size_t(n - 1)].threshold) {
        out[n - 1].weight = 1;
    } else {
        for (int i = 0; i + 1 < n; ++i) {
            float a = s.motions[size_t(i)].threshold, b = s.motions[size_t(i + 1)].threshold;
            if (p >= a && p <= b) {
                // With thresholds 0, 2 and 6 and a parameter of 3, the pair 2 and 6 matches: u =
                // (3 - 2) / (6 - 2) = 0.25, so the weights are 0, 0.75 and 0.25.
                float u = b > a ? (p - a) / (b - a) : 1.0f;
                out[i].weight = 1.0f - u;
                out[i + 1].weight = u;
                break;
            }
        }
    }
    return n;
}

float Animator::StateLength(int layer, int state) const {
    ClipInfo motions[64];
    int n = Motions(layer, state, motions, 64);
    float length = 0;
    // The length is the weighted mean: 0.75 of a 1 s clip and 0.25 of a 2 s clip give 1.25 s.
    // Blended clips share one normalised time, so they stay in step whatever their own lengths.
    for (int i = 0; i < n; ++i) length += motions[i].weight * motions[i].clip->length;
    // A state without clips (or with a pose of length 0) counts its time in seconds.
    return length > 1e-4f ? length : 1.0f;
}

float Animator::ClipTime(const AnimationClip& clip, float t) const {
    // For a 2 s clip, 2.25 gives 0.5 s when looping; otherwise it is held at the end, 2 s.
    if (clip.loop) t -= std::floor(t);
    else t = std::clamp(t, 0.0f, 1.0f);
    return t * clip.length;
}

void Animator::CollectEvents(int layer, int state, float from, float to, bool includeFrom) {
    ClipInfo motions[64];
    int n = Motions(layer, state, motions, 64);
    // A blend calls the events of its heaviest clip only, so an event is not called twice.
    int heaviest = -1;
    for (int i = 0; i < n; ++i)
        if (heaviest < 0 || motions[i].weight > motions[heaviest].weight) heaviest = i;
    if (heaviest < 0) return;
    const AnimationClip& clip = *motions[heaviest].clip;
    // Time that ran backwards calls no events.
    if (clip.events.empty() || to < from) return;
    // Event times are in seconds and the run's time is normalised: an event at 0.5 s in a 2 s clip
    // lies at 0.25.
    const float len = clip.length > 1e-4f ? clip.length : 1.0f;
    for (size_t e = 0; e < clip.events.size(); ++e) {
        const float at = clip.events[e].time / len;
        if (!clip.loop) {
            // The start of the range is left out, so an event exactly on the border of two
            // evaluations is called once. Only the start of a state includes it, as no earlier
            // evaluation has covered that moment.
            if ((includeFrom ? at >= from : at > from) && at <= to) fired_.push_back({&clip, int(e)});
            continue;
        }
        // Whole passes counted in doubles, at most the last few: a huge speed must not stall the frame.
        const double last = std::floor(double(to));
        // From 0.8 to 2.3 with an event at 0.5: last is 2 and passes is 2, so 0.5, 1.5 and 2.5 are
        // tried and only 1.5 is in range. The limit is applied before the cast, so the int cannot
        // overflow upwards.
        const int passes = static_cast<int>(std::min(last - std::floor(double(from)), double(kMaxEventPasses)));
        for (int k = passes; k >= 0; --k) {
            const double t = last - k + at;
            if ((includeFrom ? t >= from : t > from) && t <= to) fired_.push_back({&clip, int(e)});
        }
    }
}

void Animator::Advance(int layer, float dt) {
    LayerRun& run = layers_[size_t(layer)];
    const auto& states = bound_->layers[size_t(layer)].states;
    const AnimatorState& s = states[size_t(run.state)];
    const float before = run.time;
    // Dividing by the length turns seconds into passes: 0.5 s at speed 1 in a 2 s state adds 0.25.
    run.time += dt * speed * s.speed / StateLength(layer, run.state);
    if (run.time < 0) run.time = 0;
    CollectEvents(layer, run.state, before, run.time, false);
    if (run.previous >= 0) {
        const AnimatorState& p = states[size_t(run.previous)];
        // The state fading out keeps moving at its own speed, but its events are not collected.
        run.previousTime += dt * speed * p.speed / StateLength(layer, run.previous);
        // Fades count seconds, not passes, and go forward even when `speed` is negative; at speed
        // 0 they stand still.
        run.fade += dt * std::fabs(speed);
        if (run.fade >= run.fadeDuration) run.previous = -1;
        return;  // no exit-time transition starts during a fade
    }
    for (const AnimatorTransition& tr : s.transitions) {
        // Tests for crossing the exit time, so a state started at or past it plays on. The first
        // transition in the list that was crossed wins.
        if (before < tr.exitTime && run.time >= tr.exitTime) {
            const int from = run.state;
            const float fromTime = run.time;
            StartState(run, tr.target, 0);
            // StartState set this flag; left on, the next evaluation would show the start time
            // again and collect its events twice.
            run.fresh = false;  // the transition starts within this evaluation
            if (tr.duration > 0) {
                run.previous = from;
                run.previousTime = fromTime;
                run.fadeDuration = tr.duration;
            }
            // Calls the events at the very start of the new state, which the next Advance leaves
            // out of its range.
            CollectEvents(layer, run.state, 0, 0, true);
            break;
        }
    }
}

void Animator::Evaluate(float dt) {
    if (!EnsureBound()) return;
    // Held for the whole evaluation: an event may set another controller while its clips are in use.
    const ControllerPtr keep = controller.Shared();
    // A bad or negative frame time counts as no time, so it cannot spoil the stored times.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    fired_.clear();
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRun& run = layers_[size_t(l)];
        if (run.state < 0) continue;
        // Copied and cleared before use, so a request made by an event during FireEvents is kept
        // for the next evaluation.
        const Request r = run.pending;
        run.pending.kind = Request::None;
        if (r.kind == Request::Play) {
            StartState(run, r.state, r.normalizedTime);
        } else if (r.kind == Request::CrossFade) {
            // Saved first because StartState overwrites both. Only two states blend at a time: a
            // fade begun during another drops the older outgoing state.
            const int from = run.state;
            const float fromTime = run.time;
            StartState(run, r.state, r.normalizedTime);
            run.previous = from;
            run.previousTime = fromTime;
            run.fadeDuration = r.duration;
        }
        if (run.fresh) {
            run.fresh = false;
            CollectEvents(l, run.state, run.time, run.time, true);
        } else {
            Advance(l, dt);
        }
    }
    // Events come last, so the operations they call find this frame's values written and the layer
    // loop finished.
    Sample();
    ApplySlots();
    FireEvents();
}

void Animator::WarnOnce(const std::string& key, const std::string& text) {
    // Keys are remembered for the animator's lifetime. The '#' prefixes keep a parameter or layer
    // from sharing a key with a plain state name.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text);
}

// ---- the system ----------------------------------------------------------------------

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(FrameStage::Animate, 0, [this](float dt) { Evaluate(dt); });
}

// The hook's lambda holds `this`, so it must not outlive the system.
AnimationSystem::~AnimationSystem() { world_.RemoveHook(hook_); }

void AnimationSystem::Add(Animator& a) {
    // An index of 0 or more means already listed, so adding twice does nothing.
    if (a.systemIndex_ >= 0) return;
    a.systemIndex_ = static_cast<int>(animators_.size());
    animators_.emplace_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    int i = a.systemIndex_;
    // The index must still point at this animator, or another one's entry would be removed.
    if (i < 0 || i >= Count() || animators_[size_t(i)].Get() != &a) return;
    animators_[size_t(i)] = animators_.back();
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 there and gives it index
    // 1. When `a` is itself the last, this sets its own index again, so the -1 below must come
    // afterwards.
    if (Animator* moved = animators_[size_t(i)].Get()) moved->systemIndex_ = i;
    animators_.pop_back();
    a.systemIndex_ = -1;
}

void AnimationSystem::Evaluate(float dt) {
    // Events may switch animators on and off; each one listed at the start runs once if still on.
    snapshot_.assign(animators_.begin(), animators_.end());
    // Animators added during the pass wait for the next one, and a reference that no longer
    // resolves is skipped.
    for (const Ref<Animator>& ref : snapshot_)
        if (Animator* a = ref.Get(); a && a->systemIndex_ >= 0) a->Evaluate(dt);
}

// FireEvents finds operations by these names, so an animation event can call Play or SetSpeed on
// an animator of the same object. PlayState is registered because Play itself is overloaded.
ORVEL_REGISTER_COMPONENT(Animator) {
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Operation("Play", &Animator::PlayState)
        .Operation("SetSpeed", &Animator::SetSpeed);
}

}  // namespace Orvel
