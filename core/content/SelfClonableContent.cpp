/*
 * Puts a copy in an object's place when it is touched, while the touched object loses this
 * component and goes on without it. The first frame sets an inactive copy aside as the source for
 * later ones; a touch clones it, hands on the reference and the reduced count, and then destroys
 * the component.
 */
#include "core/content/SelfClonableContent.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void SelfClonableContent::OnFirstFrame() {
    // A count of 0 marks the last copy: starting from 2, the copies get 1 and then 0, and the one
    // with 0 drops the component here.
    if (maxClones == 0) {
        GetObject().GetWorld()->Destroy(*this);
        return;
    }
    if (!cleanCopy) {
        SelfClonableContent* copy = Clone();
        if (!copy) return;
        // Clone activates what it makes, so the copy set aside has to be switched off again.
        copy->GetObject().SetActive(false);
        cleanCopy = copy;
    }
}

SelfClonableContent* SelfClonableContent::Clone() {
    const SelfClonableContent* source = cleanCopy ? cleanCopy.Get() : this;
    const Transform& pose = source->GetTransform();
    SceneObject* parent = pose.Parent() ? &pose.Parent()->Owner() : nullptr;
    SceneObject& copy = Instantiate(source->GetObject(), pose.Position(), pose.Rotation(), parent);
    copy.SetName(source->GetObject().Name());
    copy.SetActive(true);
    return copy.GetComponent<SelfClonableContent>();
}

void SelfClonableContent::OnTouchDown() {
    if (!Enabled()) return;
    SelfClonableContent* copy = Clone();
    if (copy) {
        if (maxClones > 0) copy->maxClones = maxClones - 1;
        // Unlimited copies share the clean copy too, rather than each putting away one more.
        copy->cleanCopy = cleanCopy;
    }
    // Reparented only after cloning, since a clone made from this object takes over its current
    // parent.
    if (Transform& root = GetTransform().Root(); parentToRoot && &root != &GetTransform())
        GetTransform().SetParent(&root, true);
    GetObject().GetWorld()->Destroy(*this);
}

ORVEL_REGISTER_COMPONENT(SelfClonableContent) {
    type.Field("maxClones", &SelfClonableContent::maxClones).Range(NumberRange::From(-1, 1000000))
        .Field("parentToRoot", &SelfClonableContent::parentToRoot)
        .Field("cleanCopy", &SelfClonableContent::cleanCopy);
}

}  // namespace Orvel::Core
