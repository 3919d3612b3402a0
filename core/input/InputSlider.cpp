#include "core/input/InputSlider.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/data/ComponentRegistry.h"
#include "core/foundation/CallbackListField.h"

namespace Orvel::Core {

float InputSlider::GetDelta(float x) const {
    const float t = handleRange != 0 ? Math::Clamp01((x - handleStart) / handleRange) : 0.0f;
    const float value = min + (max - min) * t;
    // Halves go to the even tenth (the default rounding mode).
    return round ? static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) * 0.1) : value;
}

void InputSlider::OnCreate() {
    SelectableContent::OnCreate();
    if (!handle) handle.Reset(&GetTransform());
    Transform& h = *handle;
    Vec3 p = h.LocalPosition();
    p.x = handleStart + handleRange * start;
    h.SetLocalPosition(p);
    // The value the handle starts at (equal to `start` on the default 0..1 range), rounded as
    // every later value is, so a listener never sees a value a drag could not give.
    onUpdate.Invoke(GetDelta(p.x));
}

void InputSlider::OnTouchDrag(Vec2 delta) {
    Transform* h = handle.Get();
    if (!h) return;
    Vec3 p = h->LocalPosition();
    const float before = p.x;
    p.x = Math::Clamp(before + delta.x, handleStart, handleStart + handleRange);
    h->SetLocalPosition(p);
    const float value = GetDelta(p.x);
    if (value != GetDelta(before)) onUpdate.Invoke(value);
}

ORVEL_REGISTER_COMPONENT(InputSlider) {
    type.Inherit<SelectableContent>()
        .Field("min", &InputSlider::min)
        .Field("max", &InputSlider::max)
        .Field("start", &InputSlider::start)
        .Field("round", &InputSlider::round)
        .Field("handle", &InputSlider::handle)
        .Field("handleStart", &InputSlider::handleStart)
        .Field("handleRange", &InputSlider::handleRange)
        .Field("onUpdate", &InputSlider::onUpdate);
}

}  // namespace Orvel::Core
