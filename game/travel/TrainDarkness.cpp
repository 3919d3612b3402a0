/*
 * Darkens the train by switching off its sprites, shapes, smoke and figures and showing eye
 * objects in the figures' places, then restores what it had switched off. OnCreate gathers the
 * renderers and files the eyes by figure type. Activate runs a routine that calls SwitchOn at once
 * or SwitchOff after a delay. The dimmed and hidden lists carry the earlier state from one to the
 * other.
 */
#include "game/travel/TrainDarkness.h"

#include "core/characters/CharacterManager.h"
#include "core/foundation/RoutineRunner.h"
#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace Orvel::Game {

void TrainDarkness::OnCreate() {
    for (const Ref<SceneObject>& e : eyes) {
        SceneObject* eye = e.Get();
        if (!eye) continue;
        const auto kind = Core::ParseCharacter(eye->Name());
        // An unknown name gets the first index past the table, so the test below catches it
        // together with a type that has no slot.
        const auto slot = kind ? static_cast<size_t>(*kind) : lookup_.size();
        if (slot >= lookup_.size()) {
            Log::Error("TrainDarkness on '", GetObject().Name(), "': eye object '", eye->Name(),
                       "' is not named after a figure (field 'eyes')");
        } else if (lookup_[slot]) {
            Log::Error("TrainDarkness on '", GetObject().Name(), "': a second eye object for ", eye->Name(),
                       " (field 'eyes')");
        } else {
            lookup_[slot] = eye;
        }
        // Rejected eye objects are hidden as well, so a wrongly named one does not show in the
        // scene.
        eye->SetActive(false);
    }
    // SwitchOff gives every filed eye this one parent, so the eye objects need to share it in the
    // scene, and the first entry must be set.
    if (!eyes.empty() && eyes[0]) eyeParent_ = eyes[0]->GetTransform().Parent();
    if (SceneObject* root = trainVisualsRoot.Get()) {
        std::vector<SpriteRenderer*> found;
        root->GetComponentsInChildren<SpriteRenderer>(found, true);
        for (SpriteRenderer* r : found) trainRenderers_.emplace_back(r);
    }
}

void TrainDarkness::Activate(bool activate) {
    auto* runner = Core::SystemManager::Get<Core::RoutineRunner>();
    // The routine belongs to the shared runner and can outlive this component, so it works through
    // a Ref.
    runner->StartRoutine(DarknessRoutine(Ref<TrainDarkness>(this), activate));
}

Routine TrainDarkness::DarknessRoutine(Ref<TrainDarkness> self, bool activate) {
    if (!activate) {
        // Read before the wait; the component is looked up again afterwards because it may have
        // gone meanwhile.
        const float delay = self ? self->delayDeactivation : 0.0f;
        co_await Seconds(delay);
    }
    if (TrainDarkness* d = self.Get()) activate ? d->SwitchOn() : d->SwitchOff();
}

void TrainDarkness::SwitchOn() {
    if (dark_) return;  // already dark: what to restore was noted the first time
    dark_ = true;
    dimmedRenderers_.clear();
    // Only renderers enabled at this moment are noted, so one that was off before the dark stays
    // off after it.
    for (const Ref<SpriteRenderer>& r : trainRenderers_)
        if (SpriteRenderer* renderer = r.Get(); renderer && renderer->Enabled()) {
            renderer->SetEnabled(false);
            dimmedRenderers_.push_back(r);
        }
    dimmedShapes_.clear();
    for (const Ref<SpriteShape>& s : trainShapes)
        if (SpriteShape* shape = s.Get(); shape && shape->Enabled()) {
            shape->SetEnabled(false);
            dimmedShapes_.push_back(s);
        }
    if (SceneObject* smoke = trainSmokeEffect.Get()) {
        // Keeps SwitchOff from turning on smoke that was already off.
        smokeWasActive_ = smoke->ActiveSelf();
        smoke->SetActive(false);
    }
    hidden_.clear();
    std::vector<Ref<Core::Character>> figures;
    // The figures are collected first and switched off afterwards, so the changes cannot disturb
    // the manager's walk over them.
    Core::CharacterManager::GetAllCharacters([&](Core::Character* c) {
        if (c) figures.emplace_back(c);
    });
    for (const Ref<Core::Character>& ref : figures) {
        Core::Character* c = ref.Get();
        if (!c) continue;
        // Where the eyes go is read while the figure is still there: a switched-off collider has
        // no bounds to speak of.
        const Vec3 at = c->GetTransform().Position();
        const Collider* collider = c->GetCollider();
        // The extents are half the size: with extents.y 0.6 and offset 0.1 the eyes sit 1.3 above
        // the figure's position. Without a collider only the offset counts.
        const float height = collider ? 2 * collider->GetBounds().extents.y : 0.0f;
        // A figure that was already hidden is not listed, so SwitchOff will not reveal it.
        if (c->GetObject().ActiveSelf()) {
            c->GetObject().SetActive(false);
            hidden_.push_back(ref);
        }
        const auto slot = static_cast<size_t>(c->type());
        SceneObject* eye = slot < lookup_.size() ? lookup_[slot].Get() : nullptr;
        if (!eye) continue;
        Transform* parent = &c->GetTransform();
        // Climbs up to three levels from the figure, or to the topmost ancestor if there are
        // fewer. An eye placed under the figure itself would be hidden along with it.
        for (int up = 0; up < 3 && parent->Parent(); ++up) parent = parent->Parent();
        eye->GetTransform().SetParent(parent);
        // Set after the change of parent, so the eye ends at this world position whatever it hangs
        // on.
        eye->GetTransform().SetPosition(at + Vec3{0, height + offset, 0});
        eye->SetActive(true);
    }
}

void TrainDarkness::SwitchOff() {
    // A repeated call, or one with no SwitchOn before it, changes nothing.
    if (!dark_) return;
    dark_ = false;
    for (const Ref<SpriteRenderer>& r : dimmedRenderers_)
        if (SpriteRenderer* renderer = r.Get()) renderer->SetEnabled(true);
    for (const Ref<SpriteShape>& s : dimmedShapes_)
        if (SpriteShape* shape = s.Get()) shape->SetEnabled(true);
    dimmedRenderers_.clear();
    dimmedShapes_.clear();
    if (SceneObject* smoke = trainSmokeEffect.Get(); smoke && smokeWasActive_) smoke->SetActive(true);
    // Goes through all filed eyes, shown or not, and takes them back from the figures' branches to
    // their own parent.
    for (const Ref<SceneObject>& e : lookup_)
        if (SceneObject* eye = e.Get()) {
            eye->SetActive(false);
            eye->GetTransform().SetParent(eyeParent_.Get());
        }
    for (const Ref<Core::Character>& ref : hidden_)
        if (Core::Character* c = ref.Get()) c->GetObject().SetActive(true);
    hidden_.clear();
}

ORVEL_REGISTER_COMPONENT(TrainDarkness) {
    type.Field("trainVisualsRoot", &TrainDarkness::trainVisualsRoot)
        .Field("eyes", &TrainDarkness::eyes)
        .Field("offset", &TrainDarkness::offset)
        .Range(NumberRange::From(-100, 100))
        .Field("delayDeactivation", &TrainDarkness::delayDeactivation)
        .Range(NumberRange::From(0, 60))
        .Field("trainShapes", &TrainDarkness::trainShapes)
        .Field("trainSmokeEffect", &TrainDarkness::trainSmokeEffect);
}

}  // namespace Orvel::Game
