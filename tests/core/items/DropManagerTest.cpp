// The drop manager as a release runs it: a toy carried by a scripted finger asks it from its own
// select callback, and targets under the finger or on the nearest figure answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/items/DropFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DropManagerTest : public DropTest {
protected:
    // Names of the hit objects at the release that carry a target of kind EHand, in hit order.
    std::vector<std::string> TargetsInHitOrder() const {
        std::vector<std::string> names;
        for (const auto& o : InputManager::AllHitObjects())
            if (o && o->GetComponent<DropTarget<EHand>>()) names.push_back(o->Name());
        return names;
    }
};

TEST_F(DropManagerTest, TheFirstHitObjectWithAnAcceptingTargetTakesTheToy) {
    auto& toy = Toy("Toy", {-4, 0});
    TargetBox("A", {3, 1});
    TargetBox("B", {3.2f, 1.2f});
    Settle();
    Carry(toy, {3.1f, 1.1f});
    const auto order = TargetsInHitOrder();
    ASSERT_EQ(order.size(), 2u) << "both targets lie under the finger";
    EXPECT_THAT(toy.answers, ElementsAre(true));
    // Only the first in hit order was offered the toy, though the other would take it as well.
    EXPECT_THAT(drops, ElementsAre("asked " + order[0], order[0] + " offered Toy", "dropped in " + order[0] + " with data"));
}

// Each row: what is wrong with the first target under the finger, and whether the second one is
// then asked. A refusal by the target itself ends the drop; being passed over does not.
struct FirstTargetCase {
    const char* name;
    std::function<void(RecordingTarget<EHand>& first, TestDropable<EHand>& toy)> spoil;
    bool secondOffered;
    bool taken;
};

class FirstTargetTest : public DropManagerTest, public ::testing::WithParamInterface<FirstTargetCase> {};

TEST_P(FirstTargetTest, DecidesWhetherTheNextHitObjectIsTried) {
    auto& toy = Toy("Toy", {-4, 0});
    auto& first = TargetBox("First", {3, 1}, {4, 4});
    auto& second = TargetBox("Second", {3, 1}, {3, 3});
    Settle();
    Carry(toy, {3, 1});
    // Whichever is first in hit order plays the first one.
    const auto order = TargetsInHitOrder();
    ASSERT_EQ(order.size(), 2u);
    drops.clear();
    toy.answers.clear();
    RecordingTarget<EHand>& a = order[0] == "First" ? first : second;
    RecordingTarget<EHand>& b = order[0] == "First" ? second : first;
    GetParam().spoil(a, toy);
    Down({3, 1});
    world.Step(2);
    Up({3, 1});
    const bool bTook = std::count(drops.begin(), drops.end(), b.GetObject().Name() + " offered Toy") == 1;
    EXPECT_EQ(bTook, GetParam().secondOffered) << ::testing::PrintToString(drops);
    EXPECT_THAT(toy.answers, ElementsAre(GetParam().taken));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstTargetTest,
    ::testing::Values(
        FirstTargetCase{"RefusesInHandleDrop", [](auto& t, auto&) { t.accept = false; }, false, false},
        FirstTargetCase{"IsVetoedByTheToy", [](auto& t, auto& toy) { toy.vetoed.push_back(&t); }, true, true},
        FirstTargetCase{"HasDropsDisabled", [](auto& t, auto&) { t.SetDisableDropable(true); }, true, true},
        FirstTargetCase{"IsASwitchedOffComponentAndStillTakesIt", [](auto& t, auto&) { t.SetEnabled(false); }, false,
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropManagerTest, OnlyTheFirstTargetOfAKindOnAnObjectIsLookedAt) {
    auto& toy = Toy("Toy", {-4, 0});
    SceneObject& both = Box("Both", {3, 1, -1}, {2, 2});
    auto& first = Target(both, ".first");
    Target(both, ".second");
    toy.vetoed.push_back(&first);
    Settle();
    Carry(toy, {3, 1});
    EXPECT_THAT(drops, ElementsAre("asked Both.first"));
    EXPECT_THAT(toy.answers, ElementsAre(false));
}

TEST_F(DropManagerTest, TargetsOfAnotherKindAreNotOffered) {
    auto& toy = Toy("Toy", {-4, 0});
    TargetBox<EClothing>("Wardrobe", {3, 1});
    Settle();
    Carry(toy, {3, 1});
    EXPECT_THAT(drops, IsEmpty());
    EXPECT_THAT(toy.answers, ElementsAre(false));
}

// Switched off between the hit refresh of the release and the toy's callback.
class SwitchOffOnRelease : public Component {
public:
    void OnUpdate() override {
        if (InputManager::TouchUp()) GetObject().SetActive(false);
    }
};

TEST_F(DropManagerTest, ATargetWhoseObjectIsInactiveIsSkippedUnderTheFinger) {
    auto& toy = Toy("Toy", {-4, 0});
    auto& gone = TargetBox("Gone", {3, 1}, {4, 4});
    gone.GetObject().AddComponent<SwitchOffOnRelease>();
    TargetBox("Stays", {3, 1}, {3, 3});
    Settle();
    Carry(toy, {3, 1});
    EXPECT_THAT(drops, ElementsAre("asked Stays", "Stays offered Toy", "dropped in Stays with data"));
}

// ---- the nearest figure ------------------------------------------------------------------------

class FigureFallbackTest : public DropManagerTest {
protected:
    // A figure at x 0 whose body spans x -0.5 to 0.5 and y 0 to 2, with two hand targets.
    void SetUp() override {
        figure = Figure("Cat", {.position = {0, 0}, .extend = [this](SceneObject& o) {
                                    first = &Target(o, ".first");
                                    second = &Target(o, ".second");
                                }});
        ASSERT_NE(figure, nullptr);
        Settle();
    }
    // Released with the finger beside the figure: the toy still overlaps it.
    void ReleaseBeside(TestDropable<EHand>& toy) {
        Carry(toy, {0.8f, 0.6f});
        ASSERT_THAT(HitNames(), ::testing::Not(::testing::Contains("Cat"))) << "the finger is beside the figure";
    }

    Character* figure = nullptr;
    RecordingTarget<EHand>* first = nullptr;
    RecordingTarget<EHand>* second = nullptr;
};

TEST_F(FigureFallbackTest, AToyReleasedBesideAFigureItOverlapsGoesToItsFirstAcceptingTarget) {
    auto& toy = Toy("Toy", {-4, 0});
    toy.vetoed.push_back(first);
    ReleaseBeside(toy);
    EXPECT_THAT(drops, ElementsAre("asked Cat.first", "asked Cat.second", "Cat.second offered Toy",
                                   "dropped in Cat.second with data"));
    EXPECT_THAT(toy.answers, ElementsAre(true));
}

TEST_F(FigureFallbackTest, DisabledTargetsAreSkippedButSwitchedOffComponentsAreNot) {
    auto& toy = Toy("Toy", {-4, 0});
    first->SetDisableDropable(true);
    second->SetEnabled(false);
    ReleaseBeside(toy);
    EXPECT_THAT(drops, ElementsAre("asked Cat.second", "Cat.second offered Toy", "dropped in Cat.second with data"));
}

TEST_F(FigureFallbackTest, AFigureHeldByAToyTakesNothing) {
    auto& toy = Toy("Toy", {-4, 0});
    figure->SetHoldableEnabled(false);
    ReleaseBeside(toy);
    EXPECT_THAT(drops, IsEmpty());
    EXPECT_THAT(toy.answers, ElementsAre(false));
    figure->SetHoldableEnabled(true);
    Carry(toy, {0.8f, 0.6f});
    EXPECT_THAT(toy.answers, ElementsAre(false, true));
}

TEST_F(FigureFallbackTest, AToyOverlappingAFigureThatIsNotTheNearestIsTakenByNobody) {
    // Three units wide: from the finger at x 1.9 it reaches over the cat's right edge.
    auto& toy = Toy("Toy", {-4, 0}, {3, 1});
    Carry(toy, {1.9f, 0.6f});
    EXPECT_THAT(toy.answers, ElementsAre(true)) << "the cat alone: it takes the toy";
    // The pig stands below the toy, nearer to it than the cat, without touching it.
    ASSERT_NE(Figure("Pig", {.position = {1.9f, -1.5f}}), nullptr);
    Settle();
    drops.clear();
    Carry(toy, {1.9f, 0.6f});
    ASSERT_THAT(HitNames(), ::testing::Not(::testing::Contains("Pig")));
    EXPECT_THAT(drops, IsEmpty());
    EXPECT_THAT(toy.answers, ElementsAre(true, false));
}

// Without a collider of its own an object has no bounds to overlap a figure with.
TEST_F(FigureFallbackTest, AnObjectWithoutAColliderIsNotHandedToTheFigure) {
    SceneObject& loose = world.CreateObject("Loose");
    loose.GetTransform().SetPosition({0, 0.5f, 0});
    auto& dropable = loose.AddComponent<TestDropable<EHand>>();
    dropable.journal = &drops;
    EXPECT_FALSE(DropManager::HandleDrop<EHand>(loose, dropable));
    EXPECT_THAT(drops, IsEmpty());
    loose.AddComponent<BoxCollider>().SetSize({1, 1});
    EXPECT_TRUE(DropManager::HandleDrop<EHand>(loose, dropable));
}

// Each row stops the fallback in one way.
class NoFallbackTest;
struct NoFallbackCase {
    const char* name;
    std::function<void(NoFallbackTest&)> arrange;
};

class NoFallbackTest : public FigureFallbackTest, public ::testing::WithParamInterface<NoFallbackCase> {
public:
    Character* Another(Vec2 at) { return Figure("Pig", {.position = at}); }
    Character* TheFigure() { return figure; }
    void NoChecks(TestDropable<EHand>& toy) { toy.checksCharacters = false; }
    TestDropable<EHand>* toy = nullptr;
};

TEST_P(NoFallbackTest, NobodyTakesTheToy) {
    toy = &Toy("Toy", {-4, 0});
    GetParam().arrange(*this);
    Settle();
    Carry(*toy, {0.8f, 0.6f});
    EXPECT_THAT(drops, IsEmpty());
    EXPECT_THAT(toy->answers, ElementsAre(false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoFallbackTest,
    ::testing::Values(
        NoFallbackCase{"TheToyDoesNotAskForFigures", [](auto& t) { t.NoChecks(*t.toy); }},
        NoFallbackCase{"TheNearestFigureIsInactive",
                       [](auto& t) {
                           Character* pig = t.Another({1.2f, 0});
                           ASSERT_NE(pig, nullptr);
                           pig->GetObject().SetActive(false);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- listeners ---------------------------------------------------------------------------------

TEST_F(DropManagerTest, ListenersAreToldAfterTheToyInRegistrationOrderOncePerRegistration) {
    auto& toy = Toy("Toy", {-4, 0});
    auto& target = TargetBox("Place", {3, 1});
    auto listener = [&](const char* name) -> RecordingListener& {
        auto& l = world.CreateObject(name).AddComponent<RecordingListener>();
        l.journal = &drops;
        return l;
    };
    RecordingListener& never = listener("Never");
    target.UnregisterListener(never);  // before any registration: nothing
    RecordingListener& twice = listener("Twice");
    RecordingListener& once = listener("Once");
    RecordingListener& leaving = listener("Leaving");
    target.RegisterListener(twice);
    target.RegisterListener(leaving);
    target.RegisterListener(once);
    target.RegisterListener(twice);
    target.UnregisterListener(never);
    // One that leaves while it is told, and takes another with it: this drop still tells both.
    leaving.onHeard = [&] {
        target.UnregisterListener(leaving);
        target.UnregisterListener(once);
    };
    Settle();
    Carry(toy, {3, 1});
    EXPECT_THAT(drops, ElementsAre("asked Place", "Place offered Toy", "dropped in Place with data", "Twice told Toy",
                                   "Leaving told Toy", "Once told Toy", "Twice told Toy"));
    EXPECT_EQ(target.ListenerCount(), 2u);

    drops.clear();
    world.Destroy(twice.GetObject());
    world.Step();
    Carry(toy, {3, 1});
    EXPECT_THAT(drops, ElementsAre("asked Place", "Place offered Toy", "dropped in Place with data"));
    EXPECT_EQ(target.ListenerCount(), 0u);
}

}  // namespace
}  // namespace Orvel::Core::Testing
