#include "core/foundation/TransformExtensions.h"

#include <stdexcept>

#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void TransformExtensions::Confine(Transform& transform, const Bounds& bounds) {
    const Vec3 min = bounds.Min();
    const Vec3 max = bounds.Max();
    Vec3 p = transform.Position();
    const Vec3 confined{Math::Clamp(p.x, min.x, max.x), Math::Clamp(p.y, min.y, max.y), p.z};
    if (confined != p) transform.SetPosition(confined);
}

void TransformExtensions::Swap(Transform& transform, Transform& withSibling) {
    // Roots are siblings only within one scene.
    if (transform.Parent() != withSibling.Parent() ||
        transform.Owner().GetScene() != withSibling.Owner().GetScene())
        throw std::invalid_argument("Can't swap with non-sibling!");
    const int a = transform.GetSiblingIndex();
    const int b = withSibling.GetSiblingIndex();
    if (a == b) return;
    Transform& lower = a < b ? transform : withSibling;
    Transform& upper = a < b ? withSibling : transform;
    const int low = a < b ? a : b;
    const int high = a < b ? b : a;
    // Moving the lower one up shifts the ones between down by one, the upper one to high − 1.
    lower.SetSiblingIndex(high);
    upper.SetSiblingIndex(low);
}

}  // namespace Orvel::Core
