/*
 * Derives one factor from the base's GetScale and uses it in a fixed order: the object's own
 * scale, then the y shift, then the inverse on the direct children. It multiplies the scale it
 * finds, so a second run would compound the first.
 */
#include "shell/adapt/ScaleAdapt.h"

#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using namespace Orvel;

void ScaleAdapt::OnCreate() {
    // scaleFactor weights the distance from 1: GetScale() of 1.2 with scaleFactor 0.5 gives 1.1.
    // With scaleUp off this is mirrored around 1 to 0.9.
    float s = (GetScale() - 1) * scaleFactor + 1;
    if (!scaleUp) s = 2 - s;
    Transform& t = GetTransform();
    const Vec3 l = t.LocalScale();
    const Vec3 scaled{s * l.x, onlyWidth ? l.y : s * l.y, 1};
    t.SetLocalScale(scaled);
    // Uses the y scale from before the change. The term s - 1 turns negative when shrinking, which
    // reverses the shift.
    const float o = l.y * positionOffsetPercentage * (s - 1) * GetScreenSize().y;
    if (o != 0) {
        Vec3 p = t.LocalPosition();
        p.y += o;
        t.SetLocalPosition(p);
    }
    // A zero on either axis has no inverse, so the children are left as they are.
    if (!childrenKeepScale || scaled.x == 0 || scaled.y == 0) return;
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform* child = t.GetChild(i);
        const Vec3 c = child->LocalScale();
        child->SetLocalScale({c.x / scaled.x, c.y / scaled.y, 1});
    }
}

ORVEL_REGISTER_COMPONENT(ScaleAdapt) {
    type.Inherit<AdaptBase>();
    type.Field("scaleUp", &ScaleAdapt::scaleUp)
        .Field("onlyWidth", &ScaleAdapt::onlyWidth)
        .Field("positionOffsetPercentage", &ScaleAdapt::positionOffsetPercentage)
        .Range(NumberRange::From(-100, 100))
        .Field("scaleFactor", &ScaleAdapt::scaleFactor)
        .Range(NumberRange::From(-100, 100))
        .Field("childrenKeepScale", &ScaleAdapt::childrenKeepScale);
}
