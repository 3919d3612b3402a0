/*
 * Switches a container between two looks by activating one object and deactivating the other, and
 * treats the open look's active flag as the state itself. Creation settles which collider is used
 * and then applies the starting state without callbacks; later taps and data operations go through
 * the same ChangeState. When the collider was made here, boxes measured once at creation are
 * swapped in with each change.
 */
#include "core/content/ContentsObject.h"

#include <vector>

#include "core/foundation/CallbackListField.h"
#include "core/input/InputManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace Orvel::Core {

bool ContentsObject::isOpen() const {
    SceneObject* look = open.Get();
    return look && look->ActiveSelf();
}

void ContentsObject::OnCreate() {
    box_ = GetObject().GetComponent<BoxCollider>();
    // A collider already on the object keeps its authored size: this flag stops ChangeState from
    // resizing it.
    ignoreAutoChange_ = static_cast<bool>(box_);
    if (allowManual && !box_) {
        // Measured before the first ChangeState, which already reads these boxes.
        const Bounds sharedBounds = GetBounds(shared.Get());
        boundsOpen_ = Padded(GetBounds(open.Get()), sharedBounds);
        boundsClosed_ = Padded(GetBounds(closed.Get()), sharedBounds);
        auto& box = GetObject().AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box_ = &box;
    }
    ChangeState(startsOpen, false);
}

Bounds ContentsObject::Padded(Bounds look, const Bounds& sharedBounds) const {
    look.Encapsulate(Vec2{sharedBounds.Min().x, sharedBounds.Min().y});
    look.Encapsulate(Vec2{sharedBounds.Max().x, sharedBounds.Max().y});
    look.extents.x += padding * 0.5f;
    look.extents.y += padding * 0.5f;
    return look;
}

// The box starts as a point at the origin, so the result takes in the container's position even
// when the sprites lie to one side: sprites from x 1 to 3 give a box from 0 to 3.
Bounds ContentsObject::GetBounds(const SceneObject* object) const {
    Bounds bounds;  // a point at the container's position, in coordinates relative to it
    if (!object) return bounds;
    const Vec3 origin = GetTransform().Position();
    std::vector<SpriteRenderer*> renderers;
    object->GetComponentsInChildren<SpriteRenderer>(renderers, true);
    for (SpriteRenderer* r : renderers) {
        const Bounds b = r->GetBounds();
        bounds.Encapsulate(Vec2{b.Min().x - origin.x, b.Min().y - origin.y});
        bounds.Encapsulate(Vec2{b.Max().x - origin.x, b.Max().y - origin.y});
    }
    return bounds;
}

void ContentsObject::ChangeState(bool toOpen, bool invokeCallback) {
    SceneObject* shown = (toOpen ? open : closed).Get();
    SceneObject* hidden = (toOpen ? closed : open).Get();
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
    // Silent at creation, because OnCreate passes false. The source is taken from the look just
    // shown, so each look can have its own sound.
    if (playAudio && invokeCallback && shown)
        if (auto* audio = shown->GetComponent<AudioSource>()) audio->Play();
    if (SceneObject* c = contents.Get()) c->SetActive(toOpen);
    if (allowManual && !ignoreAutoChange_)
        if (BoxCollider* box = box_.Get()) {
            const Bounds& b = toOpen ? boundsOpen_ : boundsClosed_;
            box->SetOffset({b.center.x, b.center.y});
            box->SetSize({b.extents.x * 2, b.extents.y * 2});
        }
    // Invoked last, so listeners find the looks, contents and collider already in the new state.
    if (invokeCallback) stateEvent.Invoke(toOpen);
}

void ContentsObject::OnUpdate() {
    if (allowManual && InputManager::TouchUp() && InputManager::IsObjectMainSelect(&GetObject()))
        ChangeState(!isOpen(), true);
}

ORVEL_REGISTER_COMPONENT(ContentsObject) {
    type.Field("shared", &ContentsObject::shared)
        .Field("open", &ContentsObject::open)
        .Field("closed", &ContentsObject::closed)
        .Field("padding", &ContentsObject::padding).Range(NumberRange::From(0, 1000))
        .Field("contents", &ContentsObject::contents)
        .Field("allowManual", &ContentsObject::allowManual)
        .Field("startsOpen", &ContentsObject::startsOpen)
        .Field("playAudio", &ContentsObject::playAudio)
        .Field("stateEvent", &ContentsObject::stateEvent)
        .Operation("ChangeState", &ContentsObject::ChangeStateOperation)
        .Operation("SetAllowManual", &ContentsObject::SetAllowManual);
}

}  // namespace Orvel::Core
