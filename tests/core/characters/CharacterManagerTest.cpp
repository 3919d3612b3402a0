/*
 * Tests the static queries of CharacterManager against figures made through the CharacterTest
 * fixture. The manager answers for the current world, so creating, destroying or reparenting
 * figures there is what changes its results. The cases cover the walk over all figures, searches
 * by filter, distance, bounds and hierarchy root, the random draw and the touch queries. Where a
 * test needs a frame to pass, it steps the world before it reads the manager again.
 */
#include <set>
#include <stdexcept>

#include "core/characters/CharacterManager.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Registered() {
    std::vector<std::string> names;
    CharacterManager::GetAllCharacters([&](Character* c) { names.push_back(c ? c->GetObject().Name() : "<none>"); });
    return names;
}

// Figures on the floor at x, each with a 1 x 2 collider standing on its position.
class CharacterManagerTest : public CharacterTest {
protected:
    Character& At(const char* name, float x, float y = 0) {
        Character* c = Figure(name, {.position = {x, y}, .startHeight = 0});
        EXPECT_NE(c, nullptr);
        return *c;
    }
};

TEST_F(CharacterManagerTest, FiguresComeInCreationOrderAndGoWhenDestroyed) {
    At("Wolf", 0);
    Character& pig = At("Pig", 2);
    Figure("Nobody");  // its creation fails
    At("Cat", 4);
    EXPECT_THAT(Registered(), ElementsAre("Wolf", "Pig", "Cat"));
    world.Destroy(pig.GetObject());
    world.Step();
    EXPECT_THAT(Registered(), ElementsAre("Wolf", "Cat"));
    EXPECT_EQ(CharacterManager::Count(), 2);
}

TEST_F(CharacterManagerTest, AWalkReachesEachFigureOnceWhileTheCallbackDestroysAndCreates) {
    At("Wolf", 0);
    At("Pig", 2);
    std::vector<std::string> seen;
    CharacterManager::GetAllCharacters([&](Character* c) {
        seen.push_back(c->GetObject().Name());
        // Runs on the first visit only, while the walk is under way. Pig must still be reached
        // although Wolf is destroyed before it, and Cat must wait for a later walk because it was
        // created during this one.
        if (seen.size() == 1) {
            world.Destroy(c->GetObject());
            Figure("Cat");
        }
    });
    EXPECT_THAT(seen, ElementsAre("Wolf", "Pig"));
    world.Step();
    EXPECT_THAT(Registered(), ElementsAre("Pig", "Cat"));
}

TEST_F(CharacterManagerTest, AnotherWorldKeepsItsOwnFigures) {
    At("Wolf", 0);
    {
        TestWorld other;  // runs from here on
        SceneObject& o = other.CreateObject("Pig");
        o.AddComponent<Rigidbody>();
        o.AddComponent<BoxCollider>();
        o.AddComponent<Character>();
        other.Step();
        EXPECT_THAT(Registered(), ElementsAre("Pig"));
        // Both worlds are alive here, so only the switch of the current world can change the
        // answer from Pig to Wolf.
        World::SetCurrent(&world);
        EXPECT_THAT(Registered(), ElementsAre("Wolf"));
    }
    // The second world has ended by now, and its end must not disturb the list of the first.
    world.Step();
    EXPECT_THAT(Registered(), ElementsAre("Wolf"));
}

TEST_F(CharacterManagerTest, FilterFindsTheFirstMatch) {
    At("Wolf", 0);
    At("Pig", 2);
    At("Pig", 4);
    // Two figures match the filter, at x = 2 and x = 4, so the position shows which one was
    // returned.
    Character* pig = CharacterManager::GetCharacter([](Character* c) { return c->type() == ECharacter::Pig; });
    ASSERT_NE(pig, nullptr);
    EXPECT_NEAR(pig->GetTransform().Position().x, 2, 1e-4f);
    EXPECT_EQ(CharacterManager::GetCharacter([](Character* c) { return c->type() == ECharacter::Cat; }), nullptr);
}

// One search over a set of figures. A maxRange of 0 means no limit, and onlyAxisX leaves height
// out of the distance.
struct ClosestCase {
    const char* name;
    std::vector<Vec2> figures;  // positions; collider centres are 1 higher
    Vec3 point;
    float maxRange;
    bool onlyAxisX;
    int expected;  // index, -1 for none
};

class ClosestTest : public CharacterManagerTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestTest, PicksTheNearestColliderCentre) {
    const ClosestCase& c = GetParam();
    static const char* kNames[] = {"Wolf", "Pig", "Cat"};
    std::vector<Character*> made;
    // Figures are created in the order of the case, so made[i] matches the index in expected. The
    // name table holds three entries, which limits a case to three figures.
    for (size_t i = 0; i < c.figures.size(); ++i) made.push_back(&At(kNames[i], c.figures[i].x, c.figures[i].y));
    ICharacter* found = CharacterManager::GetClosestCharacter(c.point, c.maxRange, c.onlyAxisX);
    ICharacter* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosestTest,
    ::testing::Values(ClosestCase{"OutOfRange", {{2.5f, -1}}, {0, 0, 0}, 2, false, -1},
                      ClosestCase{"NoLimit", {{2.5f, -1}}, {0, 0, 0}, 0, false, 0},
                      ClosestCase{"ExactlyAtTheLimitIsOut", {{2, -1}}, {0, 0, 0}, 2, false, -1},
                      ClosestCase{"NearestOfThree", {{-3, -1}, {1.5f, -1}, {-1, -1}}, {0, 0, 0}, 0, false, 2},
                      ClosestCase{"TieKeepsTheEarlier", {{-1, -1}, {1, -1}}, {0, 0, 0}, 0, false, 0},
                      ClosestCase{"OnlyXIgnoresHeight", {{1, -1}, {0, 9}}, {0, 0, 0}, 0, true, 1},
                      ClosestCase{"HeightCountsOtherwise", {{1, -1}, {0, 9}}, {0, 0, 0}, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterManagerTest, RangeIsMeasuredFromTheTransformEdgeIncluded) {
    At("Wolf", 3);
    // The transform is exactly 3 away, whereas the collider centre at (3, 1) would be about 3.16
    // away and fail this check. Unlike the closest search, a distance equal to the range counts as
    // inside.
    EXPECT_TRUE(CharacterManager::IsAnyCharacterInRange({0, 0, 0}, 3));
    EXPECT_FALSE(CharacterManager::IsAnyCharacterInRange({0, 0, 0}, 2.9f));
    EXPECT_TRUE(CharacterManager::IsAnyCharacterInRange({3, 2, 0}, 2));
}

TEST_F(CharacterManagerTest, BoundsQueriesMeetCollidersAndOnlyOneSkipsInactiveFigures) {
    Character& wolf = At("Wolf", 0);
    Character& pig = At("Pig", 3);
    At("Cat", 10);
    // The colliders are 1 wide, so Wolf covers x from -0.5 to 0.5, Pig from 2.5 to 3.5 and Cat
    // from 9.5 to 10.5. The box ends at x = 3 and meets the first two.
    const Bounds around = Bounds::FromMinMax({-1, 0, -1}, {3, 1, 1});  // reaches the pig's left edge
    // With Wolf inactive the two queries differ: the single one passes over it and returns Pig,
    // while the list still contains both in creation order.
    wolf.GetObject().SetActive(false);
    EXPECT_EQ(CharacterManager::GetCharacterInBounds(around), &pig);
    std::vector<Ref<Character>> inside;
    EXPECT_TRUE(CharacterManager::GetCharactersInBounds(around, inside));
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].Get(), &wolf);
    EXPECT_EQ(inside[1].Get(), &pig);
    // Emptied first, so that the last check shows the failed query added nothing.
    inside.clear();
    EXPECT_FALSE(CharacterManager::GetCharactersInBounds(Bounds::FromMinMax({20, 0, 0}, {21, 1, 0}), inside));
    EXPECT_TRUE(inside.empty());
}

TEST_F(CharacterManagerTest, CountsFiguresUnderAHierarchyRoot) {
    At("Wolf", 0);
    Character& pig = At("Pig", 2);
    SceneObject& train = world.CreateObject("Train");
    // Pig leaves the fixture's home for the train, so each root must count one figure and not two.
    pig.GetTransform().SetParent(&train.GetTransform(), true);
    EXPECT_EQ(CharacterManager::GetCharacterCountUnderRoot(home->GetTransform()), 1);
    EXPECT_EQ(CharacterManager::GetCharacterCountUnderRoot(train.GetTransform()), 1);
}

TEST_F(CharacterManagerTest, RandomDrawsEveryFigureAndNeedsOne) {
    EXPECT_THROW(CharacterManager::GetCharacterRandom(), std::logic_error);
    At("Wolf", 0);
    At("Pig", 2);
    At("Cat", 4);
    std::set<Character*> drawn;
    // With an even draw, the chance that 60 draws miss one of the three figures is below one in a
    // billion, so the check does not depend on luck in practice.
    for (int i = 0; i < 60; ++i) drawn.insert(CharacterManager::GetCharacterRandom());
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(CharacterManagerTest, TouchQueriesAnswerOnlyInTheirFrame) {
    Character& wolf = At("Wolf", 0);
    At("Pig", 3);
    Settle();
    // Pig's collider ends at x = 3.5, so a touch at x = 5 passes both figures.
    Down({5, 1});  // hits no figure
    EXPECT_EQ(CharacterManager::GetCharacterTouch(false), nullptr);
    Up({5, 1});
    Down({0, 1});
    EXPECT_EQ(CharacterManager::GetCharacterTouch(false), &wolf);
    // The argument selects the end of a touch instead of its beginning. The finger has only just
    // gone down on Wolf, so the query for the end finds nothing.
    EXPECT_EQ(CharacterManager::GetCharacterTouch(true), nullptr);
    EXPECT_EQ(CharacterManager::GetCharacterUnderCursor(), &wolf);
    EXPECT_EQ(CharacterManager::GetSelectedCharacter(), &wolf);
    // The finger stays down over this step, yet the query for the beginning is empty again because
    // the frame of the touch has passed.
    world.Step();
    EXPECT_EQ(CharacterManager::GetCharacterTouch(false), nullptr);
    Up();
    EXPECT_EQ(CharacterManager::GetCharacterTouch(true, false), &wolf);
}

}  // namespace
}  // namespace Orvel::Core::Testing
