/*
 * Runs a figure's animations, sounds and reactions: clothing, eating, drinking, being picked up,
 * falling and riding belts. OnCreate finds the animator and the home parent, reads the figure's
 * type from its object's name and registers it; the handlers below then steer it through
 * PlayAnimation, which applies the override and remembers what was last played. Timed work runs in
 * routines, and eating, drinking and pickup each keep a handle so that a new start stops the one
 * before.
 */
#include "core/characters/Character.h"

#include <stdexcept>
#include <string>

#include "core/audio/AudioPlayer.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/CharacterManager.h"
#include "core/foundation/QueueField.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {

using A = ECharacterAnimation;

void Character::OnCreate() {
    PhysicsObject::OnCreate();
    SceneObject& self = GetObject();
    animator_ = Ref<Animator>(self.GetComponent<Animator>());
    // The parent at creation counts as home from now on: IsFree compares with it, and FreeOurself
    // and PickupRoutine go back to it.
    container_ = Ref<Transform>(Component::GetTransform().Parent());
    canEat_ = true;

    scareIndices_.SetupFrom({75, 76, 77});
    reactionIndices_.SetupFrom({70, 71, 72, 73, 74});
    clothReactionsIndices_.SetupFrom({70, 71, 72, 73, 74});
    headBobIndices_.SetupFrom({70, 71, 72});
    // The eating and drinking routines draw from these two queues to decide on a head bob and a
    // yum; one of the three values is true.
    reactQueue_.SetupFrom({false, true, false});
    yumQueue_.SetupFrom({false, true, false});

    if (Transform* root = nodeRoot.Get()) CollectNodes(*root);
    if (Transform* visual = visualRoot.Get()) visual->SetLocalPosition({visualOffset.x, visualOffset.y, 0});

    // The object's name decides the type, so a name ParseCharacter refuses ends creation here,
    // before the callbacks are added and the figure is registered.
    const auto parsed = ParseCharacter(self.Name());
    if (!parsed) throw std::runtime_error("Failed to get character type from: " + self.Name());
    type_ = *parsed;

    AddOnHitGroundCallback([this](bool) { EndFall(A::Land); });
    // The slots live on this object and may outlive the figure: the callback checks it is still here.
    SceneObjectExtensions::GetNonComponents<ICharacterClothing>(&self, [&](ICharacterClothing& clothing) {
        clothing.OnClothUpdate().Add([figure = Ref<Character>(this)] {
            if (Character* c = figure.Get()) c->ReactToClothing();
        });
    });
    // Only a figure that made it this far is known to the registry.
    CharacterManager::Register(*this);
}

CharacterContainer* Character::GetContainer() const {
    // Asks the home remembered at creation, not the present parent, so the answer stays the same
    // while the figure sits somewhere else.
    const Transform* home = container_.Get();
    return home ? home->Owner().GetComponent<CharacterContainer>() : nullptr;
}

void Character::OnDestroy() {
    PhysicsObject::OnDestroy();
    CharacterManager::Unregister(*this);
}

void Character::OnDisable() {
    PhysicsObject::OnDisable();
    ResetPlaybackSpeed();
}

// Depth first in child order; a later match replaces an earlier one.
void Character::CollectNodes(Transform& root) {
    // The root itself must be named as a node too. A name that does not parse is logged, but its
    // children are still visited.
    const std::string& name = root.Owner().Name();
    if (const auto node = ParseCharacterNode(name))
        nodes_[static_cast<size_t>(*node)] = Ref<Transform>(&root);
    else
        Log::Error("Failed to get character node from: ", name);
    for (int i = 0; i < root.ChildCount(); ++i)
        if (Transform* child = root.GetChild(i)) CollectNodes(*child);
}

Transform& Character::GetNode(ECharacterNode node) const {
    // The result is a reference, so there is no null to return: a number out of range, a node
    // never found and one that has since gone all throw.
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
    // None is ignored unless forced; when forced, it plays the empty state on the layer.
    if (animation == A::None && !force) return;
    // The override stands in for Default alone: with one set, a request for Default plays the
    // override, while a request for Eat still plays Eat.
    if (animation == A::Default && override_) animation = *override_;
    Animator* animator = animator_.Get();
    if (!animator) return;
    // Undoes an earlier DisableAnimator, which would otherwise keep the new state from showing.
    animator->SetEnabled(true);
    // Stored after the override is applied, so it names what is really played;
    // ClearAnimationOverride depends on that. Other layers do not count.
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
    // Clips are matched by name, so a clip must be called exactly what ToString gives. When
    // several clips play at once, one match is enough.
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
    // The override must be gone before PlayAnimation runs, or Default would resolve to it again.
    // If something else was played since, that is left running.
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
    // Reactions start only from the default animation, so they never cut off eating or falling.
    // The check stands before the draw, so a refused reaction uses up no queue entry.
    if (!IsAnimationPlaying(A::Default)) return;
    if (const auto animation = CharacterAnimationFromId(queue.Fetch(true))) PlayAnimation(*animation);
}

// ---- admiring ------------------------------------------------------------------------------

void Character::PlayAdmireAudioReaction() {
    const Asset<AudioClip> clip = admireAudioQueue.Fetch();
    if (!clip.Shared()) return;
    AudioPlayer::Play(clip, 0, Random::Range(admirePitchRange.x, admirePitchRange.y), 1);
}

void Character::ReactToClothing() {
    // A None in the queue is a draw like the others and stands for a change of clothes that gets
    // no reaction.
    const EAdmire admire = admireQueue.Fetch();
    if (admire == EAdmire::None) return;
    // No handle is kept here, unlike for eating: a second change during the delay starts another
    // routine beside the first.
    StartRoutine(AdmireRoutine(admire));
}

Routine Character::AdmireRoutine(EAdmire admire) {
    co_await Seconds(Random::Range(admireDelayRange.x, admireDelayRange.y));
    // The flags are tested separately, so a value with both gives the sound and the animation
    // after the same delay.
    if (HasFlag(admire, EAdmire::Sound)) PlayAdmireAudioReaction();
    if (HasFlag(admire, EAdmire::Animation)) PlayClothReaction();
}

// ---- eating and drinking ----------------------------------------------------------------------

namespace {
// Goes through the figure's own world rather than the running one, and gives null when the figure
// has no world or the slot was never made.
IFoodSounds* FoodSounds(const SceneObject& o) {
    World* world = o.GetWorld();
    const auto* slot = world ? world->GetServices().Find<FoodSoundsSlot>() : nullptr;
    return slot ? slot->Get() : nullptr;
}
}  // namespace

float Character::PlayFoodSound(EFoodType type, Vec2 pitchRange) {
    IFoodSounds* sounds = FoodSounds(GetObject());
    // Returns the sound's length in seconds, or 0 without a player, so a routine can wait on the
    // result either way.
    return sounds ? sounds->PlayFood(type_, type, Random::Range(pitchRange.x, pitchRange.y)) : 0;
}

float Character::PlayDrinkSound(EDrink type, Vec2 pitchRange) {
    IFoodSounds* sounds = FoodSounds(GetObject());
    return sounds ? sounds->PlayDrink(type_, type, Random::Range(pitchRange.x, pitchRange.y)) : 0;
}

void Character::PlayYum(float delay) {
    AudioSource* yum = yumAudio.Get();
    if (!yum) return;
    yum->SetPitch(Random::Range(yumPitchRange.x, yumPitchRange.y));
    if (delay > 0)
        yum->PlayDelayed(delay);
    else
        yum->Play();
}

void Character::Eat(EFoodType type, const EmitSettings& settings, int repeat, Vec2 delayRange) {
    StopRoutine(eatRoutine_);
    eatRoutine_ = StartRoutine(EatRoutine(type, settings, repeat, delayRange));
}

// settings has to be taken by value: the routine goes on after Eat has returned, when a reference
// to the caller's object could already dangle.
Routine Character::EatRoutine(EFoodType type, EmitSettings settings, int repeat, Vec2 delayRange) {
    PlayAnimation(A::Eat);
    PlayFoodSound(type, eatPitchRange);
    // repeat counts the extra rounds: 2 gives three bursts of crumbs, each followed by its own
    // wait. The animation and the sound are started once, above.
    for (int bite = 0; bite <= repeat; ++bite) {
        if (ParticleSystem* crumbs = eatParticles.Get()) {
            // Looked up again in each round, because the figure may have moved, or the collider
            // gone, during the wait.
            const Collider* mouth = mouthCollider.Get();
            const Vec3 at = mouth ? mouth->GetBounds().center : GetCenter();
            crumbs->GetTransform().SetPosition(at);
            ParticleSystem::EmitParams params;
            params.overrideSize = true;
            params.startSize = settings.size.x;
            params.overrideColor = true;
            params.startColor = settings.color;
            crumbs->Emit(params, Random::Range(settings.minCount, settings.maxCount));
        }
        co_await Seconds(Random::Range(delayRange.x, delayRange.y));
    }
    // Something else, such as a pickup, may have taken over during the waits, so only an eating
    // animation that is still playing is stopped.
    if (IsAnimationPlaying(A::Eat)) StopAnimation(0);
    if (reactQueue_.Fetch()) PlayHeadBobAnimation();
    // For soup the test stops at the type, so no yum is played and none is drawn from the queue.
    if (type != EFoodType::Soup && yumQueue_.Fetch()) PlayYum(0.5f);
    // The routine is over, so its handle is cleared and a later Eat has no finished routine to
    // stop.
    eatRoutine_ = {};
}

void Character::Drink(EDrink type) {
    StopRoutine(drinkRoutine_);
    drinkRoutine_ = StartRoutine(DrinkRoutine(type));
}

void Character::DrinkSoup() {
    // Shares its handle with Drink, so either kind of drinking stops the other.
    StopRoutine(drinkRoutine_);
    drinkRoutine_ = StartRoutine(DrinkSoupRoutine());
}

Routine Character::DrinkRoutine(EDrink type) {
    co_await Seconds(0.5f);
    PlayAnimation(A::Drink);
    const float duration = PlayDrinkSound(type, drinkPitchRange);
    // The wait follows the clip: a sound of 1.5 seconds gives 1.75, and a silent drink still gives
    // 0.25.
    co_await Seconds(duration + 0.25f);
    if (reactQueue_.Fetch()) PlayHeadBobAnimation();
    if (yumQueue_.Fetch()) PlayYum(0);
    drinkRoutine_ = {};
}

Routine Character::DrinkSoupRoutine() {
    co_await Seconds(0.5f);
    PlayAnimation(A::Drink);
    PlayDrinkSound(EDrink::Default, drinkPitchRange);
    // The wait comes from the scene's range, not from the drink sound's length, and the soup sound
    // follows it. This routine draws no yum.
    co_await Seconds(Random::Range(drinkSoupDelayRange.x, drinkSoupDelayRange.y));
    if (reactQueue_.Fetch()) PlayHeadBobAnimation();
    PlayFoodSound(EFoodType::Soup, drinkSoupPitchRange);
    drinkRoutine_ = {};
}

// ---- handling -------------------------------------------------------------------------------

void Character::SetHoldableEnabled(bool enabled) {
    // Targets are told whether dropping is disabled, hence the negation.
    SceneObjectExtensions::GetNonComponents<ICharacterDropTarget>(
        &GetObject(), [&](ICharacterDropTarget& target) { target.SetDropDisabled(!enabled); });
}

void Character::SetItemsSelectable(bool selectable) {
    SceneObjectExtensions::GetNonComponents<ICharacterHands>(
        &GetObject(), [&](ICharacterHands& hands) { hands.ChangeItemSelectionState(selectable); });
}

bool Character::IsFree() const {
    // Free means parented directly to home; a figure whose home is gone is never free, and
    // OnTouchUp then does nothing.
    const Transform* home = container_.Get();
    return home && Component::GetTransform().Parent() == home;
}

void Character::FreeOurself(bool playAnimation, bool forceDefault) {
    if (Transform* home = container_.Get()) Component::GetTransform().SetParent(home, true);
    if (!playAnimation) return;
    // At height 0 or below there is nothing to fall through, so Default plays at once;
    // forceDefault skips the fall at any height.
    PlayAnimation(forceDefault || height() <= 0 ? A::Default : A::Fall, 0, 0, true);
}

void Character::EndFall(A animation) {
    // None would be ignored by PlayAnimation and leave the fall showing, so it is replaced by
    // Default. The next step gives back the item selection that PickupRoutine took away.
    PlayAnimation(animation == A::None ? A::Default : animation);
    SetItemsSelectable(true);
}

bool Character::AcceptsBelt(const ICharacterBelt& belt) const {
    // Refuses only a different belt of the last belt's group. After landing on one of two belts in
    // a group, the figure may land on that one again or on a belt of another group, but not on its
    // neighbour.
    const ICharacterBelt* last = lastBelt();
    return !last || last == &belt || last->beltGroup() != belt.beltGroup();
}

void Character::OnBeltLand(ICharacterBelt& belt) {
    // The belt arrives as an interface, so the cast crosses over to its component, which a checked
    // reference can hold; a belt that is no component gives null.
    lastBelt_ = Ref<Component>(dynamic_cast<Component*>(&belt));
    EndFall(A::Land);
    Sleep(false);
}

// lastBelt_ is not cleared here, so AcceptsBelt can still turn away the group's other belts during
// the fall. OnTouchDown is what forgets it.
void Character::OnBeltFallOff() {
    Wakeup(true, false);
    FullRefresh();
    SetRotation(0);
    PlayAnimation(A::Fall);
}

void Character::OnTouchDown() {
    if (ICharacterBelt* belt = lastBelt()) {
        // Cleared before the belt is told, so whatever StopFollowing sets off already finds the
        // figure without a last belt.
        lastBelt_ = {};
        belt->StopFollowing(*this);
    }
    StopRoutine(pickupRoutine_);
    pickupRoutine_ = StartRoutine(PickupRoutine());
}

void Character::OnTouchUp() {
    // A figure whose parent is no longer home has been placed somewhere, and its animation and
    // item selection are left alone.
    if (!IsFree()) return;
    if (height() > 0)
        PlayAnimation(A::Fall);
    else
        EndFall(A::Default);
}

Routine Character::PickupRoutine() {
    // The touch takes effect one frame later: the sound, the return to home and the pickup pose
    // all wait for it. Items stay unselectable until EndFall.
    co_await NextFrame{};
    AudioPlayer::Play(EAudio::CharacterGrab);
    SetItemsSelectable(false);
    if (Transform* home = container_.Get()) Component::GetTransform().SetParent(home, true);
    PlayAnimation(A::Pickup);
}

namespace {
// Pitches the mixer plays; delays a scene may sensibly wait.
constexpr NumberRange kPitch = NumberRange::Above(0, 4);
constexpr NumberRange kSeconds = NumberRange::From(0, 60);
}  // namespace

// The strings are the names that data uses, so changing one breaks scenes that hold it, even when
// the member keeps its name.
ORVEL_REGISTER_COMPONENT(Character) {
    type.Inherit<PhysicsObject>()
        .Field("isLarge", &Character::isLarge)
        .Field("nodeRoot", &Character::nodeRoot)
        .Field("visualRoot", &Character::visualRoot)
        .Field("sitNode", &Character::sitNode)
        .Field("visualOffset", &Character::visualOffset)
        .Field("mouthCollider", &Character::mouthCollider)
        .Field("eatParticles", &Character::eatParticles)
        .Field("eatPitchRange", &Character::eatPitchRange).Range(kPitch)
        .Field("drinkPitchRange", &Character::drinkPitchRange).Range(kPitch)
        .Field("drinkSoupPitchRange", &Character::drinkSoupPitchRange).Range(kPitch)
        .Field("drinkSoupDelayRange", &Character::drinkSoupDelayRange).Range(kSeconds)
        .Field("yumAudio", &Character::yumAudio)
        .Field("yumPitchRange", &Character::yumPitchRange).Range(kPitch)
        .Field("admireDelayRange", &Character::admireDelayRange).Range(kSeconds)
        .Field("admireAudioQueue", &Character::admireAudioQueue)
        .Field("admireQueue", &Character::admireQueue)
        .Field("admirePitchRange", &Character::admirePitchRange).Range(kPitch)
        .Operation("ReactToClothing", &Character::ReactToClothing)
        .Operation("PlayAdmireAudioReaction", &Character::PlayAdmireAudioReaction)
        .Operation("DrinkSoup", &Character::DrinkSoup)
        .Operation("PlayScareAnimation", &Character::PlayScareAnimation)
        .Operation("PlayReactAnimation", &Character::PlayReactAnimation)
        .Operation("PlayHeadBobAnimation", &Character::PlayHeadBobAnimation)
        .Operation("PlayClothReaction", &Character::PlayClothReaction)
        .Operation("ClearAnimationOverride", &Character::ClearAnimationOverride)
        .Operation("ResetPlaybackSpeed", &Character::ResetPlaybackSpeed)
        .Operation("SetPlaybackSpeed", &Character::SetPlaybackSpeed);
}

}  // namespace Orvel::Core
