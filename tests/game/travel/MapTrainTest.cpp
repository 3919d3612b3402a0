/*
 * Drives the map train over pieces made in code and checks where it goes, when it brakes, waits or
 * whistles, and how its carriages follow. A test lays its pieces from the last to the first, makes
 * the train on the start piece, calls StartTravel and steps the world before it looks at the
 * result. Cases that differ only in a value or two run as parameterized tests. The junction test
 * is the exception in that it asks the controller directly and leaves the train standing.
 */
#include <algorithm>
#include <set>

#include "tests/game/travel/MapTrainFixture.h"

namespace Orvel::Game {
namespace {

using testing::DistanceToPath;
using testing::MapTrainTest;

TEST_F(MapTrainTest, StartsOnTheStartPieceStraightenedAtItsFirstPoint) {
    TrackTop& start = Piece("Start", {{4, 3}, {4, 9}}, {}, {.teleport = true});
    // The train is made away from the piece, so ending up at x = 4 shows that StartTravel placed
    // it there. The huge speed asks for more than the train allows, which makes it run at
    // maxSpeed.
    MakeTrain(start, {-5, -5}).StartTravel(1e30f);
    EXPECT_EQ(train->speed(), train->maxSpeed) << "the start speed is held to the top speed";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(VisualAt(i).x, 4, 1e-4f) << i;
        // The piece runs upwards from y = 3, so the parts behind the engine lie below its first
        // point, at 1.8 and 0.6.
        EXPECT_NEAR(VisualAt(i).y, 3 - 1.2f * static_cast<float>(i), 1e-4f) << "laid out behind along the piece";
        EXPECT_NEAR(train->visuals[i]->Right().y, 1, 1e-4f) << "facing along the piece";
    }
}

struct SingleCase {
    const char* name;
    bool nextTeleports;
    int whistles;
};
// GoogleTest finds PrintTo by overload and shows the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const SingleCase& c, std::ostream* out) { *out << c.name; }
class MapTrainSingle : public MapTrainTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(MapTrainSingle, GoesOnWithoutBrakingOrWaitingAndWhistlesUnlessTheNextPieceTeleports) {
    // Gives Next somewhere to lead, so that it is not a dead end. The train does not get this far:
    // 2.5 seconds at 5 a second are 12.5 units, and Next ends at 20.
    TrackTop& end = Piece("End", {{30, 0}, {40, 0}});
    TrackTop& next = Piece("Next", {{10, 0}, {20, 0}}, {&end}, {.teleport = GetParam().nextTeleports});
    TrackTop& start = Piece("Start", {{0, 0}, {10, 0}}, {&next}, {.teleport = true});
    MakeTrain(start).StartTravel(1e30f);
    world.StepSeconds(2.5f);  // 10 units at 5 a second: the change comes after two seconds
    EXPECT_EQ(train->currentTrack(), &next);
    EXPECT_EQ(Whistles(), GetParam().whistles);
    EXPECT_TRUE(std::all_of(shares.begin(), shares.end(), [](float s) { return s == 1.0f; })) << "never braked";
    if (GetParam().nextTeleports) EXPECT_GT(TrainAt().x, 10.0f);
    EXPECT_FALSE(controller->IsChoosing());
}
// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pieces, MapTrainSingle,
                         ::testing::Values(SingleCase{"OnTheSameLine", false, 1}, SingleCase{"Teleporting", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForkCase {
    const char* name;
    bool tapUp;
};
void PrintTo(const ForkCase& c, std::ostream* out) { *out << c.name; }
class MapTrainFork : public MapTrainTest, public ::testing::WithParamInterface<ForkCase> {};

TEST_P(MapTrainFork, BrakesStandsUntilATapOnAnArrowAndTakesThatWay) {
    // Both ways begin where Start ends. The 1 x 1 arrows at y = 2 and y = -2 reach from 1.5 to 2.5
    // and from -2.5 to -1.5, so a tap on one cannot hit the other.
    TrackTop& up = Piece("Up", {{10, 0}, {14, 4}, {14, 10}}, {}, {.arrowAt = Vec2{11, 2}});
    TrackTop& down = Piece("Down", {{10, 0}, {14, -4}, {14, -10}}, {}, {.arrowAt = Vec2{11, -2}});
    TrackTop& start = Piece("Start", {{0, 0}, {10, 0}}, {&up, &down}, {.teleport = true});
    MakeTrain(start).StartTravel(1e30f);
    while (TrainAt().x < 9.0f) world.Step();
    // One more frame after passing x = 9, so the speed read next was set with the train already
    // near the fork.
    world.Step();
    EXPECT_EQ(train->speed(), train->minSpeed) << "within slowDownDistance of the fork";
    EXPECT_FLOAT_EQ(shares.back(), train->minSpeed / train->maxSpeed);
    world.StepSeconds(3);
    EXPECT_TRUE(controller->IsChoosing());
    EXPECT_NEAR(TrainAt().x, 10, 1e-4f);
    TapAt({4, 6});  // nothing there
    world.StepSeconds(1);
    EXPECT_TRUE(controller->IsChoosing());
    EXPECT_EQ(train->currentTrack(), &start);
    TapAt(GetParam().tapUp ? Vec2{11, 2} : Vec2{11, -2});
    world.Step();
    EXPECT_FALSE(controller->IsChoosing());
    EXPECT_EQ(train->currentTrack(), GetParam().tapUp ? &up : &down);
    world.StepSeconds(1);
    // Both ways leave the fork at 45 degrees, so a second's travel takes the train clearly off y =
    // 0, and the sign of y tells which way it took.
    EXPECT_GT(std::abs(TrainAt().y), 0.5f);
    EXPECT_EQ(TrainAt().y > 0, GetParam().tapUp);
    EXPECT_EQ(Whistles(), 1);
}
INSTANTIATE_TEST_SUITE_P(Arrows, MapTrainFork, ::testing::Values(ForkCase{"Up", true}, ForkCase{"Down", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTrainTest, AJunctionHandsOutItsWaysInRandomOrderWithoutRepeats) {
    TrackTop& a = Piece("A", {{10, 0}, {20, 5}});
    TrackTop& b = Piece("B", {{10, 0}, {20, 0}});
    TrackTop& c = Piece("C", {{10, 0}, {20, -5}});
    TrackTop& junction = Junction("Junction", {&a, &b, &c});
    TrackTop& start = Piece("Start", {{0, 0}, {10, 0}}, {&junction}, {.teleport = true});
    MakeTrain(start);
    world.Step();
    EXPECT_TRUE(junction.isEmpty());
    EXPECT_FALSE(start.isEmpty());
    std::vector<TrackTop*> drawn;
    // Asks for nine ways in a row, three rounds of the three pieces. The callback has to run
    // before ContinueTravel returns, since the size is checked straight after the loop.
    for (int i = 0; i < 9; ++i) controller->ContinueTravel(start, [&](TrackTop& next) { drawn.push_back(&next); });
    ASSERT_EQ(drawn.size(), 9u);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Takes draws 0 to 2, 3 to 5 and 6 to 8. A way repeated within a round would leave the set
        // with fewer than three entries and fail the comparison.
        std::set<TrackTop*> ways(drawn.begin() + 3 * cycle, drawn.begin() + 3 * cycle + 3);
        EXPECT_EQ(ways, (std::set<TrackTop*>{&a, &b, &c})) << "cycle " << cycle;
    }
    std::vector<TrackTop*> firstCycle(drawn.begin(), drawn.begin() + 3);
    // Compares the order, which the sets above ignore. One shuffle in six would match by chance,
    // so this check depends on the fixed seed.
    EXPECT_NE(firstCycle, (std::vector<TrackTop*>{&a, &b, &c})) << "drawn, not in order (seeded)";
}

TEST_F(MapTrainTest, APieceEndingNowhereLogsAndTheTrainStands) {
    TrackTop& start = Piece("Start", {{0, 0}, {3, 0}}, {}, {.teleport = true});
    MakeTrain(start).StartTravel(1e30f);
    world.StepSeconds(2);
    // An exact count, so the error may not be logged again in each frame the train stands at the
    // end.
    EXPECT_EQ(world.log.Count(LogLevel::Error, "No connections for track: Start"), 1);
    EXPECT_NEAR(TrainAt().x, 3, 1e-4f);
    world.StepSeconds(1);
    EXPECT_NEAR(TrainAt().x, 3, 1e-4f);
}

TEST_F(MapTrainTest, TheEndOfADestinationPieceStartsTheTravelThere) {
    // The travel services have to be in place before the train reaches the end of the market
    // piece.
    Destination& place = PlaceToTravelTo(EDestination::Market);
    TrackTop& market = Piece("ToMarket", {{5, 0}, {9, 3}}, {}, {.destination = EDestination::Market});
    TrackTop& start = Piece("Start", {{0, 0}, {5, 0}}, {&market}, {.teleport = true});
    MakeTrain(start).StartTravel(1e30f);
    // The way is 5 units on Start and 5 on the slanted piece (4 across, 3 up), about two seconds
    // at full speed.
    world.StepSeconds(3);
    EXPECT_EQ(Core::SystemManager::Get<DestinationManager>()->GetCurrentDestination(), &place);
    EXPECT_TRUE(place.GetObject().ActiveSelf()) << "the travel went on into the place";
    EXPECT_NEAR(TrainAt().x, 9, 1e-4f) << "the map train stays where the piece ends";
    // A piece with a destination may end without connections; unlike the dead end above, that is
    // no error.
    EXPECT_EQ(world.log.Count(LogLevel::Error, "No connections"), 0);
}

// A winding run of pieces; the carriages must stay on the path at their spacing, also where the
// pieces are shorter than the train.
struct PathCase {
    const char* name;
    float pieceLength;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }
class MapTrainPath : public MapTrainTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MapTrainPath, CarriagesStayOnThePathAtTheirSpacing) {
    // A zigzag of equal pieces, each one way at the end.
    const float L = GetParam().pieceLength;
    std::vector<Vec2> corners{{0, 0}};
    // Adds 17 corners after the first. With L = 4 they begin (3, 0), (7, 2), (11, 0), so the
    // height alternates between 0 and half a piece length.
    for (int i = 0; i <= 16; ++i) corners.push_back({3 + L * static_cast<float>(i), (i % 2) ? L * 0.5f : 0.0f});
    TrackTop* next = nullptr;
    // Runs backwards so that each piece can be given its follower. After the loop `next` is P0,
    // the first piece and the only one that teleports.
    for (int i = 16; i >= 0; --i) {
        std::vector<TrackTop*> after;
        if (next) after.push_back(next);
        // The midpoint lies on the straight line between the corners, so it adds a point without
        // changing the shape.
        next = &Piece("P" + std::to_string(i), {corners[i], (corners[i] + corners[i + 1]) * 0.5f, corners[i + 1]},
                      after, {.teleport = i == 0});
    }
    // The train starts on a straight piece longer than itself.
    MakeTrain(*next);
    // Set before StartTravel, which holds the start speed to maxSpeed.
    train->maxSpeed = 3;
    train->interpolateRotCatchupScale = 30;
    train->StartTravel(1e30f);
    world.Step(2);
    std::vector<Vec2> path = corners;
    path.insert(path.begin(), {-3, 0});  // where the carriages stand at the start
    float worst = 0;
    // Stops at L * 15, short of the last piece, which begins at 3 + L * 15, so the dead end plays
    // no part. The frame limit ends the loop if the train gets stuck.
    for (int frame = 0; frame < 900 && TrainAt().x < L * 15; ++frame) {
        world.Step();
        for (int i = 1; i < 3; ++i) {
            worst = std::max(worst, DistanceToPath(VisualAt(i), path));
            // Measured straight across, not along the path. Around a bend this is shorter than
            // 1.2, so the lower bound is loose while the upper one allows hardly any stretch.
            const float gap = Vec2::Distance(VisualAt(i), VisualAt(i - 1));
            ASSERT_LE(gap, 1.2f + 0.01f) << "frame " << frame << " carriage " << i;
            ASSERT_GE(gap, 0.8f) << "frame " << frame << " carriage " << i;
        }
    }
    // Without this a train that hardly moved would pass the distance check below.
    EXPECT_GT(TrainAt().x, L * 6) << "the train got far";
    EXPECT_LT(worst, 0.05f);
}
INSTANTIATE_TEST_SUITE_P(Pieces, MapTrainPath,
                         ::testing::Values(PathCase{"LongerThanTheTrain", 4.0f}, PathCase{"ShorterThanTheTrain", 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Game
