// What the mixer leaves alone and how it recovers: things that are not ingredients, a fruit taken
// back out before it was let go, a mixer switched off in the middle of a mix, and the glass that
// leaves an empty one behind when it is carried off.
#include <gmock/gmock.h>

#include "core/items/ItemHoldable.h"
#include "platform/data/Instantiate.h"
#include "tests/game/toys/MixerSceneFixture.h"

namespace Orvel::Game::Testing {
namespace {

class MixerEdges : public MixerSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(errors.empty());
    }
    Mixer& m() { return f.TheMixer(); }
    // A copy of a fruit on the floor in front of the counter, changed before it wakes.
    SceneObject& LooseCopy(const std::string& fruit, const std::function<void(SceneObject&)>& change) {
        SceneObject& copy = Instantiate(f.Part("FruitTemplates/" + fruit), Vec3{24, 2, 0}, 0, nullptr);
        change(copy);
        copy.SetActive(true);
        world.Step(30);
        return copy;
    }
    Vec2 FloorPointOf(const SceneObject& o) { return f.CenterOf(o); }

    MixerDriver f = Finger();
};

// Only MixerItems whose sprite one of the pieces shows become pieces; anything else let go over
// the opening falls past and stays as it was.
TEST_F(MixerEdges, ThingsThatAreNotIngredientsStayWhatTheyAre) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> change;
    };
    const Case cases[] = {
        {"WithoutTheMarker", [&](SceneObject& o) { world.DestroyImmediate(*o.GetComponent<MixerItem>()); }},
        {"WithASpriteNoPieceShows",
         [&](SceneObject& o) {
             o.GetComponent<SpriteRenderer>()->sprite = f.Part("FruitBoxes/KiwiBox").GetComponent<SpriteRenderer>()->sprite;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& thing = LooseCopy("Banana", c.change);
        const Ref<SceneObject> kept(&thing);
        f.Stroke(FloorPointOf(thing), f.OverTheJug());
        world.StepSeconds(1.5f);
        EXPECT_TRUE(kept);
        EXPECT_TRUE(m().contents().empty());
        EXPECT_FALSE(f.Lid().isOpen());
        EXPECT_EQ(m().phase(), MixerPhase::Ready);
    }
}

// A fruit carried over the opening waits there until it is let go; carried away again first, it
// is not taken.
TEST_F(MixerEdges, AFruitCarriedOverTheOpeningAndAwayIsNotTaken) {
    const SceneObject* strawberry = f.FruitInBox("Strawberry");
    ASSERT_NE(strawberry, nullptr);
    const Vec2 box = f.CenterOf(*strawberry);
    const Vec2 over = f.OverTheJug();
    const Vec2 away = over + Vec2{-3, -1};
    touches.Down(0, f.ToScreen(box));
    world.Step();
    for (int i = 1; i <= 10; ++i) {
        touches.Move(0, f.ToScreen(box + (over - box) * (static_cast<float>(i) / 10)));
        world.Step();
    }
    ASSERT_NE(m().activeObject(), nullptr) << "held over the opening";
    const Ref<SceneObject> fruit(&m().activeObject()->GetObject());
    world.Step(20);
    EXPECT_TRUE(m().contents().empty()) << "not while the finger holds it";
    for (int i = 1; i <= 10; ++i) {
        touches.Move(0, f.ToScreen(over + (away - over) * (static_cast<float>(i) / 10)));
        world.Step();
    }
    EXPECT_EQ(m().activeObject(), nullptr);
    touches.Up(0);
    world.StepSeconds(1.5f);
    EXPECT_TRUE(fruit);
    EXPECT_TRUE(m().contents().empty());
}

// Switched off in the middle of a mix and on again, the mixer is empty and ready, its lid free,
// its jug clear and its switch back; the old mix does not go on.
TEST_F(MixerEdges, SwitchedOffAndOnInTheMiddleOfAMixItStartsEmpty) {
    f.DropFruit("Banana");
    f.DropFruit("Kiwi");
    f.Tap(f.CenterOf(f.Switch()));
    world.StepSeconds(m().mixDelay + 1);
    ASSERT_EQ(m().phase(), MixerPhase::Mixing);
    const std::vector<Ref<MixerIngredient>> pieces = m().contents();
    f.Part("Mixer").SetActive(false);
    world.Step();
    f.Part("Mixer").SetActive(true);
    world.Step();
    EXPECT_EQ(m().phase(), MixerPhase::Ready);
    EXPECT_TRUE(m().contents().empty());
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
    EXPECT_FALSE(f.Lid().isLocked());
    EXPECT_FLOAT_EQ(f.Switch().GetTransform().LocalRotation(), 0);
    EXPECT_FLOAT_EQ(f.Liquid().GetTransform().LocalScale().y, 0);
    EXPECT_TRUE(f.Part("Mixer/Jug/Rim").ActiveSelf());
    EXPECT_TRUE(f.Glass()->Enabled()) << "the glass may be taken again";
    world.StepSeconds(m().mixDuration + m().mixStopDuration);
    EXPECT_EQ(m().phase(), MixerPhase::Ready);
    EXPECT_FLOAT_EQ(f.Liquid().GetTransform().LocalScale().y, 0);

    f.DropFruit("Strawberry");
    EXPECT_EQ(m().contents().size(), 1u) << "and it takes fruit again";
}

// Carried off full, the glass leaves an empty one in its place, which the next mix fills.
TEST_F(MixerEdges, AFullGlassTakenAwayLeavesAnEmptyOneForTheNextMix) {
    f.DropFruit("Blueberry");
    f.Tap(f.CenterOf(f.Switch()));
    world.StepSeconds(m().mixDelay + m().mixDuration + m().mixStopDuration + 0.1f);
    f.Pour();
    world.StepSeconds(m().transferDuration + 0.1f);
    Smoothie* full = f.Glass();
    ASSERT_NE(full, nullptr);
    SceneObject& carried = full->GetObject();
    const Vec2 spot = f.OnTheGlass();
    f.Stroke(f.CenterOf(carried), {23, 2});
    world.StepSeconds(1);

    Smoothie* next = f.Glass();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(&next->GetObject(), &carried);
    EXPECT_NEAR(f.CenterOf(next->GetObject()).x, spot.x, 0.05f) << "in the old one's place";
    EXPECT_FALSE(next->hasVisuals());
    EXPECT_FALSE(next->GetObject().GetComponent<Core::ItemHoldable>()->triggersDrink);
    EXPECT_FLOAT_EQ(next->GetObject().Find("Mask")->GetTransform().LocalScale().y, 0) << "empty";
    EXPECT_TRUE(carried.GetComponent<Core::ItemHoldable>()->triggersDrink) << "the carried one is still a drink";
    EXPECT_FLOAT_EQ(carried.Find("Mask")->GetTransform().LocalScale().y, 1);
    EXPECT_NEAR(carried.GetTransform().Position().x, 23, 0.3f);

    f.DropFruit("Kiwi");
    f.Tap(f.CenterOf(f.Switch()));
    world.StepSeconds(m().mixDelay + 0.1f);
    EXPECT_TRUE(next->hasVisuals()) << "the next mix is for the new glass";
    EXPECT_FALSE(next->Enabled());
}

// The lid alone: a tap opens it over a quarter second, taps while it swings are ignored, a tap on
// the open lid shuts it at once; locked, it does not open, though it still shuts.
TEST_F(MixerEdges, TheLidOpensWithATapAndShutsWithTheNext) {
    MixerLid& lid = f.Lid();
    const Vec2 on = f.CenterOf(lid.GetObject());
    f.Tap(on);
    EXPECT_TRUE(lid.isOpen());
    EXPECT_TRUE(lid.isOpening());
    f.Tap(f.CenterOf(lid.GetObject()));
    EXPECT_TRUE(lid.isOpen()) << "not while it swings open";
    world.StepSeconds(lid.openDuration);
    EXPECT_FALSE(lid.isOpening());
    EXPECT_NEAR(lid.GetTransform().LocalRotation(), lid.openAngle, 1e-3f);
    f.Tap(f.CenterOf(lid.GetObject()));
    EXPECT_FALSE(lid.isOpen());
    EXPECT_FLOAT_EQ(lid.GetTransform().LocalRotation(), 0) << "shut at once";
    EXPECT_EQ(m().phase(), MixerPhase::Ready) << "an empty jug does not start";

    lid.SetIsLocked(true);
    f.Tap(on);
    EXPECT_FALSE(lid.isOpen());
    lid.SetIsLocked(false);
    lid.Open();
    lid.SetIsLocked(true);
    lid.Close();
    EXPECT_FALSE(lid.isOpen()) << "closing ignores the lock";
}

}  // namespace
}  // namespace Orvel::Game::Testing
