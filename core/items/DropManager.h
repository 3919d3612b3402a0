#pragma once
// Hands a released object to the one target that takes it: the first object under the finger
// whose first target of the object's drop kind accepts it, else (when the object allows it) the
// first accepting target on the nearest figure, if that figure overlaps the object. The manager
// never looks at the kind's value; the target decides.
#include <vector>

#include "core/characters/CharacterManager.h"
#include "core/characters/ICharacter.h"
#include "core/foundation/BoundsExtensions.h"
#include "core/input/InputManager.h"
#include "core/items/DropTarget.h"
#include "core/items/IDropable.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"

namespace Orvel::Core {

// The drop manager's part of a world: it keeps nothing between drops, only the buffer its walk
// over a figure's targets reuses, so a drop allocates nothing once it is sized.
struct DropManagerState : Service {
    DropManagerState() { targets.reserve(8); }
    std::vector<Ref<Component>> targets;
    int walking = 0;
};

class DropManager {
public:
    // The chosen target's answer, or false when none qualifies. Without a running world, false.
    template <class T>
    static bool HandleDrop(SceneObject& go, IDropable<T>& obj) {
        DropTarget<T>* target = FindTarget<T>(go, obj);
        return target && target->HandleDrop(go, obj);
    }

    // The target HandleDrop would hand the object to, or null.
    template <class T>
    static DropTarget<T>* FindTarget(SceneObject& go, IDropable<T>& obj) {
        if (!Services::Running()) return nullptr;
        DropTarget<T>* found = InputManager::FindComponentInObjectHit<DropTarget<T>>(
            [&obj](DropTarget<T>* t) {
                return !t->disableDropable() && t->GetObject().ActiveInHierarchy() && obj.AllowDrop(*t);
            },
            false);
        if (found || !obj.checkCharacters()) return found;
        return FindOnNearestFigure<T>(go, obj);
    }

private:
    template <class T>
    static DropTarget<T>* FindOnNearestFigure(SceneObject& go, IDropable<T>& obj) {
        const Collider* own = go.GetComponent<Collider>();
        if (!own) return nullptr;
        const Bounds ownBounds = own->GetBounds();
        ICharacter* figure = CharacterManager::GetClosestCharacter(go.GetTransform().Position(), 0, false);
        if (!figure || !figure->GetSceneObject().ActiveInHierarchy()) return nullptr;
        const Collider* body = figure->GetCollider();
        if (!body || !BoundsExtensions::Intersects2D(body->GetBounds(), ownBounds, false)) return nullptr;

        // AllowDrop is the object's own code: walk a snapshot so it cannot disturb the walk.
        DropManagerState& state = *RunningService<DropManagerState>();
        std::vector<Ref<Component>> nested;
        std::vector<Ref<Component>>& walk = state.walking == 0 ? state.targets : nested;
        walk.clear();
        for (const auto& c : figure->GetSceneObject().Components())
            if (!c->IsHidden() && dynamic_cast<DropTarget<T>*>(c.get())) walk.emplace_back(c.get());
        ++state.walking;
        struct Done {
            DropManagerState& s;
            ~Done() { --s.walking; }
        } done{state};
        for (const Ref<Component>& ref : walk) {
            auto* t = dynamic_cast<DropTarget<T>*>(ref.Get());
            if (t && !t->disableDropable() && obj.AllowDrop(*t)) return t;
        }
        return nullptr;
    }
};

}  // namespace Orvel::Core
