/*
 * Hands out copies of template objects, one for each touch on this object. The first frame checks
 * and hides the templates; each touch then picks one, places its copy under the finger and makes
 * it the selected object. Reduce counts the copies, hides the stock visuals and removes the cloner
 * when the last copy is taken.
 */
#include "core/content/ContentCloner.h"

#include <algorithm>

#include "core/audio/AudioPlayer.h"
#include "core/input/InputManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void ContentCloner::OnFirstFrame() {
    World& world = *GetObject().GetWorld();
    const bool anyMissing =
        std::any_of(sourceObjects.begin(), sourceObjects.end(), [](const Ref<SceneObject>& o) { return !o; });
    // Without a single source, an empty list or one missing entry is enough to give up and remove
    // the component.
    if (!sourceObject && (sourceObjects.empty() || anyMissing)) {
        Log::Error("Invalid source object(s) for: ", GetObject().Name());
        world.Destroy(*this);
        return;
    }
    // Templates stay in the scene but inactive, which is why OnTouchDown activates each copy.
    if (SceneObject* source = sourceObject.Get()) source->SetActive(false);
    if (!sourceObjects.empty()) {
        std::vector<int> indexes;
        // The queue holds positions in sourceObjects, so three sources give 0, 1 and 2.
        for (int i = 0; i < static_cast<int>(sourceObjects.size()); ++i) indexes.push_back(i);
        indices_.SetupFrom(indexes);
        indices_.FillQueueIfNeeded();
        for (const auto& source : sourceObjects) source->SetActive(false);
    }
    // Zero leaves nothing to hand out. A negative count means no limit, since Reduce counts down
    // only from positive values.
    if (maxClones == 0) {
        Log::Error("Useless ContentCloner: ", GetObject().Name());
        world.Destroy(*this);
    }
}

SceneObject* ContentCloner::NextTemplate() {
    // A single source takes precedence over the list, and the queue is then not used.
    if (SceneObject* source = sourceObject.Get()) return source;
    const int index = indices_.Fetch();
    if (index < 0 || index >= static_cast<int>(sourceObjects.size())) return nullptr;
    return sourceObjects[static_cast<size_t>(index)].Get();
}

void ContentCloner::OnTouchDown() {
    SceneObject* source = NextTemplate();
    if (!source) return;
    const Vec3 finger = InputManager::GetWorldPosition();
    SceneObject* parent = parentToRoot ? &GetTransform().Root().Owner() : &GetObject();
    SceneObject& copy = Instantiate(*source, {finger.x, finger.y, 0}, 0, parent);
    copy.SetActive(true);
    // Stored before Reduce, which may need to move this copy out of an object about to be
    // destroyed.
    lastClone_ = &copy;
    // Input moves on to the copy, so the same touch goes on with it instead of this object.
    InputManager::SetMainHitAndSelectObject(&copy, false);
    if (audioClip) AudioPlayer::Play(audioClip);
    Reduce();
}

void ContentCloner::Reduce() {
    World& world = *GetObject().GetWorld();
    if (maxClones > 0) {
        --maxClones;
        if (maxClones == 0) {
            if (destroyGoOnEmpty) {
                // The last clone may lie inside this object (parentToRoot off, or this object
                // is its own root): it leaves first, or it would go with the object under the finger.
                if (SceneObject* clone = lastClone_.Get(); clone && clone->GetTransform().IsChildOf(GetTransform())) {
                    Transform* outside = GetTransform().Parent();
                    clone->GetTransform().SetParent(outside, true);
                }
                world.Destroy(GetObject());
            } else {
                world.Destroy(*this);
            }
        }
    }
    if (!visuals.empty() && maxClones >= 0) {
        // Visuals disappear from the front once fewer copies than visuals remain. With three
        // visuals, 4 left gives -1 and hides none, 2 left hides the first, and 0 left hides all
        // three.
        const int hide = static_cast<int>(visuals.size()) - maxClones;
        for (int i = 0; i < hide && i < static_cast<int>(visuals.size()); ++i)
            if (SceneObject* v = visuals[static_cast<size_t>(i)].Get()) v->SetActive(false);
    }
}

ORVEL_REGISTER_COMPONENT(ContentCloner) {
    // The range starts at -1 to admit the unlimited setting.
    type.Field("maxClones", &ContentCloner::maxClones).Range(NumberRange::From(-1, 1000000))
        .Field("destroyGoOnEmpty", &ContentCloner::destroyGoOnEmpty)
        .Field("visuals", &ContentCloner::visuals)
        .Field("parentToRoot", &ContentCloner::parentToRoot)
        .Field("sourceObject", &ContentCloner::sourceObject)
        .Field("sourceObjects", &ContentCloner::sourceObjects)
        .Field("audioClip", &ContentCloner::audioClip);
}

}  // namespace Orvel::Core
