#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

class UiOverWorldTest : public InputTest {
protected:
    UiOverWorldTest() {
        SceneObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        SceneObject& buttonObject = world.CreateObject("PlusButton", &canvasObject);
        auto& rect = buttonObject.AddComponent<RectTransform>();
        // 200 x 200 units at the screen's centre, where the world's origin is.
        rect.sizeDelta = {200, 200};
        buttonObject.AddComponent<UiImage>();
        button = &buttonObject.AddComponent<Button>();
        world.Step();
    }
    Button* button = nullptr;
};

TEST_F(UiOverWorldTest, ATouchOnAButtonNeverReachesTheToyUnderIt) {
    SceneObject& toy = Box("toy", {0, 0, 0}, {4, 4});
    Recorder(toy);
    Down({0, 0});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FALSE(InputManager::TouchDown());
    EXPECT_EQ(InputManager::GetObjectHitCount(), 0);
    MoveTo({1.5f, 0});  // onto the toy, off the button: still the button's touch
    EXPECT_FALSE(InputManager::TouchAny());
    Up();
    EXPECT_TRUE(journal.empty());
    // Beside the button the same toy is touched as usual.
    Down({1.5f, 1.5f});
    Up();
    EXPECT_EQ(journal, (std::vector<std::string>{"toy.down", "toy.up"}));
}

TEST_F(UiOverWorldTest, ASecondFingerOnTheWorldWorksWhileTheFirstHoldsAButton) {
    SceneObject& toy = Box("toy", {5, 0, 0});
    Recorder(toy);
    touches.Down(0, ToScreen({0, 0}));
    world.Step();
    Down({5, 0}, 1);
    Up(1);
    Up(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"toy.down", "toy.up"}));
}

}  // namespace
}  // namespace Orvel::Core::testing
