#include <gmock/gmock.h>

#include <algorithm>

#include "core/characters/Character.h"
#include "core/items/FoodDropTarget.h"
#include "core/items/FoodItem.h"
#include "core/items/SoupBowl.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/app/SandboxFixture.h"

namespace Orvel::App::Testing {
namespace {

using ::testing::AnyOf;
using ::testing::Eq;
using Names = std::vector<std::string>;

// The sandbox's foods and the figures standing behind them, in the room's right part (the view
// dragged there by the wall, as a child does).
class SandboxFoodTest : public SandboxTest {
protected:
    SandboxFoodTest() {
        // The program plays silently; a record shows what it played.
        world.GetModule<AudioEngine>().UseBackend(std::make_unique<RecordingAudioBackend>());
        const Vec2 start{1800, 1200};
        for (int drag = 0; drag < 2; ++drag) {
            touches.Down(0, start);
            world.Step();
            for (int i = 1; i <= 20; ++i) {
                touches.Move(0, start - Vec2{80.0f * float(i), 0});
                world.Step();
            }
            touches.Up(0);
            world.Step();
        }
        world.StepSeconds(1.5f);
        world.log.Clear();
    }
    Core::FoodItem& Food(const std::string& name) {
        SceneObject* o = Find("Foods", name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Core::FoodItem>();
    }
    Core::Character& Figure(const std::string& name) {
        SceneObject* o = Find("Characters", name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Core::Character>();
    }
    static Vec2 Center(const Collider& c) { return {c.GetBounds().center.x, c.GetBounds().center.y}; }
    // Carries the food by its middle so that it ends at the figure's mouth, and lets go.
    void Feed(Core::FoodItem& food, const Core::Character& figure) {
        const Vec2 grip = Center(*food.collider());
        touches.Down(0, ToScreen(grip));
        world.Step(3);
        const Vec2 to = grip + (Center(*figure.GetMouthCollider()) - Center(*food.collider()));
        for (int i = 1; i <= 10; ++i) {
            touches.Move(0, ToScreen(grip + (to - grip) * (static_cast<float>(i) / 10)));
            world.Step();
        }
        world.Step(2);
        touches.Up(0);
        world.Step();
    }
    Names Played() { return world.GetModule<AudioEngine>().Record()->PlayedClips(); }
};

TEST_F(SandboxFoodTest, TheRoomHasFourFoodsAndEveryFigureAMouth) {
    ASSERT_TRUE(loaded);
    for (const char* name : {"Apple", "Carrot", "Cake", "SoupBowl"}) {
        SCOPED_TRACE(name);
        Core::FoodItem& food = Food(name);
        EXPECT_NE(food.collider(), nullptr);
        EXPECT_NE(food.emitSettings.color, (Color{1, 1, 1, 1})) << "crumbs in the food's colour";
    }
    EXPECT_EQ(Food("Apple").foodType, Core::EFoodType::Apple);
    EXPECT_EQ(Food("SoupBowl").foodType, Core::EFoodType::Soup);
    for (const char* name : {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"}) {
        SCOPED_TRACE(name);
        Core::Character& figure = Figure(name);
        EXPECT_NE(figure.GetObject().GetComponent<Core::FoodDropTarget>(), nullptr);
        EXPECT_NE(figure.GetMouthCollider(), nullptr);
        EXPECT_NE(figure.eatParticles.Get(), nullptr);
        EXPECT_NE(figure.yumAudio.Get(), nullptr);
    }
}

// The red apple fed to the red bird: gone at once, its pick-up sound, one apple bite sound, four
// bites of red crumbs at the beak.
TEST_F(SandboxFoodTest, TheAppleFedToABirdIsEaten) {
    Core::FoodItem& apple = Food("Apple");
    Core::Character& bird = Figure("Bird1");
    const Ref<SceneObject> object(&apple.GetObject());
    const size_t before = Played().size();
    Feed(apple, bird);
    EXPECT_FALSE(object);
    EXPECT_TRUE(bird.IsEating());
    int bursts = 0;
    size_t particles = 0;
    for (int i = 0; i < 150; ++i) {
        const size_t now = bird.eatParticles->Particles().size();
        if (now > particles) ++bursts;
        particles = now;
        world.Step();
    }
    EXPECT_GE(bursts, 3) << "bites of crumbs";
    const Names all = Played();
    const Names heard(all.begin() + static_cast<long>(before), all.end());
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "AppleUp");
    EXPECT_EQ(heard[1], "GenericGrab");
    EXPECT_THAT(heard[2], AnyOf(Eq("Apple1"), Eq("Apple2")));
    EXPECT_FALSE(bird.IsEating());
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

// Soup: the cat slurps, the bowl shows empty and drops back to the floor, and fills again later.
TEST_F(SandboxFoodTest, TheSoupBowlIsEmptiedFallsAndFillsAgain) {
    Core::FoodItem& soup = Food("SoupBowl");
    auto* bowl = soup.GetObject().GetComponent<Core::SoupBowl>();
    auto* renderer = soup.GetObject().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(bowl && renderer);
    const SpritePtr full = renderer->sprite;
    Core::Character& cat = Figure("Cat");
    const size_t before = Played().size();
    Feed(soup, cat);
    EXPECT_TRUE(cat.IsEating());
    EXPECT_FALSE(bowl->isFull());
    EXPECT_NE(renderer->sprite, full);
    world.StepSeconds(2);
    const Names all = Played();
    const Names heard(all.begin() + static_cast<long>(before), all.end());
    EXPECT_THAT(heard, ::testing::Contains(AnyOf(Eq("Soup1"), Eq("Soup2"))));
    EXPECT_THAT(heard, ::testing::Not(::testing::Contains(Eq("YumCat")))) << "no yum after soup";
    auto* body = soup.GetObject().GetComponent<Core::PhysicsObject>();
    EXPECT_TRUE(body->isSleeping()) << "fallen back to the floor";
    EXPECT_NEAR(body->rigidbody()->Position().y, body->fallingOntoPosition().y, 0.02f);
    world.StepSeconds(4);
    EXPECT_TRUE(bowl->isFull());
    EXPECT_EQ(renderer->sprite, full);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

// The mug in a figure's hands makes it drink: one of the room's gulps, and the drink lasts as long
// as that sound and a quarter second.
TEST_F(SandboxFoodTest, TheMugMakesAFigureGulp) {
    SceneObject* mug = Find("Toys", "Mug");
    ASSERT_NE(mug, nullptr);
    Core::Character& wolf = Figure("Wolf");
    const Vec2 from = Center(*mug->GetComponent<Collider>());
    const Vec3 chest = wolf.GetCenter();
    const Vec2 to{chest.x, chest.y + 0.2f};
    touches.Down(0, ToScreen(from));
    world.Step();
    for (int i = 1; i <= 10; ++i) {
        touches.Move(0, ToScreen(from + (to - from) * (static_cast<float>(i) / 10)));
        world.Step();
    }
    const size_t before = Played().size();
    touches.Up(0);
    world.Step(3);
    ASSERT_TRUE(wolf.IsDrinking());
    world.StepSeconds(0.55f);
    const Names all = Played();
    const Names heard(all.begin() + static_cast<long>(before), all.end());
    const auto gulp = std::find_if(heard.begin(), heard.end(), [](const std::string& c) { return c.rfind("Gulp", 0) == 0; });
    ASSERT_NE(gulp, heard.end()) << "a drinking sound";
    world.StepSeconds(0.5f);  // the longest gulp (0.2 s) and a quarter second are over
    EXPECT_FALSE(wolf.IsDrinking());
}

}  // namespace
}  // namespace Orvel::App::Testing
