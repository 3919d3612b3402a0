/*
 * Places a shadow sprite under a caster and scales it by height and, if asked, by tilt. Creation
 * records the offset from the anchor and the starting scale; late updates work from these, either
 * casting a ray down to find the ground or keeping the starting height. The caster's last position
 * is stored at the end of an update, so that a selection change can cancel the jump it causes.
 */
#include "core/physics/Shadow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/foundation/CallbackListField.h"
#include "core/input/SelectableContent.h"
#include "core/physics/Ground.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMaskField.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void Shadow::OnCreate() {
    if (!caster) throw std::runtime_error("Caster can't be null! Object: " + GetObject().Name());
    if (!anchor) anchor = caster;
    renderer_ = GetObject().GetComponent<SpriteRenderer>();
    Transform& own = GetTransform();
    startScale_ = own.LocalScale();
    // When not following the ground, this is the fixed height at which the shadow is kept.
    startPositionY_ = canFollowGround ? anchor->Position().y : own.Position().y;
    startDistance_ = {own.Position().x - anchor->Position().x, own.Position().y - anchor->Position().y};
    // An empty mask means the "Ground" layer, or no layer at all if that name does not exist.
    if (layerMask == 0) {
        int ground = Layers::NameToLayer("Ground");
        layerMask = ground >= 0 ? Layers::MaskOf(ground) : Layers::kNone;
    }
    if (SelectableContent* s = caster->Owner().GetComponent<SelectableContent>()) {
        selectable_ = s;
        // The callback holds a Ref, not a bare this, so a call after the shadow has gone does
        // nothing.
        Ref<Shadow> self(this);
        selectHandle_ = s->onSelectChange.Add([self](bool selected) {
            if (self) self->OnCasterSelectChange(selected);
        });
    }
}

void Shadow::OnDestroy() {
    if (SelectableContent* s = selectable_.Get()) s->onSelectChange.Remove(selectHandle_);
}

void Shadow::OnCasterSelectChange(bool isSelected) {
    // A caster lifted from 2 to 2.5 on selection gives -0.5, which takes the lift back out of the
    // height sums. Deselecting clears it.
    casterOffset_ = isSelected && caster ? lastFramePosition_.y - caster->Position().y : 0.0f;
}

float Shadow::TiltFactor() const {
    if (!isRotationBased || !caster) return 1.0f;
    float angle = std::fmod(caster->Rotation(), 360.0f);
    // fmod keeps the sign, so -90 becomes 270 here and is folded to 90 below. With a
    // rotationScaleFactor of 1 that gives 90 * -0.0056 + 1 = 0.496.
    if (angle < 0) angle += 360.0f;
    if (angle > 180.0f) angle = 360.0f - angle;
    return rotationScaleFactor * (angle * -0.0056f) + 1.0f;
}

void Shadow::Place(float x, float y, float z, float heightAbove, float tilt, bool scaled) {
    Transform& own = GetTransform();
    own.SetPosition({x, y, z});
    if (!scaled) return;
    // Without a ground the scale stays as it is: multiplying it by the tilt again every frame would
    // shrink the shadow away.
    float t = maxDistance > 0 ? std::clamp(heightAbove / maxDistance, 0.0f, 1.0f) : 1.0f;
    // Goes from 1 at no height to minScale at maxDistance: with minScale 0.5, maxDistance 4 and
    // height 2, t is 0.5 and the factor 0.75 before tilt. It multiplies the starting scale, so
    // nothing builds up over frames.
    float f = (1.0f + (minScale - 1.0f) * t) * tilt;
    own.SetLocalScale(startScale_ * f);
}

void Shadow::OnLateUpdate() {
    if (!caster || !anchor) return;
    const bool casterActive = caster->Owner().ActiveInHierarchy();
    if (SpriteRenderer* r = renderer_.Get(); r && r->Enabled() != casterActive) r->SetEnabled(casterActive);
    if (!casterActive) return;

    const float tilt = TiltFactor();
    const Vec3 anchorPosition = anchor->Position();
    const float x = anchorPosition.x + startDistance_.x;
    // The anchor's local height does not change as the caster turns, so a rotation does not move
    // the ray's start up or down.
    const float originY = isRotationBased ? caster->Position().y + anchor->LocalPosition().y
                                          : anchorPosition.y + startDistance_.y + casterOffset_;
    const float ownZ = GetTransform().Position().z;
    if (canFollowGround) {
        const Vec2 origin{x, originY};
        int count = Physics::RaycastAll(origin, {0, -1}, kGroundRayLength, hits_, layerMask);
        const RaycastHit* ground = nullptr;
        // A first hit that carries Ground is taken without the overlap test; a distance of 0 is
        // turned down further on.
        if (count > 0 && hits_[0].collider && hits_[0].collider->GetObject().GetComponent<Ground>()) {
            ground = &hits_[0];
        } else {
            // A surface below, not one the ray starts inside.
            for (int i = 0; i < count && !ground; ++i)
                if (hits_[i].collider && !hits_[i].collider->OverlapPoint(origin)) ground = &hits_[i];
        }
        if (ground && ground->distance > 0) {
            float h = anchorPosition.y + startDistance_.y + casterOffset_ - ground->point.y;
            Place(x, ground->point.y, 0.0f, h, tilt, true);
        } else {
            Place(x, originY, ownZ, 0, tilt, false);
        }
        for (RaycastHit& hit : hits_) hit = {};
    } else {
        // Comes down to the anchor's rise since creation: with the anchor at 5 and the shadow at
        // 3, the offset is -2, and an anchor now at 7 gives 7 - 3 - 2 = 2.
        float h = anchorPosition.y - startPositionY_ + startDistance_.y + casterOffset_;
        Place(x, startPositionY_, ownZ, h, tilt, true);
    }
    lastFramePosition_ = caster->Position();
}

ORVEL_REGISTER_COMPONENT(Shadow) {
    type.Field("caster", &Shadow::caster)
        .Field("anchor", &Shadow::anchor)
        .Field("minScale", &Shadow::minScale)
        .Field("maxDistance", &Shadow::maxDistance)
        .Field("canFollowGround", &Shadow::canFollowGround)
        .Field("isRotationBased", &Shadow::isRotationBased)
        .Field("rotationScaleFactor", &Shadow::rotationScaleFactor)
        .Field("layerMask", &Shadow::layerMask);
}

}  // namespace Orvel::Core
