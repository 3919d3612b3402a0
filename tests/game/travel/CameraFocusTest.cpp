#include <gtest/gtest.h>

#include "core/input/InputMarkers.h"
#include "core/input/SelectableContent.h"
#include "game/travel/CameraFocusSystem.h"
#include "platform/camera/CameraRig.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Game {
namespace {

using Core::InputManager;

// Keeps its object under the finger while it is the selected object, as a dragged toy is.
class Carried : public Component {
public:
    void OnUpdate() override {
        if (InputManager::IsObjectMainSelect(&GetObject()) && InputManager::TouchHold()) {
            Vec3 p = InputManager::GetWorldPosition();
            GetTransform().SetPosition({p.x, p.y, 0});
        }
    }
};

// The input world of the core tests with a camera rig on the main camera, a background to drag,
// a focus handle and the focus system.
class CameraFocusTest : public Core::testing::InputTest {
protected:
    CameraFocusTest() {
        rig = &camera->GetObject().AddComponent<CameraRig>();
        rig->xDamping = rig->yDamping = 0;
        SceneObject& background = world.CreateObject("Background");
        background.GetTransform().SetPosition({0, 0, -1});  // behind everything: the smaller z
        background.AddComponent<BoxCollider>().SetSize({400, 400});
        background.AddComponent<Core::InputStaticTarget>();
        handleObject = &world.CreateObject("Focus");
        auto systemObject = world.CreateDetached("CameraFocus");
        system = &systemObject->AddComponent<CameraFocusSystem>();
        system->virtualCamera = rig;
        system->handle = &handleObject->GetTransform();
        system->dragArea = &background;
        world.Attach(std::move(systemObject));
        world.Step();
    }
    float CameraX() const { return camera->GetTransform().Position().x; }
    float HandleX() const { return handleObject->GetTransform().Position().x; }

    CameraRig* rig = nullptr;
    SceneObject* handleObject = nullptr;
    CameraFocusSystem* system = nullptr;
};

// Two screens wide at 4:3: the handle may go from x -10.24 to 10.24.
constexpr Bounds kTwoScreens = Bounds::FromCenterExtents({0, 0, 0}, {20.48f, 7.68f, 0});

TEST_F(CameraFocusTest, FollowsAHandleInsideTheAreaWithDampingWithoutMovingTheHandle) {
    rig->xDamping = rig->yDamping = 0.5f;
    system->SetConfineArea(kTwoScreens);
    handleObject->GetTransform().SetPosition({30, 3, 0});  // the train's node, say, far to the right
    world.Step();
    EXPECT_GT(CameraX(), 0);
    EXPECT_LT(CameraX(), 10.24f);
    world.StepSeconds(2);
    EXPECT_NEAR(CameraX(), 10.24f, 0.01f);
    EXPECT_NEAR(camera->GetTransform().Position().y, 0, 0.01f);  // no room above or below
    EXPECT_EQ(HandleX(), 30);  // confining moves the view, never somebody's handle
    handleObject->GetTransform().SetPosition({4, 0, 0});
    world.StepSeconds(2);
    EXPECT_NEAR(CameraX(), 4, 0.01f);
}

struct EndsCase {
    const char* name;
    int width, height;
    float reach;  // the handle's largest |x| in the two-screen area
};
void PrintTo(const EndsCase& c, std::ostream* out) { *out << c.name; }

class ConfineEnds : public CameraFocusTest, public ::testing::WithParamInterface<EndsCase> {};

TEST_P(ConfineEnds, TheViewStopsAtTheAreasEnds) {
    Screen::SetSize(GetParam().width, GetParam().height);
    system->SetConfineArea(kTwoScreens);
    for (float side : {-1.0f, 1.0f}) {
        handleObject->GetTransform().SetPosition({side * 40, 0, 0});
        world.Step();
        EXPECT_NEAR(CameraX(), side * GetParam().reach, 1e-3f);
        // The view's edge is the area's edge.
        const float halfWidth = camera->orthographicSize * Screen::Aspect();
        EXPECT_NEAR(std::abs(CameraX()) + halfWidth, 20.48f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, ConfineEnds,
                         ::testing::Values(EndsCase{"FourByThree", 2048, 1536, 10.24f},
                                           EndsCase{"TwentyOneByNine", 2520, 1080, 20.48f - 7.68f * 2520 / 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFocusTest, AnAreaStartingRightOfTheViewPutsTheViewAtItsLeftEnd) {
    // Its left edge at x 15, not at -10.24: the view starts there.
    system->SetConfineArea(Bounds::FromCenterExtents({30, 0, 0}, {15, 7.68f, 0}));
    EXPECT_NEAR(HandleX(), 15 + 10.24f, 1e-3f);
    EXPECT_NEAR(CameraX(), 15 + 10.24f, 1e-3f);  // snapped
}

TEST_F(CameraFocusTest, DraggingTheBackgroundMovesTheViewWithTheFinger) {
    system->SetConfineArea(kTwoScreens);
    const Vec2 start = ToScreen({0, 0});  // the finger's pixels; the view moves under it
    Down({0, 0});
    EXPECT_TRUE(system->IsDraggingView());
    // 200 pixels to the left at 100 pixels a unit: the view goes 2 units right, whatever the frame time.
    touches.Move(0, start - Vec2{100, 0});
    world.Step(1, 1.0f / 30);
    touches.Move(0, start - Vec2{200, 0});
    world.Step(1, 1.0f / 120);
    EXPECT_NEAR(HandleX(), 2, 1e-3f);
    EXPECT_NEAR(CameraX(), 2, 1e-3f);
    Up();
    EXPECT_FALSE(system->IsDraggingView());
    // Dragging far stops at the area's end, and dragging back moves at once.
    touches.Down(0, start);
    world.Step();
    touches.Move(0, start - Vec2{1800, 0});
    world.Step();
    EXPECT_NEAR(HandleX(), 10.24f, 1e-3f);
    touches.Move(0, start - Vec2{1700, 0});
    world.Step();
    EXPECT_NEAR(HandleX(), 9.24f, 1e-3f);
    Up();
}

TEST_F(CameraFocusTest, HoldingACarriedToyAtTheEdgeScrollsAfterTheStayTime) {
    system->SetConfineArea(kTwoScreens);
    SceneObject& toy = Box("toy", {0, 0, 0});
    toy.AddComponent<Core::SelectableContent>();
    toy.AddComponent<Carried>();
    Down({0, 0});
    // Carried to 97 % of the half-screen on the right and held there, moving out a little.
    const float edgeX = 0.97f * 10.24f;
    for (int i = 0; i <= 10; ++i) MoveTo({edgeX * float(i) / 10, 0});
    EXPECT_NEAR(HandleX(), 0, 1e-4f);
    world.StepSeconds(1.5f);
    EXPECT_NEAR(HandleX(), 0, 1e-4f) << "not before the stay time";
    world.StepSeconds(1.0f);
    EXPECT_GT(HandleX(), 0.1f);
    Up();  // the release frame is the last one that scrolls
    const float scrolled = HandleX();
    world.StepSeconds(1);
    EXPECT_NEAR(HandleX(), scrolled, 1e-4f) << "letting go stops the scrolling";
}

TEST(CameraFocusEdge, TheEdgeTestFollowsTheFingersMovement) {
    TestWorld world;
    auto& system = world.CreateObject("s").AddComponent<CameraFocusSystem>();
    EXPECT_FALSE(system.AtEdge(0.80f, 5, 0.4f));   // not far enough out
    EXPECT_TRUE(system.AtEdge(0.90f, 0.5f, 0.45f)); // 90 %: half a pixel a frame is enough
    EXPECT_FALSE(system.AtEdge(0.90f, 0.4f, 0.45f));
    EXPECT_FALSE(system.AtEdge(0.97f, -1, 0.48f));  // moving back towards the centre
    EXPECT_TRUE(system.AtEdge(0.97f, 0, 0.48f));    // beyond 95 % holding still is enough
    EXPECT_TRUE(system.AtEdge(0.97f, -2, -0.48f));  // the left edge, moving left
}

}  // namespace
}  // namespace Orvel::Game
