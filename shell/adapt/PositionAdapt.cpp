/*
 * Shifts an object on creation by a share of the screen's extra width, sideways or vertically.
 * Both OnCreate methods scale GetHorizontalDiff, take the sign from the direction and pass the
 * result to Push. Push adds to the current position, so a second run would shift the object again.
 */
#include "shell/adapt/PositionAdapt.h"

#include <span>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

using namespace Orvel;

namespace {

// Moves the object along one axis: anchored position for a UI rectangle, local position otherwise.
void Push(Component& self, int axis, float units) {
    if (auto* rect = self.GetObject().GetComponent<RectTransform>()) {
        // Anchored positions count 100 to a world unit, hence the factor below.
        Vec2 p = rect->AnchoredPosition();
        (axis == 0 ? p.x : p.y) += units * 100;
        rect->SetAnchoredPosition(p);
        return;
    }
    Transform& t = self.GetTransform();
    Vec3 p = t.LocalPosition();
    (axis == 0 ? p.x : p.y) += units;
    t.SetLocalPosition(p);
}

}  // namespace

void PositionAdapt::OnCreate() {
    // Half the extra width is what each side gains: at 1920 x 1080 with percentage 1, 6.83 * 0.5
    // gives about 3.41 units, or 341 for a UI rectangle. On a narrower screen the value is
    // negative and the move reverses.
    const float x = GetHorizontalDiff() * 0.5f * percentage;
    if (x == 0) return;
    Push(*this, 0, direction == EDirection::Right ? x : -x);
}

void Core::PositionVerticalAdapt::OnCreate() {
    // The vertical shift too is driven by the extra width.
    const float x = GetHorizontalDiff() * 0.5f * percentage;
    if (x == 0) return;
    Push(*this, 1, direction == EDirection::Up ? x : -x);
}

// Enum names are found next to the enums (argument-dependent look-up).
inline constexpr EnumName<PositionAdapt::EDirection> kHorizontalNames[] = {
    {"Left", PositionAdapt::EDirection::Left}, {"Right", PositionAdapt::EDirection::Right}};
constexpr std::span<const EnumName<PositionAdapt::EDirection>> EnumNames(PositionAdapt::EDirection) {
    return kHorizontalNames;
}
namespace Orvel::Core {
inline constexpr EnumName<PositionVerticalAdapt::EDirection> kVerticalNames[] = {
    {"Up", PositionVerticalAdapt::EDirection::Up}, {"Down", PositionVerticalAdapt::EDirection::Down}};
constexpr std::span<const EnumName<PositionVerticalAdapt::EDirection>> EnumNames(PositionVerticalAdapt::EDirection) {
    return kVerticalNames;
}
}  // namespace Orvel::Core

ORVEL_REGISTER_COMPONENT(PositionAdapt) {
    type.Inherit<AdaptBase>();
    // The percentage is a plain factor, not hundredths: 1 means half the extra width, and a
    // negative value reverses the direction.
    type.Field("direction", &PositionAdapt::direction)
        .Field("percentage", &PositionAdapt::percentage)
        .Range(NumberRange::From(-100, 100));
}

ORVEL_REGISTER_COMPONENT(Orvel::Core::PositionVerticalAdapt) {
    type.Inherit<AdaptBase>();
    type.Field("direction", &Core::PositionVerticalAdapt::direction)
        .Field("percentage", &Core::PositionVerticalAdapt::percentage)
        .Range(NumberRange::From(-100, 100));
}
