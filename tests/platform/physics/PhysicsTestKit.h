/*
 * Builds the small scenes of the physics tests and turns contact callbacks into plain strings that
 * a test can compare in order. The shape helpers add the object to the world passed in and return
 * a reference to it for further setup. A journal component appends its lines to a vector owned by
 * the test, so that vector must outlive the component's callbacks.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Testing {

// A box object, optionally with a body of the given type.
inline SceneObject& MakeBox(World& world, const std::string& name, Vec2 position, Vec2 size,
                            std::optional<BodyType> body = std::nullopt, bool trigger = false, int layer = 0,
                            SceneObject* parent = nullptr) {
    SceneObject& o = world.CreateObject(name, parent);
    o.SetLayer(layer);
    // Under a parent the position is local: position {1, 0} below a parent at {10, 0, 0} puts the
    // box at x 11.
    if (parent)
        o.GetTransform().SetLocalPosition({position.x, position.y, 0});
    else
        o.GetTransform().SetPosition({position.x, position.y, 0});
    if (body) o.AddComponent<Rigidbody>().SetBodyType(*body);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
}

inline SceneObject& MakeCircle(World& world, const std::string& name, Vec2 position, float radius,
                               std::optional<BodyType> body = std::nullopt, bool trigger = false) {
    SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition({position.x, position.y, 0});
    if (body) o.AddComponent<Rigidbody>().SetBodyType(*body);
    auto& c = o.AddComponent<CircleCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return o;
}

// Writes "<object>.enter:<other object>" and the like for every trigger and collision call.
class ContactJournal : public Component {
public:
    // Hands the vector to a component while it is being constructed: the initializer of journal
    // copies this pointer, so it must be set before AddComponent runs.
    static inline std::vector<std::string>* nextJournal = nullptr;
    std::vector<std::string>* journal = nextJournal;
    std::function<void(Collider&)> onEnter;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        // Runs after the note, so whatever the callback triggers is journaled behind this entry.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        // The collision is stored even if its collider handle is null; only the note is skipped,
        // as it needs the other object's name.
        if (Collider* o = c.collider.Get()) Note("hit", *o);
    }
    void OnCollisionExit(const Collision& c) override {
        if (Collider* o = c.collider.Get()) Note("part", *o);
    }

private:
    void Note(const char* what, Collider& other) {
        if (journal) journal->push_back(GetObject().Name() + "." + what + ":" + other.GetObject().Name());
    }
};

inline ContactJournal& AddJournal(SceneObject& o, std::vector<std::string>& journal) {
    ContactJournal::nextJournal = &journal;
    auto& j = o.AddComponent<ContactJournal>();
    // Cleared so that a ContactJournal added any other way gets null and writes no notes.
    ContactJournal::nextJournal = nullptr;
    return j;
}

inline std::vector<std::string> Names(std::span<Collider* const> colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->GetObject().Name());
    return names;
}

}  // namespace Orvel::Testing
