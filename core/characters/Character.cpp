#include "core/characters/Character.h"

#include <stdexcept>
#include <string>

#include "core/audio/AudioPlayer.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

using A = ECharacterAnimation;

void Character::OnCreate() {
    PhysicsObject::OnCreate();
    SceneObject& self = GetObject();
    animator_ = Ref<Animator>(self.GetComponent<Animator>());
    container_ = Ref<Transform>(Component::GetTransform().Parent());
    canEat_ = true;

    scareIndices_.SetupFrom({75, 76, 77});
    reactionIndices_.SetupFrom({70, 71, 72, 73, 74});
    clothReactionsIndices_.SetupFrom({70, 71, 72, 73, 74});
    headBobIndices_.SetupFrom({70, 71, 72});
    reactQueue_.SetupFrom({false, true, false});
    yumQueue_.SetupFrom({false, true, false});

    if (Transform* root = nodeRoot.Get()) CollectNodes(*root);
    if (Transform* visual = visualRoot.Get()) visual->SetLocalPosition({visualOffset.x, visualOffset.y, 0});

    const auto parsed = ParseCharacter(self.Name());
    if (!parsed) throw std::runtime_error("Failed to get character type from: " + self.Name());
    type_ = *parsed;

    AddOnHitGroundCallback([this](bool) { EndFall(A::Land); });
}

void Character::OnDisable() {
    PhysicsObject::OnDisable();
    ResetPlaybackSpeed();
}

// Depth first in child order; a later match replaces an earlier one.
void Character::CollectNodes(Transform& root) {
    const std::string& name = root.Owner().Name();
    if (const auto node = ParseCharacterNode(name))
        nodes_[static_cast<size_t>(*node)] = Ref<Transform>(&root);
    else
        Log::Error("Failed to get character node from: ", name);
    for (int i = 0; i < root.ChildCount(); ++i)
        if (Transform* child = root.GetChild(i)) CollectNodes(*child);
}

Transform& Character::GetNode(ECharacterNode node) const {
    const auto i = static_cast<size_t>(node);
    Transform* t = i < nodes_.size() ? nodes_[i].Get() : nullptr;
    if (!t) throw std::runtime_error(std::string("Failed to get transform from node: ") + ToString(node));
    return *t;
}

Vec3 Character::GetCenter() const {
    const Collider* c = collider();
    return c ? c->GetBounds().center : Component::GetTransform().Position();
}

// ---- animation ------------------------------------------------------------------------------

void Character::PlayAnimation(A animation, float transitionTime, int layer, bool force) {
    if (animation == A::None && !force) return;
    if (animation == A::Default && override_) animation = *override_;
    Animator* animator = animator_.Get();
    if (!animator) return;
    animator->SetEnabled(true);
    if (layer == 0) lastPlayed_ = animation;
    const char* state = animation == A::None ? kNoAnimationName : ToString(animation);
    if (transitionTime > 0)
        animator->CrossFade(state, transitionTime, layer);
    else
        animator->Play(state, layer);
}

bool Character::IsAnimationPlaying(A animation, int layer, bool returnTrueOnNone) const {
    const Animator* animator = animator_.Get();
    if (!animator) return returnTrueOnNone;
    std::array<Animator::ClipInfo, 8> clips{};
    const int count = animator->GetCurrentClips(layer, clips);
    if (count == 0) return returnTrueOnNone;
    const std::string_view name = ToString(animation);
    for (int i = 0; i < count; ++i)
        if (clips[static_cast<size_t>(i)].clip && clips[static_cast<size_t>(i)].clip->name == name) return true;
    return false;
}

void Character::StopAnimation(int layer) {
    if (Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
        animator->Play(kNoAnimationName, layer);
    }
}

void Character::ClearAnimationOverride() {
    if (!override_) return;
    const A cleared = *override_;
    override_.reset();
    if (lastPlayed_ == cleared) PlayAnimation(A::Default);
}

void Character::DisableAnimator() {
    if (Animator* animator = animator_.Get()) animator->SetEnabled(false);
}

void Character::SetPlaybackSpeed(float speed) {
    if (Animator* animator = animator_.Get()) animator->SetSpeed(speed);
}

void Character::React(QueueInt& queue) {
    if (!IsAnimationPlaying(A::Default)) return;
    if (const auto animation = CharacterAnimationFromId(queue.Fetch(true))) PlayAnimation(*animation);
}

// ---- handling -------------------------------------------------------------------------------

void Character::SetHoldableEnabled(bool enabled) {
    SceneObjectExtensions::GetNonComponents<ICharacterDropTarget>(
        &GetObject(), [&](ICharacterDropTarget& target) { target.SetDropDisabled(!enabled); });
}

void Character::SetItemsSelectable(bool selectable) {
    SceneObjectExtensions::GetNonComponents<ICharacterHands>(
        &GetObject(), [&](ICharacterHands& hands) { hands.ChangeItemSelectionState(selectable); });
}

bool Character::IsFree() const {
    const Transform* home = container_.Get();
    return home && Component::GetTransform().Parent() == home;
}

void Character::FreeOurself(bool playAnimation, bool forceDefault) {
    if (Transform* home = container_.Get()) Component::GetTransform().SetParent(home, true);
    if (!playAnimation) return;
    PlayAnimation(forceDefault || height() <= 0 ? A::Default : A::Fall, 0, 0, true);
}

void Character::EndFall(A animation) {
    PlayAnimation(animation == A::None ? A::Default : animation);
    SetItemsSelectable(true);
}

void Character::OnTouchDown() {
    StopRoutine(pickupRoutine_);
    pickupRoutine_ = StartRoutine(PickupRoutine());
}

void Character::OnTouchUp() {
    if (!IsFree()) return;
    if (height() > 0)
        PlayAnimation(A::Fall);
    else
        EndFall(A::Default);
}

Routine Character::PickupRoutine() {
    co_await NextFrame{};
    AudioPlayer::Play(EAudio::CharacterGrab);
    SetItemsSelectable(false);
    if (Transform* home = container_.Get()) Component::GetTransform().SetParent(home, true);
    PlayAnimation(A::Pickup);
}

ORVEL_REGISTER_COMPONENT(Character) {
    type.Inherit<PhysicsObject>()
        .Field("isLarge", &Character::isLarge)
        .Field("nodeRoot", &Character::nodeRoot)
        .Field("visualRoot", &Character::visualRoot)
        .Field("sitNode", &Character::sitNode)
        .Field("visualOffset", &Character::visualOffset)
        .Operation("PlayScareAnimation", &Character::PlayScareAnimation)
        .Operation("PlayReactAnimation", &Character::PlayReactAnimation)
        .Operation("PlayHeadBobAnimation", &Character::PlayHeadBobAnimation)
        .Operation("PlayClothReaction", &Character::PlayClothReaction)
        .Operation("ClearAnimationOverride", &Character::ClearAnimationOverride)
        .Operation("ResetPlaybackSpeed", &Character::ResetPlaybackSpeed)
        .Operation("SetPlaybackSpeed", &Character::SetPlaybackSpeed);
}

}  // namespace Orvel::Core
