/*
 * Checks TrainDarkness, which hides the train's look and its figures in the dark and shows a pair
 * of eyes for each figure aboard. The fixture adds sprites, a coupling and smoke to the train that
 * PassengerTest provides, and wires the darkness to them before attaching it. Activate(true)
 * darkens; Activate(false) brings the light back after a delay, so cases step time before looking.
 * What was already off beforehand must still be off afterwards.
 */
#include "game/travel/TrainDarkness.h"
#include "platform/physics/Collider.h"
#include "tests/game/travel/PassengerFixture.h"

namespace Orvel::Game {
namespace {

// The train's look on "Train": three sprites (the third switched off by its place's data), a
// coupling, the smoke; the darkness with an eye pair per figure kind under "Eyes".
class TrainDarknessTest : public testing::PassengerTest {
protected:
    TrainDarknessTest() {
        for (int i = 0; i < 3; ++i) {
            auto& r = visuals->CreateChild("Sprite" + std::to_string(i)).AddComponent<SpriteRenderer>();
            sprites.push_back(&r);
        }
        // Off from the start, to show that the light returning does not switch on more than the
        // darkness switched off.
        sprites[2]->SetEnabled(false);
        coupling = &visuals->CreateChild("Coupling").AddComponent<SpriteShape>();
        smoke = &world.CreateObject("Smoke");
        auto object = world.CreateDetached("Machine");
        darkness = &object->AddComponent<TrainDarkness>();
        darkness->trainVisualsRoot = visuals;
        darkness->trainShapes = {coupling};
        darkness->trainSmokeEffect = smoke;
        darkness->offset = 0.25f;
        SceneObject& eyes = object->CreateChild("Eyes");
        for (const char* kind : {"Wolf", "Pig", "Cat"}) darkness->eyes.push_back(&eyes.CreateChild(kind));
        world.Attach(std::move(object));
    }
    // Finds an eye object by its exact name and skips empty references. It returns null for an
    // unknown name, and the cases use the result unchecked, so ask for the three kinds made above.
    SceneObject* Eye(const std::string& kind) {
        for (const Ref<SceneObject>& e : darkness->eyes)
            if (e && e->Name() == kind) return e.Get();
        return nullptr;
    }

    std::vector<SpriteRenderer*> sprites;
    SpriteShape* coupling = nullptr;
    SceneObject* smoke = nullptr;
    TrainDarkness* darkness = nullptr;
};

TEST_F(TrainDarknessTest, EyesAloneInTheDarkAndExactlyWhatWasDimmedComesBack) {
    Core::Character& wolf = Passenger("Wolf", 0);
    Core::Character& cat = Passenger("Cat", 2);
    Settle();
    ASSERT_TRUE(seats->OccupyFreeSeat(wolf));
    ASSERT_TRUE(seats->OccupyFreeSeat(cat));
    world.Step(3);
    for (const char* kind : {"Wolf", "Pig", "Cat"}) EXPECT_FALSE(Eye(kind)->ActiveSelf()) << "eyes start hidden";
    // Taken before the dark, while the figure is still active. The extents are half sizes, hence
    // the doubling to get the full height.
    const float catHeight = 2 * cat.GetCollider()->GetBounds().extents.y;
    const Vec3 catAt = cat.GetTransform().Position();

    darkness->Activate(true);
    world.Step();
    EXPECT_TRUE(darkness->IsDark());
    for (SpriteRenderer* r : sprites) EXPECT_FALSE(r->Enabled());
    EXPECT_FALSE(coupling->Enabled());
    EXPECT_FALSE(smoke->ActiveSelf());
    EXPECT_FALSE(wolf.GetObject().ActiveSelf());
    EXPECT_FALSE(cat.GetObject().ActiveSelf());
    SceneObject* catEyes = Eye("Cat");
    ASSERT_TRUE(catEyes->ActiveSelf());
    EXPECT_FALSE(Eye("Pig")->ActiveSelf()) << "no pig aboard";
    // The eyes are placed from the figure's position: same x, and y raised by its height plus the
    // offset of 0.25.
    EXPECT_NEAR(catEyes->GetTransform().Position().x, catAt.x, 1e-4f);
    EXPECT_NEAR(catEyes->GetTransform().Position().y, catAt.y + catHeight + 0.25f, 1e-4f) << "above the figure's top";
    // Three up from the figure: its seat point, the seat set, the carriage the set sits on.
    EXPECT_EQ(catEyes->GetTransform().Parent(), &visuals->Find("Carriage")->GetTransform()) << "with the carriage";

    darkness->Activate(false);
    // Still dark at 0.3 seconds and lit by 0.6, so the delay has to lie between the two.
    world.StepSeconds(0.3f);
    EXPECT_TRUE(darkness->IsDark()) << "the light comes back after a delay";
    world.StepSeconds(0.3f);
    EXPECT_TRUE(sprites[0]->Enabled());
    EXPECT_TRUE(sprites[1]->Enabled());
    EXPECT_FALSE(sprites[2]->Enabled()) << "it was off before the tunnel";
    EXPECT_TRUE(coupling->Enabled());
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_TRUE(wolf.GetObject().ActiveSelf());
    EXPECT_TRUE(cat.GetObject().ActiveSelf());
    EXPECT_FALSE(catEyes->ActiveSelf());
    EXPECT_EQ(catEyes->GetTransform().Parent(), Eye("Wolf")->GetTransform().Parent()) << "back with the others";
    // While dark the eyes hung under the carriage to move with it, so they must be handed back to
    // their own parent.
    EXPECT_EQ(catEyes->GetTransform().Parent()->Owner().Name(), "Eyes");
}

// The pig is hidden and the smoke off before the tunnel, so a return that simply switched
// everything on would fail here.
TEST_F(TrainDarknessTest, SmokeThatWasOffAndAHiddenFigureStayAsTheyWere) {
    Core::Character& pig = Passenger("Pig", 0);
    Settle();
    smoke->SetActive(false);
    pig.GetObject().SetActive(false);  // vanished in a puff, say
    darkness->Activate(true);
    world.Step();
    darkness->Activate(false);
    world.StepSeconds(1);
    EXPECT_FALSE(smoke->ActiveSelf());
    EXPECT_FALSE(pig.GetObject().ActiveSelf());
    EXPECT_FALSE(darkness->IsDark());
}

TEST_F(TrainDarknessTest, FinishesWhenTheTrainIsSwitchedOffMeanwhile) {
    Passenger("Wolf", 0);
    Settle();
    darkness->Activate(true);
    world.Step();
    darkness->Activate(false);
    // Switched off during the delay, before the light is back. The return must still complete, or
    // the train would stay dark.
    darkness->GetObject().SetActive(false);
    world.StepSeconds(1);
    EXPECT_FALSE(darkness->IsDark());
    EXPECT_TRUE(sprites[0]->Enabled());
}

TEST_F(TrainDarknessTest, EyesNamedAfterNoFigureOrTwiceAreReported) {
    auto object = world.CreateDetached("Machine2");
    auto& d = object->AddComponent<TrainDarkness>();
    // Names are matched with their case, so 'wolf' is no figure. The first 'Wolf' is accepted and
    // the third entry repeats it, which gives one error of each sort.
    d.eyes = {&object->CreateChild("Wolf"), &object->CreateChild("wolf"), &object->CreateChild("Wolf")};
    // Attaching is enough for the eye list to be checked; no step is needed before the errors are
    // counted.
    world.Attach(std::move(object));
    EXPECT_EQ(world.log.Count(LogLevel::Error, "eye object 'wolf' is not named after a figure (field 'eyes')"), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "a second eye object for Wolf (field 'eyes')"), 1);
}

}  // namespace
}  // namespace Orvel::Game
