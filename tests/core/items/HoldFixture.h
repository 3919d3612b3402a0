#pragma once
// Holdable items and the real figures: the templates of content/ put into a test room, items made
// in code (a draggable depth physics object with hold points and two renditions), a scripted
// finger that carries them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/characters/Character.h"
#include "core/items/CharacterHoldSettings.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "core/physics/PhysicsDraggable.h"
#include "core/physics/PhysicsObject.h"
#include "platform/animation/Animator.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteResolver.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core {
inline void PrintTo(EHand hand, std::ostream* os) { *os << EnumToName(hand); }
}  // namespace Orvel::Core

namespace Orvel::Core::Testing {

struct ItemOptions {
    EHand targets = EHand::Any;
    EHand showHand = EHand::Any;
    bool clearBothHands = false;
    bool triggersDrink = false;
    bool renditions = true;  // a Small and a Large child
    Vec2 size{0.8f, 0.8f};
    Vec3 holdScale{1, 1, 1};  // of the hold points
    std::vector<CharacterHoldSettings::Settings> scales;  // a CharacterHoldSettings when given
    // Hold points (children named HoldLeft and HoldRight), local positions.
    std::vector<std::pair<std::string, Vec3>> holdPoints = {{"HoldLeft", {0.1f, 0.2f, 0}}, {"HoldRight", {-0.1f, 0.2f, 0}}};
};

class HoldTest : public CharacterTest {
protected:
    static constexpr int kFigureLayer = 8;  // the templates' layer, Ground

    HoldTest() {
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        manager->inputMask = Layers::MaskOf(0) | Layers::MaskOf(kFigureLayer);
    }

    // A figure from its template in content/, standing in the home container.
    Character* Place(const std::string& kind, Vec2 at = {0, 0}) {
        std::string error;
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        EXPECT_TRUE(templ) << error;
        if (!templ) return nullptr;
        SceneObject& figure = Instantiate(*templ.Get(), Vec3{at.x, at.y, 0}, 0, home);
        Character* c = figure.GetComponent<Character>();
        if (c) Hands(*c).OnHandUpdated.Add([j = journals_](EHand hand, bool has) { j->hands.push_back({hand, has}); });
        return c;
    }
    static ItemHoldableDropTarget& Hands(const Character& c) { return *c.GetObject().GetComponent<ItemHoldableDropTarget>(); }

    // A holdable item standing on its position (pivot at the bottom).
    ItemHoldable& Item(const std::string& name, Vec2 at, ItemOptions options = {}) {
        SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<Rigidbody>();
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(options.size);
        box.SetOffset({0, options.size.y / 2});
        box.SetIsTrigger(true);
        o.AddComponent<PhysicsObject>().startFrozen = false;
        auto& draggable = o.AddComponent<PhysicsDraggable>();
        draggable.useAudio = false;
        draggable.ignoreAdaptHaxx = true;  // keeps the collider the size the hold tests measure
        for (const auto& [point, local] : options.holdPoints) {
            Transform& t = o.CreateChild(point).GetTransform();
            t.SetLocalPosition(local);
            t.SetLocalScale(options.holdScale);
        }
        if (!options.scales.empty()) o.AddComponent<CharacterHoldSettings>().settings = options.scales;
        auto& item = o.AddComponent<ItemHoldable>();
        item.targets = options.targets;
        item.showHand = options.showHand;
        item.clearBothHands = options.clearBothHands;
        item.triggersDrink = options.triggersDrink;
        if (options.renditions) {
            item.smallObject = &o.CreateChild("Small");
            item.largeObject = &o.CreateChild("Large");
        }
        item.onDropUpdate.Add([j = journals_, name](bool added, bool replaced, SceneObject* target) {
            j->drops.push_back(name + (added ? " in " : replaced ? " pushed out of " : " taken from ") +
                               (target ? target->Name() : "?"));
        });
        o.SetActive(true);
        return item;
    }

    // Picks the object up at `grip`, carries it so that the finger ends at `to`, lets go and
    // waits for the hand to take it (the attach routine and the arm state).
    void Carry(Vec2 grip, Vec2 to) {
        Down(grip);
        world.Step(2);
        Drag(grip, to, 6);
        world.Step(2);
        Up(to);
        world.Step(3);
    }
    // An item on the floor is gripped in its middle.
    void CarryItem(const ItemHoldable& item, Vec2 to) {
        const Vec3 p = item.GetTransform().Position();
        const Collider* c = item.collider();
        Carry({p.x, c->GetBounds().center.y}, to);
    }
    // The figure's middle, a little above the hands.
    static Vec2 Chest(const Character& c) {
        const Vec3 centre = c.GetCenter();
        return {centre.x, centre.y + 0.2f};
    }
    static Vec2 Hand(const Character& c, bool left) {
        const Vec3 p = Hands(c).GetHand(left)->Position();
        return {p.x, p.y};
    }

    static bool IsIn(const ItemHoldable& item, const Transform* node) { return item.GetTransform().Parent() == node; }
    static std::string Label(const Character& c, const char* part) {
        SceneObject* o = c.GetObject().Find(std::string("Root/Body/Shoulders/") + part);
        if (!o) o = c.GetObject().Find(std::string("Root/Body/Shoulders/ArmLeft/") + part);
        if (!o) o = c.GetObject().Find(std::string("Root/Body/Shoulders/ArmRight/") + part);
        return o ? o->GetComponent<SpriteResolver>()->GetLabel() : "<missing " + std::string(part) + ">";
    }
    static std::string ArmState(const Character& c) {
        return c.GetObject().GetComponent<Animator>()->CurrentStateName(1);
    }
    static float Blend(const Character& c) { return c.GetObject().GetComponent<Animator>()->GetFloat("Blend"); }

    // Warnings and errors the world logged, but the sorting layers a headless world lacks.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const auto& e : world.log.Entries())
            if (e.level >= LogLevel::Warning && e.text.find("Unknown sorting layer") == std::string::npos)
                out.push_back(e.text);
        return out;
    }

private:
    // Shared with the callbacks: the world (in the base) outlives this fixture's own members, and
    // its teardown may still tell them.
    struct Journals {
        std::vector<std::pair<EHand, bool>> hands;
        std::vector<std::string> drops;
    };
    std::shared_ptr<Journals> journals_ = std::make_shared<Journals>();

protected:
    std::vector<std::pair<EHand, bool>>& handJournal = journals_->hands;
    std::vector<std::string>& dropJournal = journals_->drops;
};

}  // namespace Orvel::Core::Testing
