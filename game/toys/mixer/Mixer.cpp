/*
 * Takes dropped items in, tracks the pieces they become and decides when a mix starts. A trigger
 * event either adds an item at once or remembers it until OnUpdate sees it fall; OnUpdate then
 * watches contents_ for a press of the switch, a closed lid or a full jug. StartMix hands over to
 * MixerRoutine, which clears isReady_ so that OnTriggerEnter and OnUpdate do nothing until
 * ResetMachine sets it again.
 */
#include "game/toys/mixer/Mixer.h"

#include <algorithm>

#include "core/input/InputManager.h"
#include "core/physics/PhysicsObject.h"
#include "game/toys/mixer/MixerColors.h"
#include "game/toys/mixer/MixerIngredient.h"
#include "game/toys/mixer/MixerLid.h"
#include "game/toys/mixer/Smoothie.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Game {

namespace {

// Sprites match when they are the same object or share a name that is not empty. A missing sprite
// matches nothing, not even another missing one.
bool SameSprite(const SpritePtr& a, const SpritePtr& b) {
    if (!a || !b) return false;
    return a == b || (!a->Name().empty() && a->Name() == b->Name());
}

Core::PhysicsObject* PhysicsObjectOf(Collider& collider) {
    return collider.GetObject().GetComponentInParent<Core::PhysicsObject>();
}

}  // namespace

// Room for a usual mix, not a limit: the vectors grow when more is needed. chosen_ gets as much as
// colors_ because ChooseMixColors copies the whole list into it before cutting it to eight.
void Mixer::OnCreate() {
    contents_.reserve(kRoom);
    movedContents_.reserve(kRoom);
    colors_.reserve(2 * kMixerMaxColors);
    chosen_.reserve(2 * kMixerMaxColors);
    gradient_.keys.reserve(kMixerMaxColors);
}

// The templates serve only as patterns for Add, so they are hidden; Add switches each copy on.
void Mixer::OnFirstFrame() {
    for (const Ref<MixerIngredient>& piece : ingredients)
        if (MixerIngredient* templ = piece.Get()) templ->GetObject().SetActive(false);
}

// Every time, not only the first: a mixer switched off and on again starts empty.
void Mixer::OnEnable() {
    ClearContents();
    // A mix cut short by OnDisable can leave the glass unselectable with its visuals running, as
    // MixerRoutine undoes both only in its later steps.
    if (Smoothie* glass = nextSmoothie_.Get()) {
        glass->StopVisuals();
        glass->SetIsSelectable(true);
    }
    if (SceneObject* button = startButton.Get()) button->GetTransform().SetLocalRotation(0);
    ResetMachine();
}

// A mix running now ends here; the next enabling resets the machine (and ends its tweens).
void Mixer::OnDisable() {
    // mixing_ stands for MixerRoutine alone; SlowDownRoutine is started without keeping a handle,
    // so stopping by handle would miss it.
    StopAllRoutines();
    mixing_ = {};
    activeObject_.Reset();
}

// Runs on enabling and at the end of MixerRoutine. It leaves contents_ alone, because both callers
// have already emptied it through ClearContents.
void Mixer::ResetMachine() {
    // A pour's tween ends in the frame the routine gets here; it must not land after the reset.
    auto& tweens = GetObject().GetWorld()->GetModule<TweenManager>();
    if (SpriteRenderer* shown = liquid.Get()) tweens.KillTarget(shown->GetObject());
    if (Transform* inside = maskInside.Get()) tweens.KillTarget(inside->Owner());
    if (ParticleSystem* whirl = mixEffect.Get()) {
        // SlowDownRoutine ends with the speed at 0, which would leave the next whirl frozen.
        whirl->simulationSpeed = 1;
        whirl->Clear();
        whirl->Stop();
    }
    // The jug's filling is shown by scale: a mix grows the liquid from height 0 to 1, and a pour
    // takes maskInside to transferEndScale. Both go back to their starting values here.
    if (SpriteRenderer* shown = liquid.Get()) shown->GetTransform().SetLocalScale({1, 0, 0});
    if (Transform* inside = maskInside.Get()) inside->SetLocalScale({1, 1, 1});
    if (SceneObject* top = maskTop.Get()) top->SetActive(true);
    if (MixerLid* l = lid.Get()) l->SetIsLocked(false);
    movedContents_.clear();
    isReady_ = true;
    phase_ = MixerPhase::Ready;
}

void Mixer::ClearContents() {
    for (const Ref<MixerIngredient>& piece : contents_)
        if (MixerIngredient* p = piece.Get()) p->GetObject().GetWorld()->Destroy(p->GetObject());
    contents_.clear();
    movedContents_.clear();
}

void Mixer::SetNextSmoothie(Smoothie* smoothie) { nextSmoothie_.Reset(smoothie); }

void Mixer::OnTriggerEnter(Collider& other) {
    if (!isReady_) return;
    Core::PhysicsObject* item = PhysicsObjectOf(other);
    if (!item || !item->GetObject().GetComponent<MixerItem>()) return;
    // An item still under remote control is only remembered; OnUpdate adds it once it falls.
    if (item->isRemoteControlled()) activeObject_.Reset(item);
    else Add(*item);
}

void Mixer::OnTriggerExit(Collider& other) {
    // An item carried out again before it falls must not be added later.
    if (PhysicsObjectOf(other)) activeObject_.Reset();
}

// Looks for the first template whose sprite matches the item's and replaces the item with a copy
// of it. An item with no sprite or no matching template stays in the world untouched.
void Mixer::Add(Core::PhysicsObject& item) {
    SceneObject& dropped = item.GetObject();
    const SpriteRenderer* shown = dropped.GetComponent<SpriteRenderer>();
    if (!shown || !shown->sprite) return;
    MixerIngredient* templ = nullptr;
    for (const Ref<MixerIngredient>& candidate : ingredients) {
        MixerIngredient* c = candidate.Get();
        const SpriteRenderer* look = c ? c->renderer.Get() : nullptr;
        if (look && SameSprite(look->sprite, shown->sprite)) {
            templ = c;
            break;
        }
    }
    if (!templ) return;
    const Transform& source = templ->GetTransform();
    Vec3 at = dropStartNode ? dropStartNode->Position() : source.Position();
    // With the start node at x = 2 and a range of -0.5 to 0.5, the piece appears between 1.5 and
    // 2.5. Without a start node the template's own position is the base.
    at.x += Random::Range(dropOffsetRange.x, dropOffsetRange.y);
    SceneObject* parent = source.Parent() ? &source.Parent()->Owner() : nullptr;
    SceneObject& copy = Instantiate(templ->GetObject(), at, source.Rotation(), parent);
    copy.SetActive(true);
    dropped.GetWorld()->Destroy(dropped);
    // OnUpdate takes a closed lid over a filled jug as the signal to start, so the lid has to open
    // before the new piece is counted. Open sets its flag at once, not at the end of the swing.
    if (MixerLid* l = lid.Get(); l && !l->isOpen()) l->Open();
    if (auto* piece = copy.GetComponent<MixerIngredient>()) contents_.emplace_back(piece);
}

void Mixer::StartMix(bool waitForStart) {
    // The routine sets isReady at once, so the frame update starts no second one.
    mixing_ = StartRoutine(MixerRoutine(waitForStart));
}

void Mixer::OnUpdate() {
    if (!isReady_) return;
    if (Core::PhysicsObject* held = activeObject_.Get(); held && held->isFalling()) {
        // Forgotten before it is added, so an item that no template matches is tried once and not
        // again in each frame.
        activeObject_.Reset();
        Add(*held);
    }
    if (!contents_.empty()) {
        const MixerLid* l = lid.Get();
        // The closed lid counts only because contents_ is not empty; an empty jug may stay shut
        // without starting anything.
        if (Core::InputManager::TouchDown(startButton.Get()) || (l && !l->isOpen())) {
            StartMix(false);
            return;
        }
    }
    // Full: a piece that has been seen falling and has come to rest with its top at the brim.
    const float brim = maxNode ? maxNode->Position().y : 0;
    for (const Ref<MixerIngredient>& ref : contents_) {
        MixerIngredient* piece = ref.Get();
        const Rigidbody* body = piece ? piece->rigidbody.Get() : nullptr;
        if (!body) continue;
        // A new piece may hang still above the brim before gravity has moved it. Asking that it
        // was seen moving first keeps it from counting as a full jug.
        const bool seen = std::find(movedContents_.begin(), movedContents_.end(), ref) != movedContents_.end();
        // With the brim at 3, a piece at y = 2.2 whose sprite is 0.9 high has its top at 3.1: once
        // it has moved and slowed to 0.1 or less, the jug is full.
        if (body->Velocity().Length() > kMovingSpeed) {
            if (!seen) movedContents_.push_back(ref);
        } else if (seen && maxNode && piece->GetTopPosition() >= brim) {
            // A full jug closes and locks its lid at once, but the mix itself waits for the
            // switch.
            StartMix(true);
            return;
        }
    }
}

// A mixStopDuration of 0 lies within its range: SlowDownRoutine then finishes in one step instead
// of dividing by it.
ORVEL_REGISTER_COMPONENT(Mixer) {
    type.Field("ingredients", &Mixer::ingredients)
        .Field("dropStartNode", &Mixer::dropStartNode)
        .Field("dropOffsetRange", &Mixer::dropOffsetRange)
        .Range(NumberRange::From(-100, 100))
        .Field("startButton", &Mixer::startButton)
        .Field("maskTop", &Mixer::maskTop)
        .Field("maskInside", &Mixer::maskInside)
        .Field("maxNode", &Mixer::maxNode)
        .Field("lid", &Mixer::lid)
        .Field("transferArea", &Mixer::transferArea)
        .Field("mixDelay", &Mixer::mixDelay)
        .Range(NumberRange::From(0, 60))
        .Field("mixDuration", &Mixer::mixDuration)
        .Range(NumberRange::From(0, 60))
        .Field("mixStopDuration", &Mixer::mixStopDuration)
        .Range(NumberRange::From(0, 60))
        .Field("mixShakeDuration", &Mixer::mixShakeDuration)
        .Range(NumberRange::From(0, 60))
        .Field("mixShakeForce", &Mixer::mixShakeForce)
        .Range(NumberRange::From(0, 100))
        .Field("mixShakeEaseType", &Mixer::mixShakeEaseType)
        .Field("mixEffect", &Mixer::mixEffect)
        .Field("liquid", &Mixer::liquid)
        .Field("liquidAlpha", &Mixer::liquidAlpha)
        .Range(NumberRange::From(0, 1))
        .Field("transferEndScale", &Mixer::transferEndScale)
        .Range(NumberRange::From(0, 100))
        .Field("transferDuration", &Mixer::transferDuration)
        .Range(NumberRange::From(0, 60))
        .Field("transferEaseType", &Mixer::transferEaseType)
        .Field("dropZone", &Mixer::dropZone)
        .Field("audioMixing", &Mixer::audioMixing)
        .Field("audioSwitch", &Mixer::audioSwitch)
        .Field("audioFillGlass", &Mixer::audioFillGlass);
}

}  // namespace Orvel::Game
