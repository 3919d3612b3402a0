#pragma once
// A figure's hands as a drop target: takes holdable items into the left hand, the right hand or
// both, switches the holding arm's sprite groups (through the figure's SpriteSwitcher2) and its
// arm animation ("None" or "HoldItem", blended by "Blend": 0 left, 0.5 both, 1 right), and
// parents the item to the hand node one frame after the release.
#include <cstdint>
#include <string>

#include "core/characters/CharacterLinks.h"
#include "core/foundation/CallbackList.h"
#include "core/items/DropTarget.h"
#include "core/items/ItemHoldable.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class Animator;
class Transform;
}  // namespace Orvel

namespace Orvel::Core {

class SpriteSwitcher2;

class ItemHoldableDropTarget : public DropTarget<EHand>, public ICharacterHands {
public:
    static constexpr const char* kNoneState = "None";
    static constexpr const char* kHoldState = "HoldItem";
    static constexpr const char* kBlendParameter = "Blend";

    struct HandInfo {
        std::string identifier;  // the sprite control group switched on for this hand, or empty
        float depth = 0;         // the item's z before it was given input priority
        Ref<ItemHoldable> item;
        bool hasItem() const { return static_cast<bool>(item); }
        bool ValidateItem() const { return hasItem(); }
        void ChangeSelectionState(bool enable) const;
    };

    // Set in the scene.
    Ref<SpriteSwitcher2> spriteSwitcher2;
    Ref<Animator> animator;
    int animatorLayer = 0;  // the layer of the arm states on that animator
    Ref<Transform> handNodeLeft;
    Ref<Transform> handNodeRight;
    std::string leftShowGroup;
    std::string rightShowGroup;
    std::string topHandPostfix;
    std::string noHandPostfix;
    bool changePriorityOnItem = false;

    // (hand, hasItem): a hand gained or lost an item; Both once for a two-handed one.
    CallbackList<EHand, bool> OnHandUpdated;

    ItemHoldableDropTarget();

    bool HandleDrop(SceneObject& go, IDropable<EHand>& dropable) override;
    void HandleDropRemoved(SceneObject& go, IDropable<EHand>& dropable) override;

    // Empties one hand; the item there falls.
    void DropItem(bool fromLeftHand, bool forceSpriteSwap = false);
    void DropAll();
    void DropTwoHandItem();
    void DropLeft() { DropItem(true); }
    void DropRight() { DropItem(false); }

    Transform* GetHand(bool left) const { return left ? handNodeLeft.Get() : handNodeRight.Get(); }
    const HandInfo& GetHandInfo(bool left) const { return left ? leftHand_ : rightHand_; }
    // ICharacterHands: the held items' colliders, left then right.
    void ChangeItemSelectionState(bool enable) override;

    int32_t noneHash() const { return noneHash_; }
    int32_t holdHash() const { return holdHash_; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    HandInfo& Hand(bool left) { return left ? leftHand_ : rightHand_; }
    void ChangePriority(HandInfo& hand, bool isPriority);
    void UpdateVisuals(HandInfo& hand, const std::string& group, const std::string& postfix);
    void ResetVisuals(HandInfo& hand);
    void UpdateBlend();
    void ClearHand(bool left);
    Routine AttachRoutine(Ref<ItemHoldable> item, Ref<Transform> hand, Vec3 offset, EHand taken);
    Routine ResetPoseRoutine(Ref<SceneObject> go);

    HandInfo leftHand_;
    HandInfo rightHand_;
    int32_t noneHash_;
    int32_t holdHash_;
    int32_t nextHash_ = 0;  // played at the next frame update
};

}  // namespace Orvel::Core
