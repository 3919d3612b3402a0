/*
 * Exercises PlusButton::Perform, which fetches figures from outside the camera's view back to a
 * list of spots. The fixture builds a canvas button, the PlusButton and two spots in the world
 * that PassengerTest provides. Each case places figures by x, lets them settle, performs the
 * action and steps time past its delay before reading positions and the number of puffs. The last
 * case looks at where the button's world object sits and when the button is hidden.
 */
#include "core/foundation/IntroState.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/PlusButton.h"
#include "game/travel/PlusForceMove.h"
#include "game/travel/TrainSwitch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/travel/PassengerFixture.h"

namespace Orvel::Game {
namespace {

// The plus button in the bottom-left of a canvas, with two spots in view at x -1 and 1; a close
// view spanning x -2.67 to 2.67, inside the figures' room (x -9.5 to 9.5).
class PlusButtonTest : public testing::PassengerTest {
protected:
    PlusButtonTest() {
        // Half the view's height. At a 4:3 aspect the half width is 2 * 4/3 = 2.67, which decides
        // which of the figures' x positions count as in view.
        camera->orthographicSize = 2;
        world.CreateObject("DestinationManager").AddComponent<DestinationManager>();
        SceneObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        SceneObject& buttonObject = canvasObject.CreateChild("Plus");
        auto& rect = buttonObject.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {256, 192};  // an eighth of the way in from the corner
        rect.sizeDelta = {128, 128};
        auto& b = buttonObject.AddComponent<Button>();
        // Built detached so that the button and the spots are filled in before the component joins
        // the world.
        auto object = world.CreateDetached("PlusButton");
        plus = &object->AddComponent<PlusButton>();
        plus->button = &b;
        for (float x : {-1.0f, 1.0f}) {
            SceneObject& spot = world.CreateObject("Spot");
            spot.GetTransform().SetPosition({x, -1, 0});
            plus->nodes.push_back(&spot.GetTransform());
        }
        world.Attach(std::move(object));
        world.Step();
    }
    float X(const Core::Character& c) const { return c.GetTransform().Position().x; }
    // Folds both spots into one check: x -1 and x 1 both give | |x| - 1 | = 0. It does not tell
    // which spot was taken.
    bool AtASpot(const Core::Character& c) const { return std::abs(std::abs(X(c)) - 1) < 1e-3f; }

    PlusButton* plus = nullptr;
};

TEST_F(PlusButtonTest, BringsBackFiguresOutOfViewAndThoseMarkedToAlwaysMove) {
    Core::Character& far = Passenger("Wolf", 8);
    Core::Character& near = Passenger("Pig", 2);
    Core::Character& marked = Passenger("Cat", 1.5f, [](SceneObject& o) { o.AddComponent<PlusForceMove>(); });
    Core::Character& lost = Passenger("Bird1", -8);
    Settle();
    // At x -8 this figure is out of view like the wolf, so the disabled collider is the one thing
    // that keeps it from being moved.
    lost.GetCollider()->SetEnabled(false);
    plus->Perform();
    world.StepSeconds(0.2f);
    EXPECT_NEAR(X(far), 8, 1e-3f) << "not before a quarter second";
    world.StepSeconds(0.5f);
    EXPECT_TRUE(AtASpot(far));
    EXPECT_TRUE(AtASpot(marked)) << "moved although in view";
    EXPECT_NE(X(far), X(marked)) << "each takes the next spot";
    EXPECT_NEAR(X(near), 2, 1e-3f) << "in view: stays";
    EXPECT_NEAR(X(lost), -8, 1e-3f) << "its collider is off: left alone";
    // Two figures were moved, yet one puff is expected: it belongs to the press, not to each
    // figure.
    EXPECT_EQ(Puffs(), 1);
}

TEST_F(PlusButtonTest, MoreFiguresThanSpotsShareTheSpots) {
    // Three figures out of view for two spots, so at least two must end on the same one.
    std::vector<Core::Character*> out{&Passenger("Wolf", 6), &Passenger("Pig", 8), &Passenger("Cat", -7)};
    Settle();
    plus->Perform();
    world.StepSeconds(1);
    for (Core::Character* c : out) EXPECT_TRUE(AtASpot(*c)) << c->GetObject().Name();
    EXPECT_EQ(Puffs(), 1);
}

TEST_F(PlusButtonTest, DoesNothingWhileInputIsLocked) {
    Core::Character& far = Passenger("Wolf", 8);
    Settle();
    Core::InputManager::SetIsLocked(true);
    plus->Perform();
    world.StepSeconds(1);
    EXPECT_NEAR(X(far), 8, 1e-3f);
    EXPECT_EQ(Puffs(), 0);
    // The lock is set through a static call, not on this test's world, so it is released by hand
    // for the cases that follow.
    Core::InputManager::SetIsLocked(false);
}

TEST_F(PlusButtonTest, AFigureInTheTrainIsTakenOutAndItsSeatFreed) {
    Core::Character& pig = Passenger("Pig", 0);
    Settle();
    ASSERT_TRUE(seats->OccupyFreeSeat(pig));  // the train stands at x 20, out of view
    world.Step(2);
    plus->Perform();
    world.StepSeconds(1);
    EXPECT_FALSE(seats->IsAnySeatTakenBy(pig.GetTransform()));
    EXPECT_TRUE(AtASpot(pig));
    EXPECT_TRUE(seats->IsAllSeatsFree());
}

TEST_F(PlusButtonTest, SitsAtTheWorldPointUnderTheButtonAndStaysHiddenAwayFromAPlace) {
    // The anchored position (256, 192) is 0.125 of the canvas on both axes, hence this viewport
    // point.
    const Vec3 expected = Camera::Main()->ViewportToWorldPoint({0.125f, 0.125f, 0});
    EXPECT_NEAR(plus->GetTransform().Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(plus->GetTransform().Position().y, expected.y, 1e-3f);
    Core::IntroState::SetDone(true);
    world.Step(3);
    EXPECT_FALSE(plus->button->GetObject().ActiveSelf()) << "no place is ready";
}

}  // namespace
}  // namespace Orvel::Game
