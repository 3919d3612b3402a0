/*
 * Checks the map scene first as data, then in motion, then as a picture. The first test walks the
 * track pieces and their connections without starting the train; the second drives it to a fork,
 * taps an arrow and follows it until a place is chosen; the last compares a drawn frame with a
 * stored image. Pieces and TrainLength serve the walk over the data.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/travel/DestinationManager.h"
#include "platform/physics/Collider.h"
#include "platform/camera/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ImageCompare.h"
#include "tests/app/MapFixture.h"

namespace Orvel::App {
namespace {

using Game::EDestination;
using Orvel::EnumToName;
using Game::TrackTop;
using Testing::MapTest;

// Looks at direct children only and passes over those without a TrackTop. The pointers belong to
// the scene.
std::vector<TrackTop*> Pieces(SceneObject& tracks) {
    std::vector<TrackTop*> pieces;
    for (int i = 0; i < tracks.GetTransform().ChildCount(); ++i)
        if (auto* t = tracks.GetTransform().GetChild(i)->Owner().GetComponent<TrackTop>()) pieces.push_back(t);
    return pieces;
}

// Adds up the gaps between neighbouring visuals: positions 0, 1.5 and 3 along a line give 3. With
// fewer than two visuals the result is 0, which the caller's check for more than 2 would catch.
float TrainLength(const Game::TrainTop& train) {
    float length = 0;
    for (size_t i = 1; i < train.visuals.size(); ++i)
        length += Vec2::Distance(train.visuals[i - 1]->Position().xy(), train.visuals[i]->Position().xy());
    return length;
}

TEST_F(MapTest, HasSixPlacesForksWithArrowsAJunctionAndNoPieceShorterThanTheTrain) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(Top(), nullptr);
    ASSERT_NE(Controller(), nullptr);
    const float trainLength = TrainLength(*Top()->train);
    EXPECT_GT(trainLength, 2.0f);
    Top()->Show(true, false);
    world.Step();
    SceneObject* tracks = Find("TopWorld/Map/Tracks");
    ASSERT_NE(tracks, nullptr);
    std::set<EDestination> places;
    int junctions = 0, forks = 0;
    for (TrackTop* piece : Pieces(*tracks)) {
        const std::string name = piece->GetObject().Name();
        // A junction only hands on to other pieces, so it needs at least two of them, and the
        // checks on length and end points below are skipped for it.
        if (piece->isEmpty()) {
            ++junctions;
            EXPECT_GT(piece->connections.size(), 1u) << name;
            continue;
        }
        EXPECT_GT(piece->Length(), trainLength) << name;
        if (piece->GetDestination() != EDestination::None) {
            // The set alone would swallow a second piece to the same place; the result of the
            // insertion brings it to light.
            EXPECT_TRUE(places.insert(piece->GetDestination()).second) << name << " leads to a place twice";
            EXPECT_TRUE(piece->connections.empty()) << name;
        }
        if (piece->ShouldSlowDown()) {
            ++forks;
            for (const auto& next : piece->connections) {
                // The arrow hangs on the piece being offered, not on the one that ends at the
                // fork.
                const Transform* arrow = next->selectionNode.Get();
                ASSERT_NE(arrow, nullptr) << next->GetObject().Name() << " offered at " << name << " has no arrow";
                EXPECT_NE(arrow->Owner().GetComponent<Collider>(), nullptr) << "the arrow takes taps";
            }
        }
        // A piece goes on where the one before it ended.
        for (const auto& next : piece->connections)
            if (!next->isEmpty()) EXPECT_LT(Vec2::Distance(piece->points().back(), next->points().front()), 0.01f) << name;
    }
    EXPECT_EQ(places, (std::set<EDestination>{EDestination::Forest, EDestination::Beach, EDestination::Candy,
                                              EDestination::Mural, EDestination::Market, EDestination::Home}));
    EXPECT_GE(junctions, 1);
    EXPECT_GE(forks, 1);
    EXPECT_TRUE(Top()->train->currentTrack() == nullptr) << "shown without a start, the train waits";
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(MapTest, TheTrainRunsToTheForkWaitsForATapOnAnArrowAndGoesOnToAPlace) {
    ASSERT_TRUE(loaded);
    // Just the three places behind North are registered, so reaching any of them passes, whichever
    // the junction picks.
    auto& destinations = PlacesToTravelTo({EDestination::Forest, EDestination::Beach, EDestination::Candy});
    Top()->Show(true, true);
    Game::TrainTop& train = *Top()->train;
    ASSERT_TRUE(StepUntil([&] { return Controller()->IsChoosing(); }, 20)) << "the train reaches the fork";
    // The last point of the current piece is where the train should stand, and two seconds later
    // it must still be within 0.01 of it.
    const Vec2 forkAt = train.currentTrack()->points().back();
    EXPECT_EQ(train.currentTrack()->GetObject().Name(), "Start");
    world.StepSeconds(2);
    EXPECT_LT(Vec2::Distance(train.GetTransform().Position().xy(), forkAt), 0.01f) << "it waits";
    // The view came along with the train.
    EXPECT_LT(Vec2::Distance(Camera::Main()->GetTransform().Position().xy(), forkAt), 10.0f);

    SceneObject* arrow = Find("TopWorld/Map/Tracks/North/Arrow");
    ASSERT_NE(arrow, nullptr);
    Tap(arrow->GetTransform().Position().xy());
    EXPECT_FALSE(Controller()->IsChoosing());
    EXPECT_EQ(train.currentTrack()->GetObject().Name(), "North");
    ASSERT_TRUE(StepUntil([&] { return destinations.GetCurrentDestination() != nullptr; }, 30));
    const EDestination reached = destinations.GetCurrentDestination()->GetDestinationType();
    const std::set<EDestination> north{EDestination::Forest, EDestination::Beach, EDestination::Candy};
    EXPECT_EQ(north.count(reached), 1u) << "the junction after North leads to these";
    EXPECT_EQ(world.log.Count(LogLevel::Error, "No connections"), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "no place registered"), 0);
}

class MapPicture : public MapTest {
protected:
    // Asks the fixture to open the display, since this test captures a frame and the others do
    // not.
    MapPicture() : MapTest(true) {}
};

TEST_F(MapPicture, TheTrainWaitsAtTheForkBeforeTheArrows) {
    ASSERT_TRUE(loaded);
    Top()->Show(true, true);
    ASSERT_TRUE(StepUntil([&] { return Controller()->IsChoosing(); }, 20));
    world.StepSeconds(1);  // the view settles on the train
    Image frame;
    ASSERT_TRUE(world.GetModule<Renderer>().CaptureFrame(frame));
    ImageCompareOptions tolerance;
    // Small differences in shade are let through, and 0.002 allows two pixels in a thousand to
    // differ by more.
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/map_train_at_fork.png",
                                       tolerance);
    EXPECT_TRUE(result.passed) << result.message;

}

}  // namespace
}  // namespace Orvel::App
