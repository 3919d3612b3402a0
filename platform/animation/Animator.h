#pragma once
// Plays a controller's states on its object's subtree. Play and CrossFade take effect at the
// next evaluation, which runs at the Animate stage of the frame (after the updates and routines,
// before the late updates), so a state played in an update shows in that frame's late update.
// The evaluation that starts a state shows it at its start time; later ones advance it by the
// frame time × speed × the state's speed. Deactivating the object resets the animator to its
// default states and parameters; switching only the component off freezes it where it is.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/data/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class SpriteRenderer;
class SpriteResolver;
class Transform;
struct FieldInfo;

class Animator : public Component {
public:
    Asset<AnimatorController> controller;
    float speed = 1;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Jumps to a state at a normalised time (0: from the start).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
    // Fades from the current state into another over `seconds`; 0 or less jumps as Play does.
    void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);
    void CrossFade(int32_t stateHash, float seconds, int layer = 0, float normalizedTime = 0);
    // Data and animation events reach Play by name on layer 0.
    void PlayState(std::string state) { Play(state, 0, 0); }
    void SetSpeed(float value) { speed = value; }

    // False (and a warning once per name) for a parameter the controller lacks.
    bool SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(int layer, int32_t stateHash) const;
    // The state the last evaluation showed (before the first: the default state); 0 and "" without one.
    int32_t CurrentStateHash(int layer = 0) const;
    const std::string& CurrentStateName(int layer = 0) const;
    // Time in the current state over its length: 1.5 is half-way through its second pass.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    struct ClipInfo {
        const AnimationClip* clip;
        float weight;
    };
    // The clips the current state shows on the layer, with their blend weights (none for a state
    // without clips). Returns how many were written.
    int GetCurrentClips(int layer, std::span<ClipInfo> out) const;

    // Binds the clips to the subtree again (objects added since) and restarts the default states.
    void Rebind() {
        bound_ = nullptr;
        EnsureBound();
    }

    // One evaluation (the animation system calls this at the Animate stage).
    void Evaluate(float dt);

private:
    friend class AnimationSystem;

    struct Request {
        enum Kind : uint8_t { None, Play, CrossFade } kind = None;
        int state = 0;
        float normalizedTime = 0;
        float duration = 0;
    };
    struct LayerRun {
        int state = -1;
        float time = 0;  // normalised
        int previous = -1;
        float previousTime = 0;
        float fade = 0, fadeDuration = 0;
        bool fresh = true;  // the next evaluation shows the state at its time without advancing
        Request pending;
    };
    struct Slot {
        ClipProperty property;
        Ref<Transform> transform;
        Ref<SceneObject> object;
        Ref<SpriteRenderer> renderer;
        Ref<SpriteResolver> resolver;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        // Per evaluation.
        float accum = 0, weight = 0, best = -1;
        float discrete = 0;
        const LabelKey* label = nullptr;
        bool has = false;
        float value = 0;
        const LabelKey* finalLabel = nullptr;
    };
    struct Fired {
        const AnimationClip* clip;
        int event;
    };

    bool EnsureBound();
    void Bind();
    void ResetState();
    void Enqueue(int layer, int32_t hash, Request::Kind kind, float normalizedTime, float duration);
    void StartState(LayerRun& run, int state, float normalizedTime);
    void Advance(int layer, float dt);
    float StateLength(int layer, int state) const;
    int Motions(int layer, int state, ClipInfo* out, int max) const;
    void CollectEvents(int layer, int state, float from, float to, bool includeFrom);
    void Contribute(int layer, int state, float normalizedTime, float weight);
    void Sample();
    void ApplySlots();
    void FireEvents();
    void WarnOnce(const std::string& key, const std::string& text);
    float ClipTime(const AnimationClip& clip, float normalizedTime) const;

    const AnimatorController* bound_ = nullptr;
    std::vector<LayerRun> layers_;
    std::vector<float> parameters_;
    std::vector<Slot> slots_;
    std::vector<int> clipBase_;    // per controller clip: first index into curveSlot_
    std::vector<int> curveSlot_;   // per curve of each clip: its slot, -1 when unbound
    std::vector<Fired> fired_;
    std::vector<Ref<Component>> receivers_;
    std::vector<std::string> warned_;
    bool resetOnEnable_ = false;
    int systemIndex_ = -1;
};

}  // namespace Orvel
