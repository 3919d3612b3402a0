#pragma once
// Drops as the app makes them: a toy a finger carries (a depth physics object with the finger's
// draggable) whose own select callback asks the drop manager on release, targets that record what
// they were offered, and the figures of the characters' fixture for the figure fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items/DropManager.h"
#include "core/items/DropTarget.h"
#include "core/physics/PhysicsDraggable.h"
#include "core/physics/PhysicsObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {

using DropJournal = std::vector<std::string>;

// A droppable of kind T that asks the drop manager when the finger lets go of it.
template <class T>
class TestDropable : public Component, public IDropable<T> {
public:
    T kind{};
    bool checksCharacters = true;
    std::vector<const Component*> vetoed;  // targets AllowDrop refuses
    DropJournal* journal = nullptr;
    std::vector<bool> answers;  // of the drop manager, one per release

    T type() const override { return kind; }
    bool checkCharacters() const override { return checksCharacters; }
    bool AllowDrop(DropTarget<T>& target) override {
        Write("asked " + Name(target));
        for (const Component* v : vetoed)
            if (v == &target) return false;
        return true;
    }
    void DroppedInTarget(DropTarget<T>& target, const DropData& data) override {
        Write("dropped in " + Name(target) + (data.IsNone() ? "" : " with data"));
    }
    void OnCreate() override {
        if (auto* selectable = GetObject().GetComponent<SelectableContent>())
            selectable->RegisterOnSelectCallback(
            [this](bool selected) {
                if (!selected) answers.push_back(DropManager::HandleDrop<T>(GetObject(), *this));
                return false;
            },
            2);
    }

    static std::string Name(const DropTarget<T>& target);

private:
    void Write(const std::string& line) {
        if (journal) journal->push_back(line);
    }
};

// A target of kind T that takes what it is offered while `accept` is set and completes at once.
template <class T>
class RecordingTarget : public DropTarget<T> {
public:
    bool accept = true;
    DropJournal* journal = nullptr;
    std::string tag;

    bool HandleDrop(SceneObject& go, IDropable<T>& dropable) override {
        Write(Label() + " offered " + go.Name());
        if (!accept) return false;
        this->OnDrop(go, dropable, DropData(EHoldSide::None));
        return true;
    }
    void HandleDropRemoved(SceneObject& go, IDropable<T>&) override { Write(Label() + " lost " + go.Name()); }
    std::string Label() const { return this->GetObject().Name() + tag; }

private:
    void Write(const std::string& line) {
        if (journal) journal->push_back(line);
    }
};

template <class T>
std::string TestDropable<T>::Name(const DropTarget<T>& target) {
    const auto* recording = dynamic_cast<const RecordingTarget<T>*>(&target);
    return recording ? recording->Label() : target.GetObject().Name();
}

// Writes "<listener> told <object>" for each drop it hears of.
class RecordingListener : public Component, public IDropListener {
public:
    DropJournal* journal = nullptr;
    std::function<void()> onHeard;
    void OnDrop(SceneObject& go) override {
        journal->push_back(GetObject().Name() + " told " + go.Name());
        if (onHeard) onHeard();
    }
};

class DropTest : public CharacterTest {
protected:
    // A unit toy standing on its position, with its pivot at the bottom.
    template <class T = EHand>
    TestDropable<T>& Toy(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<Rigidbody>();
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetOffset({0, size.y / 2});
        box.SetIsTrigger(true);
        auto& po = o.AddComponent<PhysicsObject>();
        po.startFrozen = false;
        o.AddComponent<PhysicsDraggable>().useAudio = false;
        auto& toy = o.AddComponent<TestDropable<T>>();
        toy.journal = &drops;
        o.SetActive(true);
        return toy;
    }

    // A target on a new box of the given size (or on an existing object).
    template <class T = EHand>
    RecordingTarget<T>& Target(SceneObject& o, const std::string& tag = "") {
        auto& t = o.AddComponent<RecordingTarget<T>>();
        t.journal = &drops;
        t.tag = tag;
        return t;
    }
    // A target on a box that loses the main hit to a toy resting on it (the greater z wins), so
    // that a toy dropped there can be picked up again.
    template <class T = EHand>
    RecordingTarget<T>& TargetBox(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        return Target<T>(Box(name, {at.x, at.y, -1}, size));
    }

    // Picks the toy up where it stands, carries it so that the finger ends at `to`, lets go.
    void Carry(Component& toy, Vec2 to) {
        const Vec3 p = toy.GetTransform().Position();
        const Vec2 grip{p.x, p.y + 0.5f};
        Down(grip);
        world.Step(2);
        Drag(grip, to, 6);
        world.Step(2);
        Up(to);
    }

    DropJournal drops;
};

}  // namespace Orvel::Core::Testing
