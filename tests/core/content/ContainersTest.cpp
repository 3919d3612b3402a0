/*
 * Drives self-cloning toys, an openable chest and a snap spot through a simulated world with a
 * scripted finger, then checks positions, active flags and recorded events. ContainersTest adds
 * toy copies and a drag gesture to the shared content fixture, and ChestTest builds a chest on top
 * of that in its constructor. The chest and the snap spot stay inactive while their parts are
 * linked, and the tests switch them on once the setup is complete. Gestures are spread over
 * several world steps, while switching the chest on sets its state and touch box at once.
 */
#include <gtest/gtest.h>

#include "core/content/ContentPositioner.h"
#include "core/content/ContentsObject.h"
#include "core/content/SelfClonableContent.h"
#include "core/physics/PhysicsDraggable.h"
#include "core/physics/PhysicsObject.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/core/content/ContentFixture.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Core::testing {
namespace {

class ContainersTest : public ContentTest {
protected:
    // A copy of the scene's draggable ball template, active, at a world point.
    SceneObject& Toy(const std::string& name, Vec2 at) {
        // The fixture's first step puts the template away, which is why the copy is switched on
        // below.
        SceneObject& toy = Instantiate(*Find("Templates/Ball"), {at.x, at.y, 0}, 0);
        toy.SetName(name);
        toy.SetActive(true);
        return toy;
    }
    // Drags in ten equal moves with one world step each, so the held object follows a path instead
    // of jumping: from x 2 to 5 each move is 0.3. The first step lets the press pick something up
    // before the finger moves, and the last second lets the released object settle before it is
    // checked.
    void Carry(Vec2 from, Vec2 to) {
        Down(from);
        world.Step();
        for (int i = 1; i <= 10; ++i) {
            MoveTo(from + (to - from) * (i / 10.0f));
            world.Step();
        }
        Up();
        world.StepSeconds(1);
    }
    // Looks at scene roots alone, so a copy parented elsewhere is not found. Inactive objects are
    // included, which lets a test count the clean copy that is put away. Objects waiting to be
    // destroyed are still among the roots and are left out.
    std::vector<SceneObject*> Named(const std::string& name) {
        std::vector<SceneObject*> found;
        for (const auto& root : world.ActiveScene()->Roots())
            if (root->Name() == name && !root->IsDestroyPending()) found.push_back(root.get());
        return found;
    }
    static int Active(const std::vector<SceneObject*>& objects) {
        int n = 0;
        for (SceneObject* o : objects) n += o->ActiveSelf() ? 1 : 0;
        return n;
    }
};

// ---- self-cloning content ------------------------------------------------------------------------

TEST_F(ContainersTest, PickingUpSelfCloningContentLeavesACopyInItsPlace) {
    SceneObject& cookie = Toy("Cookie", {2, -6});
    // One clone in all: the spare made beforehand is the one left behind, after which neither
    // object keeps the component.
    cookie.AddComponent<SelfClonableContent>().maxClones = 1;
    world.StepSeconds(0.5f);
    ASSERT_EQ(Named("Cookie").size(), 2u) << "the cookie and its clean copy";
    EXPECT_EQ(Active(Named("Cookie")), 1);

    // Presses 0.4 above the cookie's centre and drags it 3 to the right; asking for x > 4 leaves
    // room for lag and settling.
    Carry({2, -5.6f}, {5, -5.6f});
    EXPECT_GT(cookie.GetTransform().Position().x, 4) << "the touched one was dragged away";
    EXPECT_EQ(cookie.GetComponent<SelfClonableContent>(), nullptr) << "as a plain object";
    ASSERT_EQ(Active(Named("Cookie")), 2);
    SceneObject* left = nullptr;
    // Both cookies are active now, so the one left behind is told apart by its address.
    for (SceneObject* o : Named("Cookie"))
        if (o->ActiveSelf() && o != &cookie) left = o;
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->GetTransform().Position().x, 2, 0.05f) << "the copy stays in its place";
    EXPECT_EQ(left->GetComponent<SelfClonableContent>(), nullptr) << "the last copy can no longer clone itself";

    // The spare stands where the cookie was, so the same press point picks it up. With no
    // component left on it, the count has to stay at two.
    Carry({2, -5.6f}, {-1, -5.6f});
    EXPECT_LT(left->GetTransform().Position().x, 0);
    EXPECT_EQ(Active(Named("Cookie")), 2) << "no further copy";
}

TEST_F(ContainersTest, UnlimitedSelfCloningContentKeepsOneCleanCopy) {
    Toy("Cookie", {2, -6}).AddComponent<SelfClonableContent>();
    world.StepSeconds(0.5f);
    // Two pickups from the same place: the original and 2 copies give 3 active, and one inactive
    // spare makes 4. The total would be higher if each copy kept a spare of its own.
    Carry({2, -5.6f}, {5, -5.6f});
    Carry({2, -5.6f}, {-1, -5.6f});
    EXPECT_EQ(Active(Named("Cookie")), 3);
    EXPECT_EQ(Named("Cookie").size(), 4u) << "one inactive clean copy for all";
}

// ---- containers --------------------------------------------------------------------------------

class ChestTest : public ContainersTest {
protected:
    // Looks drawn by 1 x 1 unit sprites scaled to the given sizes, each with a sound.
    ChestTest() {
        // 100 pixels make one unit here, so an object's local scale is also its drawn size, which
        // the box sums in the tests rely on.
        SpritePtr unit = Sprite::FromTexture(Texture::FromImage(Image(100, 100, {255, 255, 255, 255})));
        chest.GetTransform().SetPosition({4, 2, 0});
        // Stays off until a test activates it, so a test can still add parts first, such as a box
        // of its own.
        chest.SetActive(false);
        auto look = [&](const std::string& name, Vec2 scale, Vec2 at, const char* clip) -> SceneObject& {
            SceneObject& o = chest.CreateChild(name);
            o.GetTransform().SetLocalPosition({at.x, at.y, 0});
            o.GetTransform().SetLocalScale({scale.x, scale.y, 1});
            o.AddComponent<SpriteRenderer>().sprite = unit;
            if (clip) o.AddComponent<AudioSource>().SetClip(Orvel::Testing::SineClip(clip, 440, 0.2f));
            return o;
        };
        SceneObject& open = look("Open", {2, 3}, {0, 1}, "ChestOpen");
        SceneObject& closed = look("Closed", {2, 1}, {0, 0}, "ChestClosed");
        SceneObject& base = look("Base", {3, 0.5f}, {0, -0.5f}, nullptr);
        // Has no sprite, so it adds nothing to the touch area worked out in the tests.
        SceneObject& toys = chest.CreateChild("Toys");
        contents = &chest.AddComponent<ContentsObject>();
        contents->open = &open;
        contents->closed = &closed;
        contents->shared = &base;
        contents->contents = &toys;
        // Added once to the whole width and height, not to each side: 3 wide becomes 3.2.
        contents->padding = 0.2f;
        contents->startsOpen = true;
        contents->playAudio = true;
        // Keeps the announced states in order, so a test can tell a quiet change from an announced
        // one.
        contents->stateEvent.Add([this](bool isOpen) { states.push_back(isOpen); });
    }
    AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }

    // Created before the constructor body that fills it in; world belongs to the base class and so
    // exists already.
    SceneObject& chest = world.CreateObject("Chest");
    ContentsObject* contents = nullptr;
    std::vector<bool> states;
};

TEST_F(ChestTest, ATapOnAnOpenChestClosesItHidesItsContentsAndShrinksItsTouchArea) {
    chest.SetActive(true);
    ASSERT_TRUE(contents->isOpen());
    // The same pointer is read again after the tap, so the chest has to resize its box instead of
    // replacing it.
    BoxCollider* box = contents->Box();
    ASSERT_NE(box, nullptr) << "made for a chest that had none";
    EXPECT_TRUE(box->IsTrigger());
    // Open: 2 x 3 around (0, 1), taking in the base's 3 x 0.5 around (0, -0.5), padded by 0.2.
    EXPECT_NEAR(box->Size().x, 3.2f, 1e-3f);
    // In y the two looks span -0.75 to 2.5, which is 3.25 plus 0.2, centred on 0.875.
    EXPECT_NEAR(box->Size().y, 3.45f, 1e-3f);
    EXPECT_NEAR(box->Offset().y, 0.875f, 1e-3f);
    EXPECT_TRUE(states.empty()) << "the starting state is set quietly";
    EXPECT_EQ(Record().Plays(), 0);
    EXPECT_TRUE(Find("Chest/Toys")->ActiveSelf());

    // The chest stands at (4, 2), so this is 1.5 above its origin: inside the open box, which
    // reaches up to 2.6, but above the closed one, which ends at 0.6.
    Tap({4, 3.5f});
    EXPECT_FALSE(contents->isOpen());
    EXPECT_TRUE(Find("Chest/Closed")->ActiveSelf());
    EXPECT_FALSE(Find("Chest/Open")->ActiveSelf());
    EXPECT_FALSE(Find("Chest/Toys")->ActiveSelf());
    EXPECT_EQ(Record().PlayedClips(), std::vector<std::string>{"ChestClosed"});
    EXPECT_EQ(states, std::vector<bool>{false});
    // Closed: 2 x 1 around (0, 0) with the base: from -0.75 to 0.5 in y, padded.
    EXPECT_NEAR(box->Size().x, 3.2f, 1e-3f);
    EXPECT_NEAR(box->Size().y, 1.45f, 1e-3f);
    EXPECT_NEAR(box->Offset().y, -0.125f, 1e-3f);

    Tap({4, 3.5f});
    EXPECT_FALSE(contents->isOpen()) << "the open look's area is no longer there to tap";
    Tap({4, 2});
    EXPECT_TRUE(contents->isOpen());
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

TEST_F(ChestTest, WithoutManualChangesATapDoesNothingAndItsOwnBoxIsLeftAlone) {
    // Added before the chest is switched on, so the chest finds this box and uses it instead of
    // making one.
    auto& own = chest.AddComponent<BoxCollider>();
    own.SetSize({5, 5});
    chest.SetActive(true);
    EXPECT_TRUE(contents->IgnoresAutoChange());
    EXPECT_EQ(contents->Box(), &own);
    // Manual changes are still allowed, so this tap closes the chest. A box made by the chest
    // would now shrink to 3.2 x 1.45, but this one keeps its size.
    Tap({4, 2});
    EXPECT_FALSE(contents->isOpen());
    EXPECT_EQ(own.Size(), (Vec2{5, 5}));
    contents->SetAllowManual(false);
    Tap({4, 2});
    EXPECT_FALSE(contents->isOpen());
    // Turning manual changes off blocks taps, not calls from code. With false as the second
    // argument the listener hears nothing, so states still holds just the entry from the first
    // tap.
    contents->ChangeState(true, false);
    EXPECT_TRUE(contents->isOpen());
    EXPECT_EQ(states, std::vector<bool>{false});
}

// ---- snap spots --------------------------------------------------------------------------------

TEST_F(ContainersTest, AToyLetGoOverASnapSpotRestsOnItsTargetAndOthersAreRefused) {
    SceneObject& spot = world.CreateObject("Spot");
    spot.GetTransform().SetPosition({0, -6, 0});
    spot.SetActive(false);
    auto& area = spot.AddComponent<BoxCollider>();
    area.SetSize({3, 3});
    area.SetIsTrigger(true);
    SceneObject& point = spot.CreateChild("Point");
    // Puts the resting point at world (0.5, -6.5), away from both the area's centre and the
    // release point, so a toy found there was moved and not merely dropped.
    point.GetTransform().SetLocalPosition({0.5f, -0.5f, 0});
    auto& positioner = spot.AddComponent<ContentPositioner>();
    positioner.target = &point.GetTransform();
    spot.SetActive(true);

    SceneObject& ball = Toy("Ball", {-4, -6});
    world.StepSeconds(0.5f);
    // Lets go inside the area, which spans x -1.5 to 1.5 and y -7.5 to -4.5.
    Carry({-4, -5.6f}, {-0.3f, -5.8f});
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.5f, 0.01f);
    EXPECT_NEAR(ball.GetTransform().Position().y, -6.5f, 0.01f);
    EXPECT_TRUE(ball.GetComponent<PhysicsObject>()->isSleeping());

    SceneObject& other = Toy("Other", {4, -6});
    // The empty list let the ball in; naming the ball now shuts out everything else.
    positioner.restrictTo = {ball.GetComponent<PhysicsObject>()};
    world.StepSeconds(0.5f);
    Carry({4, -5.6f}, {0.3f, -5.8f});
    // Other is let go inside the same area and would end at x 0.5 if it were taken, so being more
    // than 0.1 away shows the refusal.
    EXPECT_GT(std::abs(other.GetTransform().Position().x - 0.5f), 0.1f) << "not on the list";
}

}  // namespace
}  // namespace Orvel::Core::testing
