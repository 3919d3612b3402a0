/*
 * Checks which object a touch selects when several colliders lie under one point, and which
 * objects are listed as hit. The tests place boxes through the fixture, press at a world point and
 * read the static queries of InputManager after the step that Down performs. Hits are listed in
 * the order their colliders were made, and that order also settles ties. Markers, the layer mask
 * and the filter then change which hits are listed or which one becomes the main one.
 */
#include "core/input/InputFilter.h"
#include "core/input/InputMarkers.h"
#include "platform/physics/Rigidbody.h"
#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

using Names = std::vector<std::string>;

class HitChoiceTest : public InputTest {};

// The press at x 0.1 lies in both near (-0.5 to 0.5) and far (-0.3 to 0.7). The z of 9 on
// elsewhere does not count, because the point is outside that box.
TEST_F(HitChoiceTest, GreaterZWinsAmongPlainHitsAndBothAreListed) {
    Box("near", {0, 0, 1});
    Box("far", {0.2f, 0, 3});
    Box("elsewhere", {5, 5, 9});
    Down({0.1f, 0});
    EXPECT_EQ(MainName(), "far");
    EXPECT_EQ(InputManager::GetMainSelectObject(), InputManager::GetMainHitObject());
    EXPECT_EQ(HitNames(), (Names{"near", "far"}));
    EXPECT_EQ(InputManager::GetObjectHitCount(), 2);
}

// A later hit has to have a strictly greater z to replace the current choice.
TEST_F(HitChoiceTest, OnEqualZTheEarlierHitStays) {
    Box("first", {0, 0, 2});
    Box("second", {0, 0, 2});
    Down({0, 0});
    EXPECT_EQ(MainName(), "first");
}

// Plain boxes with a higher z stand both before and after the marked one in hit order, so neither
// an earlier nor a later plain hit may displace it. The plain ones stay listed.
TEST_F(HitChoiceTest, PriorityTargetWinsWhateverTheZ) {
    Box("plainHigh", {0, 0, 50});
    Box("priority", {0, 0, -50}).AddComponent<InputPriorityTarget>();
    Box("plainLater", {0, 0, 60});
    Down({0, 0});
    EXPECT_EQ(MainName(), "priority");
    EXPECT_EQ(HitNames(), (Names{"plainHigh", "priority", "plainLater"}));
}

struct PriorityCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    bool related;          // the second is a child of the first
    bool childHitFirst;    // the child's collider was made first, so it comes first in hit order
    // The name of the object that should be the main hit.
    const char* expected;
};

class PriorityPairTest : public HitChoiceTest, public ::testing::WithParamInterface<PriorityCase> {};

// Both objects carry the priority marker and lie at the same place, so z cannot decide. Related
// objects keep the first hit: with the child's collider made first the order is b, a and b stays.
// Unrelated objects take the last: the same order gives a.
TEST_P(PriorityPairTest, RelatedKeepTheEarlierUnrelatedTakeTheLater) {
    const PriorityCase& c = GetParam();
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b", c.related ? &a : nullptr);
    a.AddComponent<InputPriorityTarget>();
    b.AddComponent<InputPriorityTarget>();
    // Only the order in which the colliders are made differs between the branches, and that sets
    // the hit order.
    if (c.childHitFirst) {
        b.AddComponent<BoxCollider>();
        a.AddComponent<BoxCollider>();
    } else {
        a.AddComponent<BoxCollider>();
        b.AddComponent<BoxCollider>();
    }
    Down({0, 0});
    EXPECT_EQ(MainName(), c.expected);
    EXPECT_EQ(InputManager::GetObjectHitCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriorityPairTest,
                         ::testing::Values(PriorityCase{"relatedParentFirst", true, false, "a"},
                                           PriorityCase{"relatedChildFirst", true, true, "b"},
                                           PriorityCase{"unrelatedAFirst", false, false, "b"},
                                           PriorityCase{"unrelatedBFirst", false, true, "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The marked box is main when it is the only hit. Once a plain box is hit as well, the plain one
// wins although its z is 0 against 5, and the marked one is still listed.
TEST_F(HitChoiceTest, SingleOnlyIsMainOnlyWhenAlone) {
    SceneObject& single = Box("single", {0, 0, 5});
    single.AddComponent<InputSingleOnly>();
    Down({0, 0});
    EXPECT_EQ(MainName(), "single");
    Up();

    // Covers x from -0.1 to 0.9, so the press at 0.2 falls in both boxes.
    Box("other", {0.4f, 0, 0});
    Down({0.2f, 0});
    EXPECT_EQ(MainName(), "other");
    EXPECT_EQ(HitNames(), (Names{"single", "other"}));
}

// Two such markers rule each other out: both boxes count as hit, but there is no main object and
// no input has begun for finger 0.
TEST_F(HitChoiceTest, SingleOnlyWithOnlyOtherSingleOnlyLeavesNoMain) {
    Box("one", {0, 0, 0}).AddComponent<InputSingleOnly>();
    Box("two", {0, 0, 0}).AddComponent<InputSingleOnly>();
    Recorder(world.CreateObject("unused"));
    Down({0, 0});
    EXPECT_EQ(InputManager::GetMainHitObject(), nullptr);
    EXPECT_EQ(InputManager::GetObjectHitCount(), 2);
    EXPECT_FALSE(manager->HasBegunInput(0));
}

// Both ignored boxes have a higher z than the plain one, so either would be main if its marker
// were overlooked.
TEST_F(HitChoiceTest, IgnoredHitsAreNeitherMainNorListed) {
    Box("ignored", {0, 0, 10}).AddComponent<InputIgnoreTarget>();
    Box("plain", {0, 0, 0});
    // A collider of a body reports the body's object: the marker there drops it too.
    SceneObject& body = world.CreateObject("body");
    body.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
    body.AddComponent<InputIgnoreTarget>();
    Box("bodyPart", {0, 0, 20}, {1, 1}, &body);
    Down({0, 0});
    EXPECT_EQ(MainName(), "plain");
    EXPECT_EQ(HitNames(), (Names{"plain"}));
}

TEST_F(HitChoiceTest, OnlyTheFirstEightOfNineCollidersCount) {
    SceneObject* boxes[9];
    // The z grows with the index, so the box beyond the limit would win if the limit were applied
    // after comparing z.
    for (int i = 0; i < 9; ++i) boxes[i] = &Box("box" + std::to_string(i), {0, 0, static_cast<float>(i)});
    Down({0, 0});
    EXPECT_EQ(InputManager::GetObjectHitCount(), InputManager::kMaxHits);
    // The ninth has the greatest z but is never seen.
    EXPECT_EQ(MainName(), "box7");
    EXPECT_FALSE(InputManager::IsObjectHit(boxes[8]));
}

// The box on layer 3 has the higher z, yet a mask holding just layer 0 keeps it out of the list
// altogether.
TEST_F(HitChoiceTest, InputMaskLimitsTheLayers) {
    Box("onLayer3", {0, 0, 5}).SetLayer(3);
    Box("onDefault", {0, 0, 0});
    manager->inputMask = Layers::MaskOf(0);
    Down({0, 0});
    EXPECT_EQ(HitNames(), (Names{"onDefault"}));
}

TEST_F(HitChoiceTest, FilterAllowsOrForbidsListedTransformsOnly) {
    SceneObject& parent = Box("parent", {0, 0, 0});
    SceneObject& child = Box("child", {0, 0, 5}, {1, 1}, &parent);
    Box("other", {0, 0, 1});
    auto& filter = world.CreateObject("filter").AddComponent<InputFilter>();
    // Only the parent is listed; the child's transform is a separate entry that the filter does
    // not know.
    filter.filter = {Ref<Transform>(&parent.GetTransform())};

    // Forbidding a parent leaves its child touchable.
    filter.isAllowed = false;
    InputManager::SetFilter(&filter);
    Down({0, 0});
    EXPECT_EQ(HitNames(), (Names{"child", "other"}));
    EXPECT_EQ(MainName(), "child");
    Up();

    // The manager still uses this filter, so changing the flag is enough and SetFilter need not be
    // called again. Now only listed transforms pass, and the child is shut out although its parent
    // is allowed.
    filter.isAllowed = true;
    Down({0, 0});
    EXPECT_EQ(HitNames(), (Names{"parent"}));
    Up();

    InputManager::ClearFilter();
    Down({0, 0});
    EXPECT_EQ(InputManager::GetObjectHitCount(), 3);
    (void)child;
}

// The touch itself is still reported as down; only the object side stays empty, and the recorder
// on the distant box hears neither the press nor the release.
TEST_F(HitChoiceTest, TouchOnEmptySpaceHitsNothing) {
    Recorder(Box("box", {3, 3, 0}));
    Down({-3, -3});
    EXPECT_TRUE(InputManager::TouchDown());
    EXPECT_EQ(InputManager::GetMainHitObject(), nullptr);
    EXPECT_EQ(InputManager::GetObjectHitCount(), 0);
    EXPECT_FALSE(InputManager::CurrentInput()->hasTouchedObject);
    Up();
    EXPECT_TRUE(journal.empty());
}

TEST_F(HitChoiceTest, HitQueriesAnswerFromTheLastRefresh) {
    SceneObject& a = Box("a", {0, 0, 0});
    SceneObject& b = Box("b", {0, 0, 1});
    SceneObject& c = Box("c", {4, 0, 0});
    Recorder(b);
    Down({0, 0});
    SceneObject* const wanted[] = {&c, &b, &a};
    // The order of the wanted list decides, not the hit order: c was not hit, so b is returned
    // although a comes first among the hits.
    EXPECT_EQ(InputManager::FindObjectHit(wanted), &b);
    SceneObject* const none[] = {&c};
    EXPECT_EQ(InputManager::FindObjectHit(none), nullptr);
    EXPECT_TRUE(InputManager::IsObjectMainHit(&b));
    EXPECT_TRUE(InputManager::IsObjectMainSelect(&b));
    EXPECT_TRUE(InputManager::TouchDown(&b));
    // The object form asks about the main object, so a gets false although it was hit.
    EXPECT_FALSE(InputManager::TouchDown(&a));
    EXPECT_TRUE(InputManager::TouchDown(*b.GetComponent<TouchRecorder>()));
    EXPECT_EQ(InputManager::FindComponentInObjectHit<TouchRecorder>(), b.GetComponent<TouchRecorder>());
    // Both hit objects have a collider, so the first in hit order, a, supplies it. The predicate
    // below turns that one down and the search goes on to b.
    EXPECT_EQ(InputManager::FindComponentInObjectHit<BoxCollider>(), a.GetComponent<BoxCollider>());
    EXPECT_EQ(InputManager::FindComponentInObjectHit<BoxCollider>([&](BoxCollider* box) { return &box->GetObject() != &a; }),
              b.GetComponent<BoxCollider>());
    EXPECT_EQ(InputManager::FindComponentInMainSelectedObject<TouchRecorder>(), b.GetComponent<TouchRecorder>());

    // The predicate form asks the hit objects in order until one is accepted.
    Names asked;
    EXPECT_TRUE(InputManager::TouchDown([&](SceneObject* o) {
        asked.push_back(o->Name());
        return o == &b;
    }));
    EXPECT_EQ(asked, (Names{"a", "b"}));

    // One step later the touch is held and no longer newly down, so even a predicate that accepts
    // everything gets false from TouchDown.
    MoveTo({0.5f, 0});
    EXPECT_TRUE(InputManager::TouchHold(&b));
    SceneObject* const holders[] = {&c, &b};
    // One held object in the list is enough; c was not touched.
    EXPECT_TRUE(InputManager::TouchHold(holders));
    EXPECT_FALSE(InputManager::TouchDown([](SceneObject*) { return true; }));
}

// With no hits the predicate is called once with null, and its answer becomes the result. A
// predicate therefore has to cope with null before using the object.
TEST_F(HitChoiceTest, TouchDownPredicateIsAskedWithNullWhenNothingWasHit) {
    Down({0, 0});
    int calls = 0;
    EXPECT_TRUE(InputManager::TouchDown([&](SceneObject* o) {
        ++calls;
        return o == nullptr;
    }));
    EXPECT_EQ(calls, 1);
}

TEST_F(HitChoiceTest, ComponentsInChildrenAreFoundWhenAsked) {
    SceneObject& parent = Box("parent", {0, 0, 0});
    // The child has no collider, so only the parent is hit and the recorder can be found only by
    // searching below it.
    SceneObject& child = parent.CreateChild("child");
    auto& recorder = Recorder(child);
    Down({0, 0});
    EXPECT_EQ(InputManager::FindComponentInObjectHit<TouchRecorder>(), nullptr);
    EXPECT_EQ(InputManager::FindComponentInObjectHit<TouchRecorder>(true), &recorder);
    EXPECT_EQ(InputManager::FindComponentInMainSelectedObject<TouchRecorder>(true), &recorder);
}

}  // namespace
}  // namespace Orvel::Core::testing
