#pragma once
// The smoothie mixer: items carrying MixerItem dropped into the jug's opening become loose
// ingredient pieces; closing the lid, pressing the start switch or filling the jug to the brim
// starts the mix, which spins a whirl in the pieces' colours and fills the jug with their
// blended colour; then the child pours it into the glass with a stroke from the jug to the glass.
//
//   Mixer.cpp          set-up, reset, taking items, the frame update (start and full test)
//   MixerRoutine.cpp   the mixing routine: colours, whirl, slowing down, pouring, finishing
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/data/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/particles/Gradient.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"

namespace Orvel {
class Collider;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace Orvel

namespace Orvel::Core {
class PhysicsObject;
}

namespace Orvel::Game {

class MixerIngredient;
class MixerLid;
class Smoothie;

enum class MixerPhase { Ready, Mixing, WaitingForPour, Pouring };

class Mixer : public Component {
public:
    static constexpr int kRoom = 4;
    static constexpr float kMovingSpeed = 0.1f;

    std::vector<Ref<MixerIngredient>> ingredients;  // one template per kind of piece
    Ref<Transform> dropStartNode;
    Vec2 dropOffsetRange{0, 0};  // random sideways offset of a new piece, both ends included
    Ref<SceneObject> startButton;
    Ref<SceneObject> maskTop;
    Ref<Transform> maskInside;
    Ref<Transform> maxNode;  // its y is the brim
    Ref<MixerLid> lid;
    Ref<Collider> transferArea;  // where the finger goes down to pour
    float mixDelay = 0.5f;
    float mixDuration = 3;
    float mixStopDuration = 1;
    float mixShakeDuration = 0.5f;
    Vec3 mixShakeForce{1, 1, 1};
    EaseType mixShakeEaseType = EaseType::Linear;
    Ref<ParticleSystem> mixEffect;
    Ref<SpriteRenderer> liquid;
    float liquidAlpha = 0.5f;
    Vec3 transferEndScale{0, 0, 0};
    float transferDuration = 1.5f;
    EaseType transferEaseType = EaseType::Linear;
    Ref<SceneObject> dropZone;  // the glass area where the finger lifts to pour
    Asset<AudioClip> audioMixing;
    Asset<AudioClip> audioSwitch;
    Asset<AudioClip> audioFillGlass;

    bool isReady() const { return isReady_; }
    MixerPhase phase() const { return phase_; }
    const std::vector<Ref<MixerIngredient>>& contents() const { return contents_; }
    Core::PhysicsObject* activeObject() const { return activeObject_.Get(); }
    Smoothie* nextSmoothie() const { return nextSmoothie_.Get(); }
    // The colour the last mix gave the jug's liquid, and its whirl's gradient.
    Color liquidColor() const { return liquidColor_; }
    const Gradient& gradient() const { return gradient_; }

    void SetNextSmoothie(Smoothie* smoothie);
    // Turns the object's item into a piece in the jug (see the algorithm in Mixer.cpp).
    void Add(Core::PhysicsObject& item);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine MixerRoutine(bool waitForStart);
    Routine SlowDownRoutine();
    void StartMix(bool waitForStart);
    void TakeColors();
    void ClearContents();
    void ResetMachine();
    bool IsFingerOnTransferArea() const;

    bool isReady_ = true;
    MixerPhase phase_ = MixerPhase::Ready;
    Ref<Core::PhysicsObject> activeObject_;
    std::vector<Ref<MixerIngredient>> contents_;
    std::vector<Ref<MixerIngredient>> movedContents_;
    Ref<Smoothie> nextSmoothie_;
    // The mix's colours; buffers kept between mixes.
    std::vector<Color> colors_;
    std::vector<Color> chosen_;
    Gradient gradient_;
    Color liquidColor_;
    RoutineHandle mixing_;
};

}  // namespace Orvel::Game
