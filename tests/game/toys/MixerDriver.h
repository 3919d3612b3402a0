#pragma once
// A child's finger at the smoothie mixer, for any scene that holds the mixer's corner (the fruit
// boxes, the mixer, the glass and its spot): fetching fruit from a box into the jug, tapping the
// lid and the switch, pouring with a stroke from the jug to the glass. Positions are world points.
#include <gtest/gtest.h>

#include <string>

#include "core/physics/PhysicsObject.h"
#include "game/toys/mixer/Mixer.h"
#include "game/toys/mixer/MixerIngredient.h"
#include "game/toys/mixer/MixerLid.h"
#include "game/toys/mixer/Smoothie.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game::Testing {

class MixerDriver {
public:
    MixerDriver(TestWorld& world, ScriptedTouches& touches, SceneObject& corner)
        : world_(world), touches_(touches), corner_(corner) {}

    SceneObject& Corner() const { return corner_; }
    SceneObject& Part(const std::string& path) const {
        SceneObject* found = corner_.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Mixer& TheMixer() const { return *Part("Mixer").GetComponent<Mixer>(); }
    MixerLid& Lid() const { return *Part("Mixer/Jug/Lid").GetComponent<MixerLid>(); }
    SceneObject& Switch() const { return Part("Mixer/Base/StartButton"); }
    SpriteRenderer& Liquid() const { return *Part("Mixer/Jug/Inside/Liquid").GetComponent<SpriteRenderer>(); }
    // The glass the next mix fills.
    Smoothie* Glass() const { return TheMixer().nextSmoothie(); }

    Vec2 CenterOf(const SceneObject& o) const {
        const Collider* c = o.GetComponent<Collider>();
        const Vec3 p = c ? c->GetBounds().center : o.GetTransform().Position();
        return {p.x, p.y};
    }
    // Above the jug's opening, where a fruit is let go.
    Vec2 OverTheJug() const {
        const Vec3 p = Part("Mixer").GetTransform().Position();
        return {p.x, p.y + 3.2f};
    }
    Vec2 OnTheJug() const { return CenterOf(Part("Mixer/Jug/TransferArea")); }
    Vec2 OnTheGlass() const { return CenterOf(Part("GlassSpot")); }

    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    void Tap(Vec2 at) {
        touches_.Down(0, ToScreen(at));
        world_.Step();
        touches_.Up(0);
        world_.Step();
    }
    // Down at `from`, along to `to` over ten frames, up there.
    void Stroke(Vec2 from, Vec2 to) {
        touches_.Down(0, ToScreen(from));
        world_.Step();
        for (int i = 1; i <= 10; ++i) {
            touches_.Move(0, ToScreen(from + (to - from) * (static_cast<float>(i) / 10)));
            world_.Step();
        }
        touches_.Up(0);
        world_.Step();
    }
    // A fruit waiting in a pocket of its box (null while both pockets wait to be filled).
    SceneObject* FruitInBox(const std::string& fruit) const {
        for (const char* pocket : {"Pocket1", "Pocket2"})
            for (const auto& item : Part("FruitBoxes/" + fruit + "Box/" + pocket).Children())
                if (item->ActiveInHierarchy() && item->GetComponent<MixerItem>()) return item.get();
        return nullptr;
    }
    // A fruit taken from its box, carried over the jug and let go there; then time for it to
    // fall in (and for the box to fill its pocket again).
    void DropFruit(const std::string& fruit, float settle = 1.0f) {
        const SceneObject* item = FruitInBox(fruit);
        ASSERT_NE(item, nullptr) << "no " << fruit << " in its box";
        Stroke(CenterOf(*item), OverTheJug());
        world_.StepSeconds(settle);
    }
    void Pour() { Stroke(OnTheJug(), OnTheGlass()); }

private:
    TestWorld& world_;
    ScriptedTouches& touches_;
    SceneObject& corner_;
};

}  // namespace Orvel::Game::Testing
