#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "core/characters/ICharacter.h"
#include "core/input/InputManager.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/Services.h"

namespace Orvel::Core {

class Character;

// The figures of the running world, in registration order. Kept per world; checked references,
// so a figure destroyed without leaving reads as gone and is skipped.
struct CharacterRegistry : Service {
    CharacterRegistry() { characters.reserve(4); }
    std::vector<Ref<ICharacter>> characters;
    // Reused by walks that run calls; a walk inside a walk takes its own.
    std::vector<Ref<ICharacter>> scratch;
    int walking = 0;
};

// Every figure that exists registers at its creation and leaves when destroyed. Queries are
// generic in the figure class T; a registered figure that is not a T is handed over as none.
// Without a running world every query answers none, 0 or false.
class CharacterManager {
public:
    static void Register(ICharacter& character);
    static void Unregister(ICharacter& character);
    static int Count();

    // callback(T*) with every registered figure, in order. Figures that register or leave while
    // it runs do not change this walk.
    template <class T = Character, class F>
    static void GetAllCharacters(F&& callback) {
        Walk([&](ICharacter& c) {
            callback(As<T>(c));
            return false;
        });
    }

    // The first registered figure for which filter(T*) is true.
    template <class T = Character, class F>
    static T* GetCharacter(F&& filter) {
        ICharacter* found = Walk([&](ICharacter& c) { return static_cast<bool>(filter(As<T>(c))); });
        return found ? As<T>(*found) : nullptr;
    }

    // The T on the main selected object.
    template <class T = Character>
    static T* GetSelectedCharacter() {
        SceneObject* selected = InputManager::GetMainSelectObject();
        return selected ? selected->GetComponent<T>() : nullptr;
    }

    // The first registered figure whose object the finger hits.
    template <class T = Character>
    static T* GetCharacterUnderCursor() {
        ICharacter* found = Find([](ICharacter& c) { return InputManager::IsObjectHit(&c.GetSceneObject()); });
        return found ? As<T>(*found) : nullptr;
    }

    // Only in the frame in which a touch went up (up) or down: the first registered figure whose
    // object is the main hit object (mustBeMain) or among the hit objects.
    template <class T = Character>
    static T* GetCharacterTouch(bool up, bool mustBeMain = true) {
        if (up ? !InputManager::TouchUp() : !InputManager::TouchDown()) return nullptr;
        ICharacter* found = Find([mustBeMain](ICharacter& c) {
            const SceneObject* o = &c.GetSceneObject();
            return mustBeMain ? InputManager::IsObjectMainHit(o) : InputManager::IsObjectHit(o);
        });
        return found ? As<T>(*found) : nullptr;
    }

    // The figure whose collider centre is nearest to the point (in x alone with onlyAxisX);
    // with maxRange > 0 only one nearer than maxRange. Ties keep the earlier figure.
    static ICharacter* GetClosestCharacter(Vec3 point, float maxRange = 0, bool onlyAxisX = false);

    // One registered figure, uniformly at random. Throws when none is registered.
    template <class T = Character>
    static T* GetCharacterRandom() {
        return As<T>(RandomCharacter());
    }

    // Some figure's transform lies within range of the point in x and y (edge included).
    static bool IsAnyCharacterInRange(Vec3 point, float range);

    // The first registered figure active in the hierarchy whose collider bounds meet the bounds.
    template <class T = Character>
    static T* GetCharacterInBounds(const Bounds& bounds) {
        ICharacter* found = Find([&bounds](ICharacter& c) {
            return c.GetSceneObject().ActiveInHierarchy() && Meets(c, bounds);
        });
        return found ? As<T>(*found) : nullptr;
    }

    // Appends every registered figure whose collider bounds meet the bounds, active or not;
    // true if anything was appended.
    template <class T = Character>
    static bool GetCharactersInBounds(const Bounds& bounds, std::vector<Ref<T>>& list) {
        bool any = false;
        Find([&](ICharacter& c) {
            if (Meets(c, bounds)) {
                list.push_back(Ref<T>(As<T>(c)));
                any = true;
            }
            return false;
        });
        return any;
    }

    // How many registered figures have their hierarchy root at root.
    static int GetCharacterCountUnderRoot(const Transform& root);

private:
    template <class T>
    static T* As(ICharacter& c) {
        if constexpr (std::is_same_v<T, ICharacter>)
            return &c;
        else
            return dynamic_cast<T*>(&c);
    }
    static bool Meets(const ICharacter& c, const Bounds& bounds) {
        const Collider* collider = c.GetCollider();
        return collider && collider->GetBounds().Intersects(bounds);
    }
    static ICharacter& RandomCharacter();

    // Stops at the first figure for which pred is true. Runs no outside calls: walks the live list.
    template <class P>
    static ICharacter* Find(P&& pred) {
        CharacterRegistry* r = RunningService<CharacterRegistry>();
        if (!r) return nullptr;
        for (const Ref<ICharacter>& ref : r->characters)
            if (ICharacter* c = ref.Get(); c && pred(*c)) return c;
        return nullptr;
    }

    // As Find, for predicates that run outside calls: walks a snapshot of checked references.
    template <class P>
    static ICharacter* Walk(P&& pred) {
        CharacterRegistry* r = RunningService<CharacterRegistry>();
        if (!r) return nullptr;
        std::vector<Ref<ICharacter>> own;
        std::vector<Ref<ICharacter>>& snapshot = r->walking == 0 ? r->scratch : own;
        snapshot.assign(r->characters.begin(), r->characters.end());
        ++r->walking;
        struct Done {
            CharacterRegistry* r;
            ~Done() { --r->walking; }
        } done{r};
        for (const Ref<ICharacter>& ref : snapshot)
            if (ICharacter* c = ref.Get(); c && pred(*c)) return c;
        return nullptr;
    }
};

}  // namespace Orvel::Core
