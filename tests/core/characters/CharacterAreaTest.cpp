/*
 * Checks how an area tells of figures that come to rest in it and leave it, and how a figure
 * reaches its home's container. The fixture builds one trigger area and notes each join or leave
 * with the frame it came in, so tests can compare both order and timing. Only Run advances that
 * frame number. Tests move figures with the finger, or move the area itself, then read the noted
 * events and the area's counts.
 */
#include "core/characters/CharacterArea.h"
#include "core/characters/CharacterContainer.h"
#include "core/content/Teleport.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;

struct AreaEvent {
    std::string what;  // "+Wolf", "-Pig"
    int frame;
    bool operator==(const AreaEvent&) const = default;
};

// An area 6 wide and 4 high from y = -1, centred on x = 0, recording what joins and leaves.
class CharacterAreaTest : public CharacterTest {
protected:
    CharacterAreaTest() {
        SceneObject& o = world.CreateObject("Shower");
        o.SetLayer(2);  // not touchable: the finger reaches the figures through it
        o.GetTransform().SetPosition({0, 1, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({6, 4});
        box.SetIsTrigger(true);
        area = &o.AddComponent<CharacterArea>();
        area->onCharacterAdded.Add([this](Character* c) { events.push_back({"+" + c->GetObject().Name(), frame}); });
        area->onCharacterRemoved.Add([this](Character* c) { events.push_back({"-" + c->GetObject().Name(), frame}); });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback fired during the step notes the number of
            // that same frame.
            ++frame;
            world.Step();
        }
    }
    // Runs until the figure has joined (or 200 frames).
    void UntilJoined(int count) {
        // Stops on the frame the count is reached, which leaves frame equal to the number of the
        // last join. The limit only ends the wait, so tests must check the count or the events
        // themselves.
        for (int i = 0; i < 200 && area->characterCount() < count; ++i) Run(1);
    }

    CharacterArea* area = nullptr;
    std::vector<AreaEvent> events;
    int frame = 0;
};

TEST_F(CharacterAreaTest, TwoFiguresDroppedTogetherJoinOnConsecutiveFramesOnceRested) {
    Figure("Wolf", {.position = {-1, 0}});
    Figure("Pig", {.position = {1, 0}});
    UntilJoined(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].frame, events[0].frame + 1);
    Run(30);
    EXPECT_EQ(events.size(), 2u);  // each joins once
    EXPECT_FALSE(area->IsEmpty());
    EXPECT_EQ(area->waitingCount(), 0);
}

TEST_F(CharacterAreaTest, LiftedOutAfterJoiningIsReportedButNotBeforeResting) {
    Figure("Wolf", {.position = {0, 0}});
    UntilJoined(1);
    ASSERT_THAT(events, ElementsAre(AreaEvent{"+Wolf", frame}));
    Down({0, 1});
    Drag({0, 1}, {10, 1}, 10);
    Up();
    Run(5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].what, "-Wolf");
    EXPECT_TRUE(area->IsEmpty());

    // Carried back in and out again without letting go: it never rests, so nothing is told.
    events.clear();
    Down({10, 1});
    Drag({10, 1}, {0, 1}, 10);
    // Inside the area but still held by the finger, so it waits instead of counting as joined.
    EXPECT_EQ(area->waitingCount(), 1);
    Drag({0, 1}, {-10, 1}, 10);
    Up();
    Run(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(area->waitingCount(), 0);
}

TEST_F(CharacterAreaTest, UnderTheAreaIsSkippedWhenAskedAndTheClosestIsToTheCentre) {
    Character* wolf = Figure("Wolf", {.position = {-2, 0}});
    Character* pig = Figure("Pig", {.position = {1, 0}});
    UntilJoined(2);
    ASSERT_EQ(area->characterCount(), 2);
    EXPECT_EQ(area->FindClosest(), pig);
    EXPECT_TRUE(area->IsAbove(*pig));

    // The area rises above the pig's feet: it is under it from now on.
    area->GetObject().GetTransform().SetPosition({0.9f, 2.2f, 0});
    world.Step();
    EXPECT_FALSE(area->IsAbove(*pig));
    std::vector<Character*> visited;
    area->ForEachCharacter([&](Character& c) { visited.push_back(&c); });
    EXPECT_THAT(visited, ElementsAre(wolf, pig));
    visited.clear();
    area->ForEachCharacter([&](Character& c) { visited.push_back(&c); }, true);
    EXPECT_EQ(visited, std::vector<Character*>{});
    EXPECT_EQ(area->FindClosest(true), nullptr);
    EXPECT_EQ(area->FindClosest(), pig);
}

TEST_F(CharacterTest, TheHomeContainerGivesItsTeleportAndWorksWithoutOne) {
    Character* first = Figure("Wolf");
    EXPECT_EQ(first->GetContainer(), nullptr);

    SceneObject& house = world.CreateObject("House");
    // Kept off until both components are on it, so the container starts with the teleport already
    // beside it.
    house.SetActive(false);
    auto& teleport = house.AddComponent<Teleport>();
    house.AddComponent<CharacterContainer>();
    house.SetActive(true);
    SceneObject& plain = world.CreateObject("Shed");
    plain.AddComponent<CharacterContainer>();
    // Figure creates its object under whatever home points to at that moment.
    home = &house;
    Character* housed = Figure("Pig");
    home = &plain;
    Character* shedded = Figure("Cat");
    ASSERT_NE(housed->GetContainer(), nullptr);
    EXPECT_EQ(housed->GetContainer()->teleport(), &teleport);
    ASSERT_NE(shedded->GetContainer(), nullptr);
    EXPECT_EQ(shedded->GetContainer()->teleport(), nullptr);
}

}  // namespace
}  // namespace Orvel::Core::Testing
