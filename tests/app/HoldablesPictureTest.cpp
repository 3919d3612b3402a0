/*
 * Drags two toys into the cat's hands with a scripted finger and compares the drawn frame with a
 * stored reference picture. The fixture sets the screen size, prepares the world, opens the
 * display and loads the room, in that order. The test places the cat and the toys, lets them
 * settle, carries each toy to a hand and checks which hand holds which. The frame is captured
 * last, so the pictures are compared just when the hands are right.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Display.h"
#include "app/Startup.h"
#include "core/characters/Character.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ImageCompare.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

// The sandbox as the program shows it headless, with the cat from its template standing on the
// floor; the finger hands it the room's rattle and teddy, one for each hand.
class HoldablesPicture : public ::testing::Test {
protected:
    HoldablesPicture() {
        Screen::SetSize(2048, 1536);
        Options options = Testing::QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.headless = true;
        PrepareWorld(world, options);
        Display::Open(world, options);
        loaded = world.LoadScene("sandbox");
        world.Step(3);
    }
    // The screen size is shared by the whole test program, so it is put back for the tests that
    // follow.
    ~HoldablesPicture() override { Screen::ResetSize(); }

    SceneObject* Find(const std::string& root, const std::string& rest) {
        // The first root of that name decides: if `rest` is not below it, later roots of the same
        // name are not tried.
        for (const auto& scene : world.LoadedScenes())
            for (const auto& object : scene->Roots())
                if (object->Name() == root) return object->Find(rest);
        return nullptr;
    }
    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    // Takes world points and turns each into pixels as the finger moves. The way is cut into ten
    // steps, one frame each: from x 0 to x 5 the finger passes 0.5, 1.0 and so on up to 5, so the
    // toy is dragged along instead of jumping.
    void Carry(Vec2 from, Vec2 to) {
        touches.Down(0, ToScreen(from));
        world.Step(2);
        for (int i = 1; i <= 10; ++i) {
            touches.Move(0, ToScreen(from + (to - from) * (static_cast<float>(i) / 10)));
            world.Step();
        }
        touches.Up(0);
        world.Step(3);
    }
    // Brings a toy of the room (it starts beyond the view) to a floor point near the cat.
    Core::ItemHoldable* Fetch(const std::string& name, Vec2 at) {
        SceneObject* o = Find("Toys", name);
        if (!o) return nullptr;
        o->GetComponent<Core::PhysicsObject>()->MoveToPosition({at.x, at.y, 0});
        return o->GetComponent<Core::ItemHoldable>();
    }

    TestWorld world;
    // Declared after the world because it is initialized from it; the scripted finger is thus in
    // place before the constructor's body loads the room.
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    bool loaded = false;
};

TEST_F(HoldablesPicture, TheCatHoldsARattleInItsLeftHandAndATeddyInItsRight) {
    ASSERT_TRUE(loaded);
    std::string error;
    auto templ = world.GetModule<AssetCatalogue>().Get<Template>("Cat", &error);
    ASSERT_TRUE(templ) << error;
    SceneObject& home = world.CreateObject("Characters");
    auto* cat = Instantiate(*templ.Get(), Vec3{2, -5.8f, 0}, 0, &home).GetComponent<Core::Character>();
    ASSERT_NE(cat, nullptr);
    // Each toy lies 3.5 units to one side of the cat at x 2: 2 - 3.5 = -1.5 and 2 + 3.5 = 5.5.
    Core::ItemHoldable* rattle = Fetch("Rattle", {-1.5f, -6.2f});
    Core::ItemHoldable* teddy = Fetch("Teddy", {5.5f, -6.2f});
    ASSERT_TRUE(rattle && teddy);
    world.StepSeconds(0.5f);

    auto& hands = *cat->GetObject().GetComponent<Core::ItemHoldableDropTarget>();
    const auto grip = [](const Core::ItemHoldable& item) { return item.collider()->GetBounds().center.xy(); };
    // Reads the hand's position at each call, so the second carry aims at where the hand is after
    // the first. A left hand at (1, -5) gives the point (0.9, -4.6).
    const auto near = [&](bool left) {
        const Vec3 h = hands.GetHand(left)->Position();
        return Vec2{h.x + (left ? -0.1f : 0.1f), h.y + 0.4f};
    };
    Carry(grip(*rattle), near(true));
    Carry(grip(*teddy), near(false));
    world.StepSeconds(1);
    ASSERT_EQ(hands.GetHandInfo(true).item, rattle);
    ASSERT_EQ(hands.GetHandInfo(false).item, teddy);
    // The room's sound player has no figure sounds yet; that is not the hands' doing.
    for (const auto& e : world.log.Entries())
        EXPECT_FALSE(e.level == LogLevel::Error && e.text.find("No audio for") == std::string::npos) << e.text;

    Image frame;
    ASSERT_TRUE(world.GetModule<Renderer>().CaptureFrame(frame));
    // Allows for small drawing differences: at 2048 by 1536, a fraction of 0.002 is about 6291
    // pixels.
    ImageCompareOptions tolerance;
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/holdables_in_both_hands.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App
