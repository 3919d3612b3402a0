/*
 * Tests objects that hand out copies of a template when touched: the drag that starts in the same
 * touch, the limit on copies, the turn order of several sources, and the errors for useless
 * settings. Some tests use the dispenser in the loaded scene, while others build one in code and
 * keep it inactive until the cloner's fields are set. Copies are reached through the cloner's last
 * clone, by name in the scene, or as the input manager's selected object.
 */
#include <gtest/gtest.h>

#include "core/content/ContentCloner.h"
#include "core/input/InputManager.h"
#include "core/physics/PhysicsDraggable.h"
#include "core/physics/PhysicsObject.h"
#include "tests/core/content/ContentFixture.h"

namespace Orvel::Core::testing {
namespace {

class DispenserTest : public ContentTest {
protected:
    static constexpr Vec2 kDispenser{-6, -5};

    // Every object directly under the scene root, or under the dispenser, named like the template.
    int ClonesOut() {
        int n = 0;
        for (const auto& root : world.ActiveScene()->Roots()) {
            // An object waiting to be destroyed is still listed, so it is skipped. The template is
            // not counted, as it sits under Templates.
            if (root->Name() == "Ball" && !root->IsDestroyPending()) ++n;
            for (const auto& child : root->Children())
                if (root->Name() == "Dispenser" && child->Name() == "Ball" && !child->IsDestroyPending()) ++n;
        }
        return n;
    }
    // A visual that cannot be found counts as not shown instead of failing the test.
    int VisualsShown() {
        int n = 0;
        for (const char* name : {"Dispenser/Left1", "Dispenser/Left2", "Dispenser/Left3"})
            if (SceneObject* v = Find(name); v && v->ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(DispenserTest, ATouchMakesACopyUnderTheFingerThatIsDraggedAwayInTheSameTouch) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(Find("Templates/Ball")->ActiveSelf()) << "the template is put away at the first frame";

    Down(kDispenser);
    world.Step();
    // One frame: the copy was made, started, and took the touch before that frame's late update.
    auto& cloner = Get<ContentCloner>("Dispenser");
    SceneObject* clone = cloner.LastClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->ActiveInHierarchy());
    // The finger went down on the dispenser, yet the copy is what is selected, so the moves that
    // follow drag the copy.
    EXPECT_EQ(InputManager::GetMainSelectObject(), clone);
    EXPECT_TRUE(clone->GetComponent<PhysicsDraggable>()->IsSelected());
    const Vec3 start = clone->GetTransform().Position();
    EXPECT_NEAR(start.x, kDispenser.x, 0.01f);

    // Ten moves of 0.4 take the finger 4 to the right; the check below asks for more than 3,
    // leaving room for lag and settling.
    for (int i = 1; i <= 10; ++i) {
        MoveTo(kDispenser + Vec2{0.4f * i, 0});
        world.Step();
    }
    Up();
    world.StepSeconds(1.5f);
    EXPECT_GT(clone->GetTransform().Position().x, kDispenser.x + 3) << "the copy went with the finger";
    EXPECT_FALSE(Find("Templates/Ball")->ActiveSelf());
}

TEST_F(DispenserTest, LimitedClonesCountDownOnTheVisualsAndThenTheDispenserIsRemoved) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(VisualsShown(), 3);
    // Each tap puts out one visual, so the number shown equals the copies still to be had: 3 at
    // first, then 2, 1 and 0.
    for (int expected : {2, 1, 0}) {
        Tap(kDispenser);
        EXPECT_EQ(VisualsShown(), expected);
    }
    EXPECT_EQ(ClonesOut(), 3);
    // The object itself is still found; what has gone is the cloner on it.
    EXPECT_EQ(Find("Dispenser")->GetComponent<ContentCloner>(), nullptr);
    Tap(kDispenser);
    EXPECT_EQ(ClonesOut(), 3) << "a removed dispenser makes nothing";
}

// Each case builds a dispenser in code whose sources are wrong or that may make nothing.
struct UselessCase {
    const char* name;
    bool withSource;
    int listed;     // entries in sourceObjects
    bool nullEntry; // one of them names nothing
    int maxClones;
    // The fixed start of the message, which the object's name follows.
    const char* error;
};

class UselessDispenserTest : public ContentTest, public ::testing::WithParamInterface<UselessCase> {};

TEST_P(UselessDispenserTest, LogsWhyAndRemovesItself) {
    const UselessCase& c = GetParam();
    SceneObject& template_ = world.CreateObject("Sock");
    SceneObject& object = world.CreateObject("Drawer");
    // Switched off so that the cloner does not start before its fields are filled in; the step
    // after activation is where it judges them.
    object.SetActive(false);
    auto& cloner = object.AddComponent<ContentCloner>();
    cloner.maxClones = c.maxClones;
    if (c.withSource) cloner.sourceObject = &template_;
    // Puts the null first: NullEntry gives null and then Sock, so one bad entry spoils the list
    // even though a usable source follows.
    for (int i = 0; i < c.listed; ++i) cloner.sourceObjects.emplace_back(c.nullEntry && i == 0 ? nullptr : &template_);
    object.SetActive(true);
    world.Step();
    // ZeroClones has a valid source, so its message can come from the count alone.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, std::string(c.error) + "Drawer"));
    EXPECT_EQ(object.GetComponent<ContentCloner>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, UselessDispenserTest,
                         ::testing::Values(UselessCase{"NoSources", false, 0, false, -1, "Invalid source object(s) for: "},
                                           UselessCase{"NullEntry", false, 2, true, -1, "Invalid source object(s) for: "},
                                           UselessCase{"ZeroClones", true, 0, false, 0, "Useless ContentCloner: "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispenserTest, SeveralSourcesComeInTurnWithoutRepeats) {
    // Bare objects with no collider, so their copies do not get in the way of the next tap on the
    // crate.
    SceneObject& a = world.CreateObject("Apple");
    SceneObject& b = world.CreateObject("Pear");
    SceneObject& object = world.CreateObject("Crate");
    object.GetTransform().SetPosition({5, 2, 0});
    object.SetActive(false);
    object.AddComponent<BoxCollider>().SetSize({1, 1});
    auto& cloner = object.AddComponent<ContentCloner>();
    cloner.sourceObjects = {&a, &b};
    cloner.parentToRoot = false;
    object.SetActive(true);
    world.Step();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    std::vector<std::string> made;
    for (int i = 0; i < 4; ++i) {
        Tap({5, 2});
        ASSERT_NE(cloner.LastClone(), nullptr);
        EXPECT_EQ(cloner.LastClone()->Parent(), &object) << "parentToRoot off: the copy goes under the dispenser";
        made.push_back(cloner.LastClone()->Name());
    }
    // Each source comes once in every round of two. The second and third copies are not compared,
    // because a new round may start with the source that ended the last one: Apple, Pear, Pear,
    // Apple would pass.
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[2], made[3]);
}

TEST_F(DispenserTest, TheLastCloneStaysUnderTheFingerWhenTheDispenserObjectGoes) {
    SceneObject& object = world.CreateObject("Jar");
    object.GetTransform().SetPosition({5, -5, 0});
    object.SetActive(false);
    object.AddComponent<BoxCollider>().SetSize({1, 1});
    auto& cloner = object.AddComponent<ContentCloner>();
    cloner.sourceObject = Find("Templates/Ball");
    cloner.maxClones = 1;
    cloner.destroyGoOnEmpty = true;  // the jar is its own root: the copy is made under it
    object.SetActive(true);
    world.Step();

    Down({5, -5});
    world.Step();
    // A Ref can be asked later whether its object still exists, which a plain pointer cannot tell.
    Ref<SceneObject> clone(InputManager::GetMainSelectObject());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Name(), "Ball");
    // The finger ends 1.5 to the left, at x 3.5, which the last check's limit of 4 allows for.
    for (int i = 1; i <= 5; ++i) {
        MoveTo(Vec2{5, -5} + Vec2{-0.3f * i, 0});
        world.Step();
    }
    // The copy began as a child of the jar, so it has to leave the jar before the jar is
    // destroyed, and stay selected while it does.
    EXPECT_EQ(world.ActiveScene()->FindRoot("Jar"), nullptr) << "the empty jar is gone";
    ASSERT_TRUE(clone) << "the held copy is not";
    ASSERT_NE(clone->GetComponent<PhysicsDraggable>(), nullptr);
    EXPECT_TRUE(clone->GetComponent<PhysicsDraggable>()->IsSelected());
    Up();
    world.StepSeconds(1);
    EXPECT_TRUE(clone);
    EXPECT_LT(clone->GetTransform().Position().x, 4);
}

}  // namespace
}  // namespace Orvel::Core::testing
