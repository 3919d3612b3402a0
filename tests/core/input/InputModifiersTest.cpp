/*
 * Checks the components that pass a touch or a contact on from one object to another. The tunnel
 * tests give a helper a collider larger than its target and touch where only the helper can be
 * hit, so the target can become the main hit only by being passed the touch. The easy-selection
 * tests let an adapter build such a helper with a trigger circle, then expect the adapter itself
 * to be gone a frame later. The relay tests attach plain callbacks and compare what they
 * collected. Down and Up run the frame that reads the touch, so the expectations after them see
 * its result.
 */
#include "core/input/ColliderTunnel.h"
#include "core/input/EasySelectionAdapt.h"
#include "core/input/InputTrigger.h"
#include "core/input/InputTunnel.h"
#include "core/input/TriggerTunnel.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

using Names = std::vector<std::string>;

// Tunnel returns with the object still inactive. A test first sets the remaining fields or adds
// children and only then calls SetActive(true), since that is when the tunnel looks for its
// target.
class InputTunnelTest : public InputTest {
protected:
    // A tunnel object with its own collider, set up while inactive so its fields count at creation.
    InputTunnel& Tunnel(SceneObject& object, ETargetFind find, Vec2 colliderSize = {2, 2}) {
        object.SetActive(false);
        object.AddComponent<BoxCollider>().SetSize(colliderSize);
        auto& tunnel = object.AddComponent<InputTunnel>();
        tunnel.findType = find;
        return tunnel;
    }
};

TEST_F(InputTunnelTest, DefaultTargetIsTheParentAndGetsTheTouch) {
    // The item reaches only 0.1 from its centre while the tunnel's 2 by 2 collider reaches 1, so a
    // touch at x 0.8 can find the item only through the tunnel.
    SceneObject& item = Box("item", {0, 0, 0}, {0.2f, 0.2f});
    Recorder(item);
    auto& itemTarget = item.AddComponent<TargetRecorder>();
    itemTarget.journal = &journal;
    SceneObject& helper = item.CreateChild("helper");
    InputTunnel& tunnel = Tunnel(helper, ETargetFind::Default);
    helper.SetActive(true);
    EXPECT_TRUE(tunnel.GetCollider()->Enabled());

    Down({0.8f, 0});  // on the tunnel's collider only
    EXPECT_EQ(MainName(), "item");
    // The release goes to whatever is the main object by then, so the item's behaviour gets its
    // touch-up even though it was never told of the touch-down.
    Up();
    // The item's behaviour gets nothing without invokeTouchCallbacks; its targets get the touch.
    EXPECT_EQ(journal, (Names{"item.target.down", "item.up", "item.target.up"}));
}

TEST_F(InputTunnelTest, InvokeTouchCallbacksGivesTheTargetItsOwnTouchDown) {
    SceneObject& item = Box("item", {5, 5, 0}, {0.2f, 0.2f});
    Recorder(item);
    SceneObject& helper = world.CreateObject("helper");
    InputTunnel& tunnel = Tunnel(helper, ETargetFind::Default);
    // This helper has no parent to fall back on, so the target is given by hand before the object
    // becomes active.
    tunnel.target.Reset(&item);
    tunnel.invokeTouchCallbacks = true;
    tunnel.centerColliderOnTarget = true;
    helper.SetActive(true);
    // The helper stands at the origin and the item at (5, 5), so centring needs an offset of (5,
    // 5). The collider then covers 4 to 6 on both axes: x 5.9 lies inside it but past the item's
    // edge at 5.1.
    EXPECT_EQ(tunnel.GetCollider()->Offset(), (Vec2{5, 5}));
    Down({5.9f, 5});
    EXPECT_EQ(MainName(), "item");
    EXPECT_EQ(journal, (Names{"item.down"}));
}

TEST_F(InputTunnelTest, TargetWithADisabledColliderPassesNothingOn) {
    SceneObject& item = Box("item", {0, 0, 0}, {0.2f, 0.2f});
    SceneObject& helper = item.CreateChild("helper");
    Tunnel(helper, ETargetFind::Default);
    helper.SetActive(true);
    // Switched off after the helper became active, so a tunnel that checked its target only at
    // creation would still pass the touch on.
    item.GetComponent<BoxCollider>()->SetEnabled(false);
    Down({0.8f, 0});
    EXPECT_EQ(MainName(), "helper");
}

TEST_F(InputTunnelTest, ChildInitWithoutAChildLogsAndStaysOff) {
    SceneObject& helper = world.CreateObject("helper");
    InputTunnel& tunnel = Tunnel(helper, ETargetFind::ChildInit);
    helper.SetActive(true);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "NO CHILD FOUND!"));
    EXPECT_FALSE(tunnel.GetCollider()->Enabled());
    Down({0, 0});
    EXPECT_EQ(InputManager::GetObjectHitCount(), 0);
}

TEST_F(InputTunnelTest, ChildInitTakesTheFirstChild) {
    SceneObject& helper = world.CreateObject("helper");
    InputTunnel& tunnel = Tunnel(helper, ETargetFind::ChildInit);
    // Both children exist before activation, because ChildInit looks for its child just once, at
    // creation.
    SceneObject& first = helper.CreateChild("first");
    first.AddComponent<CircleCollider>().SetRadius(0.1f);
    helper.CreateChild("second");
    helper.SetActive(true);
    EXPECT_EQ(tunnel.target.Get(), &first);
    // Near the corner of the tunnel's square and far outside the child's circle of radius 0.1.
    Down({0.9f, 0.9f});
    EXPECT_EQ(MainName(), "first");
}

TEST_F(InputTunnelTest, ChildUpdateLetsATakenChildGoAndTakesANewOne) {
    SceneObject& holder = world.CreateObject("holder");
    InputTunnel& tunnel = Tunnel(holder, ETargetFind::ChildUpdate);
    holder.SetActive(true);
    // Having no child yet keeps the collider off, so the empty holder cannot catch touches until a
    // frame finds a child.
    EXPECT_FALSE(tunnel.GetCollider()->Enabled());

    SceneObject& cup = Box("cup", {0, 0, 0}, {0.2f, 0.2f}, &holder);
    world.Step();
    EXPECT_EQ(tunnel.target.Get(), &cup);
    EXPECT_TRUE(tunnel.GetCollider()->Enabled());
    Down({0.9f, 0});
    EXPECT_EQ(MainName(), "cup");
    Up();

    // Picked up: moved to another parent.
    cup.GetTransform().SetParent(nullptr);
    world.Step();
    EXPECT_EQ(tunnel.target.Get(), nullptr);
    EXPECT_FALSE(tunnel.GetCollider()->Enabled());

    // An existing object moved under the holder must be taken just like one created there, and the
    // tunnel must recover after having lost its first child.
    SceneObject& plate = Box("plate", {0, 0, 0}, {0.2f, 0.2f});
    plate.GetTransform().SetParent(&holder.GetTransform());
    world.Step();
    EXPECT_EQ(tunnel.target.Get(), &plate);
    EXPECT_TRUE(tunnel.GetCollider()->Enabled());
}

class EasySelectionTest : public InputTest {};

// The two smaller boxes both end up with a radius of 0.5 and only the 2 by 1 box gets a larger
// one, so small objects keep a circle that is easy to hit. Earlier boxes stay in the world, which
// is why x moves by 6 per case.
TEST_F(EasySelectionTest, MakesATriggerCircleOnAHelperChildSizedFromTheBounds) {
    struct Case {
        Vec2 size;
        float radius;
    };
    float x = -6;
    for (Case c : {Case{{0.2f, 0.4f}, 0.5f}, Case{{1.0f, 0.6f}, 0.5f}, Case{{2, 1}, 0.625f}}) {
        SCOPED_TRACE(c.size.x);
        SceneObject& object = Box("item", {x, 1, 0}, c.size);
        object.AddComponent<EasySelectionAdapt>().Setup(0.5f);
        SceneObject* helper = object.Find("InputHelper");
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->GetTransform().LocalPosition(), (Vec3{0, 0, -1}));
        auto* circle = helper->GetComponent<CircleCollider>();
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->IsTrigger());
        EXPECT_FLOAT_EQ(circle->Radius(), c.radius);
        // Half way up the bounds: the object's own centre.
        EXPECT_NEAR(circle->Offset().x, 0, 1e-5f);
        EXPECT_NEAR(circle->Offset().y, 0, 1e-5f);
        EXPECT_EQ(helper->GetComponent<InputTunnel>()->target.Get(), &object);
        // The adapter is needed only for the setup. After one frame it has removed itself, while
        // the helper child with its circle and tunnel remains.
        world.Step();
        EXPECT_EQ(object.GetComponent<EasySelectionAdapt>(), nullptr);
        x += 6;
    }
}

TEST_F(EasySelectionTest, CircleSitsAboveTheBottomOfTheBoundsAndTakesTheTouch) {
    SceneObject& object = Box("small", {2, 1, 0}, {0.2f, 0.4f});
    Recorder(object);
    object.AddComponent<EasySelectionAdapt>().Setup(1.0f);
    auto* circle = object.Find("InputHelper")->GetComponent<CircleCollider>();
    // The bounds run from -0.2 to 0.2 in height, so the fraction 1.0 gives -0.2 + 1.0 * 0.4 = 0.2.
    // The touch below is 0.3 right of and 0.3 above the object, about 0.32 from the circle's
    // centre.
    EXPECT_NEAR(circle->Offset().y, 0.2f, 1e-5f);
    // Outside the small box but inside the circle around its top.
    Down({2.3f, 1.3f});
    EXPECT_EQ(MainName(), "small");
}

TEST_F(EasySelectionTest, NothingIsMadeTwiceOrWithoutACollider) {
    SceneObject& object = Box("item", {0, 0, 0}, {0.2f, 0.2f});
    object.AddComponent<EasySelectionAdapt>().Setup(0.5f);
    // No frame has run since the first setup, so both adapters are attached at once and the second
    // has to notice the helper that is already there.
    object.AddComponent<EasySelectionAdapt>().Setup(0.5f);
    EXPECT_EQ(object.Children().size(), 1u);

    SceneObject& bare = world.CreateObject("bare");
    bare.AddComponent<EasySelectionAdapt>().Setup(0.5f);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Can't setup easy selection without a collider!"));
    EXPECT_TRUE(bare.Children().empty());
    // A setup that failed must not leave its adapter behind either.
    world.Step();
    EXPECT_EQ(bare.GetComponent<EasySelectionAdapt>(), nullptr);
}

class RelayTest : public InputTest {};

TEST_F(RelayTest, InputTriggerRelaysTheTouchDown) {
    auto& trigger = Box("button", {0, 0, 0}).AddComponent<InputTrigger>();
    int fired = 0;
    trigger.triggerEvent.Add([&] { ++fired; });
    Down({0, 0});
    EXPECT_EQ(fired, 1);
    Up();
    EXPECT_EQ(fired, 1);
}

TEST_F(RelayTest, ColliderTunnelRelaysEnterAndLeave) {
    auto& tunnel = world.CreateObject("tunnel").AddComponent<ColliderTunnel>();
    SceneObject& other = world.CreateObject("other");
    Names seen;
    tunnel.tunnelEvent.Add([&](bool entered, SceneObject* o) { seen.push_back((entered ? "+" : "-") + o->Name()); });
    // Enter and Leave are called directly, so no colliders or physics frames are involved.
    tunnel.Enter(&other);
    tunnel.Leave(&other);
    EXPECT_EQ(seen, (Names{"+other", "-other"}));
}

TEST_F(RelayTest, TriggerTunnelRelaysTriggerContacts) {
    SceneObject& zone = Box("zone", {0, 0, 0}, {2, 2});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& relay = zone.AddComponent<TriggerTunnel>();
    Names seen;
    relay.RegisterCallbacks([&](Collider& c) { seen.push_back("+" + c.GetObject().Name()); },
                            [&](Collider& c) { seen.push_back("-" + c.GetObject().Name()); });
    SceneObject& ball = Box("ball", {5, 0, 0}, {0.5f, 0.5f});
    // A kinematic body is not moved by gravity or forces, so the ball stays where SetPosition puts
    // it. It starts at x 5, well outside the zone that ends at x 1.
    ball.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
    world.Step(3);
    ball.GetTransform().SetPosition({0, 0, 0});
    world.Step(3);
    ball.GetTransform().SetPosition({5, 0, 0});
    world.Step(3);
    // The ball rests in the zone for several frames, yet entering and leaving are each told only
    // once.
    EXPECT_EQ(seen, (Names{"+ball", "-ball"}));
    // Empty callbacks are allowed.
    relay.RegisterCallbacks(nullptr, nullptr);
    ball.GetTransform().SetPosition({0, 0, 0});
    world.Step(3);
    EXPECT_EQ(seen.size(), 2u);
}

// A relay whose enter callback lets go of the relay's callbacks, and goes on with what it holds.
TEST_F(RelayTest, TriggerTunnelCallbackMayReplaceTheCallbacksWhileItRuns) {
    SceneObject& zone = Box("zone", {0, 0, 0}, {2, 2});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& relay = zone.AddComponent<TriggerTunnel>();
    Names seen;
    // The text is too long for the inline buffer of the usual std::string, so the lambda's copy
    // owns heap memory. If replacing the callbacks destroyed the running lambda, its captures
    // would be gone when push_back reads them.
    const std::string mark = "entered the zone once, and stopped listening";
    relay.RegisterCallbacks(
        [&relay, &seen, mark](Collider& c) {
            relay.RegisterCallbacks(nullptr, nullptr);
            seen.push_back(c.GetObject().Name() + " " + mark);
        },
        nullptr);
    SceneObject& ball = Box("ball", {5, 0, 0}, {0.5f, 0.5f});
    ball.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
    world.Step(3);
    ball.GetTransform().SetPosition({0, 0, 0});
    world.Step(3);
    ball.GetTransform().SetPosition({5, 0, 0});
    world.Step(3);
    ball.GetTransform().SetPosition({0, 0, 0});
    world.Step(3);
    // The ball enters, leaves and enters again, but the callbacks were dropped during the first
    // entry, so just one line is written.
    EXPECT_EQ(seen, (Names{"ball " + mark}));
}

}  // namespace
}  // namespace Orvel::Core::testing
