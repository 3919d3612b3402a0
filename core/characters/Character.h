#pragma once
#include <array>
#include <optional>

#include "core/characters/CharacterFoodLinks.h"
#include "core/characters/CharacterLinks.h"
#include "core/characters/ECharacter.h"
#include "core/characters/ECharacterAnimation.h"
#include "core/characters/ECharacterNode.h"
#include "core/characters/ICharacter.h"
#include "core/foundation/Queues.h"
#include "core/input/IInputTarget.h"
#include "core/physics/PhysicsObject.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace Orvel

namespace Orvel::Core {

class CharacterContainer;

// One of the animal figures: a depth physics object the child picks up (a PhysicsDraggable on
// the same object carries it), with named body nodes and animations played by name on the
// animator of its own object. Its object name is its kind; its parent at creation is its home.
//
// Life cycle: touch down -> (next frame) back home, Pickup -> carried -> touch up -> Fall while
// above the floor -> landing -> Land; released on the floor it goes straight back to Default.
class Character : public PhysicsObject, public ICharacter, public IEater, public IInputTarget {
public:
    static constexpr const char* kNoAnimationName = "None";

    // Scene fields.
    bool isLarge = false;
    Ref<Transform> nodeRoot;
    Ref<Transform> visualRoot;
    Ref<Transform> sitNode;
    Vec2 visualOffset{};
    Ref<Collider> mouthCollider;
    Ref<ParticleSystem> eatParticles;
    // Ranges are (min, max), both included.
    Vec2 eatPitchRange{1, 1};
    Vec2 drinkPitchRange{1, 1};
    Vec2 drinkSoupPitchRange{1, 1};
    Vec2 drinkSoupDelayRange{1, 1};  // seconds from the drinking sound to the soup sound
    Ref<AudioSource> yumAudio;
    Vec2 yumPitchRange{1, 1};
    Vec2 admireDelayRange{1, 1};  // seconds before reacting to new clothing
    QueueAudioClip admireAudioQueue;
    QueueAdmire admireQueue;
    Vec2 admirePitchRange{1, 1};

    // Identity and body.
    ECharacter type() const { return type_; }
    bool IsBird() const { return Core::IsBird(type_); }
    bool IsLarge() const { return isLarge; }
    bool canEat() const override { return canEat_; }
    void SetCanEat(bool value) { canEat_ = value; }
    // Throws "Failed to get transform from node: <node>" for a node the rig lacks.
    Transform& GetNode(ECharacterNode node) const;
    Transform* GetSitNode() const { return sitNode.Get(); }
    Collider* GetMouthCollider() const { return mouthCollider.Get(); }
    Transform* GetHomeContainer() const { return container_.Get(); }
    // The registry component of the home container, if it has one.
    CharacterContainer* GetContainer() const;

    // ICharacter.
    SceneObject& GetSceneObject() const override { return GetObject(); }
    Transform& GetTransform() const override { return Component::GetTransform(); }
    Collider* GetCollider() const override { return collider(); }
    Vec3 GetCenter() const override;

    // Animation.
    void PlayAnimation(ECharacterAnimation animation, float transitionTime = 0, int layer = 0, bool force = false);
    bool IsAnimationPlaying(ECharacterAnimation animation, int layer = 0, bool returnTrueOnNone = false) const;
    void StopAnimation(int layer = 0);
    void SetAnimationOverride(ECharacterAnimation animation) { override_ = animation; }
    void ClearAnimationOverride();
    std::optional<ECharacterAnimation> animationOverride() const { return override_; }
    ECharacterAnimation lastPlayedAnimation() const { return lastPlayed_; }
    void DisableAnimator();
    void SetPlaybackSpeed(float speed);
    void ResetPlaybackSpeed() { SetPlaybackSpeed(1); }

    // Reactions: only from Default; each draws from its own queue without repetition.
    void PlayScareAnimation() { React(scareIndices_); }
    void PlayReactAnimation() { React(reactionIndices_); }
    void PlayHeadBobAnimation() { React(headBobIndices_); }
    void PlayClothReaction() { React(clothReactionsIndices_); }
    void PlayAdmireAudioReaction();
    // Called when the clothing changed: after a delay, a sound, an animation, both or nothing, as
    // the admire queue says in turn.
    void ReactToClothing();

    // Eating and drinking: one of each at a time; a new one ends the running one of its kind.
    void Eat(EFoodType type, const EmitSettings& settings, int repeat, Vec2 delayRange) override;
    void Drink(EDrink type);
    void DrinkSoup();
    bool IsEating() const { return eatRoutine_.IsRunning(); }
    bool IsDrinking() const { return drinkRoutine_.IsRunning(); }

    // Handling by other parts.
    void SetHoldableEnabled(bool enabled);
    bool IsFree() const;
    void FreeOurself(bool playAnimation = true, bool forceDefault = false);
    void EndFall(ECharacterAnimation animation);

    // Riding belts. A figure that landed on a belt is not caught by another belt of its group.
    static constexpr uint32_t kBeltCastLayer = 1u << 17;
    uint32_t castLayer() const { return kBeltCastLayer; }
    bool AcceptsBelt(const ICharacterBelt& belt) const;
    void OnBeltFall() {}
    void OnBeltLand(ICharacterBelt& belt);
    void OnBeltFallOff();
    ICharacterBelt* lastBelt() const { return dynamic_cast<ICharacterBelt*>(lastBelt_.Get()); }

    // IInputTarget.
    void OnTouchDown() override;
    void OnTouchUp() override;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine PickupRoutine();
    Routine AdmireRoutine(EAdmire admire);
    Routine EatRoutine(EFoodType type, EmitSettings settings, int repeat, Vec2 delayRange);
    Routine DrinkRoutine(EDrink type);
    Routine DrinkSoupRoutine();
    void PlayYum(float delay);
    float PlayFoodSound(EFoodType type, Vec2 pitchRange);
    float PlayDrinkSound(EDrink type, Vec2 pitchRange);
    void CollectNodes(Transform& root);
    void React(QueueInt& queue);
    void SetItemsSelectable(bool selectable);

    ECharacter type_ = ECharacter::Any;
    bool canEat_ = false;
    Ref<Animator> animator_;
    Ref<Transform> container_;
    std::array<Ref<Transform>, kCharacterNodeCount> nodes_{};
    ECharacterAnimation lastPlayed_ = ECharacterAnimation::None;
    std::optional<ECharacterAnimation> override_;
    QueueInt scareIndices_, reactionIndices_, clothReactionsIndices_, headBobIndices_;
    QueueBool reactQueue_, yumQueue_;
    Ref<Component> lastBelt_;
    RoutineHandle pickupRoutine_{};
    RoutineHandle eatRoutine_{};
    RoutineHandle drinkRoutine_{};
};

}  // namespace Orvel::Core
