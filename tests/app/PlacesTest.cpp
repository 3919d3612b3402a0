/*
 * Loads the game's place scenes into a test world and checks each one alone, then all of them
 * together, and then the checker that judges them. One suite runs over the kPlaces list for
 * content and ambience, and a plain test loads the whole list side by side under one destination
 * manager. A table of faults breaks one thing in a freshly loaded place and expects PlaceProblems
 * to report it, so that an empty problem list means something elsewhere. Tests that load places
 * build their own PlaceWorld and stop at once if it is not ready. The last test starts a place
 * through RunProgram instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/Program.h"
#include "core/audio/AudioPlayOnActive.h"
#include "core/physics/PhysicsRoom.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TrainFiller.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/Places.h"

namespace Orvel::App {
namespace {

using Testing::PlaceProblems;
using Testing::PlaceRoot;
using Testing::PlaceWorld;

// Each line ends in a newline, so a failed check prints one problem per line; an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Takes the entries from Warning upwards in LogLevel's order, so that a failed count shows the
// messages behind it and not just a number.
std::string Logged(const TestWorld& world) {
    std::string out;
    for (const auto& entry : world.log.Entries())
        if (entry.level >= LogLevel::Warning) out += entry.text + "\n";
    return out;
}

class EveryPlace : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryPlace, LoadsCleanlyAndHasWhatAPlaceNeeds) {
    PlaceWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.Load(GetParam()));
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0) << Logged(w.world);
    EXPECT_EQ(w.world.log.Count(LogLevel::Warning), 0) << Logged(w.world);
    const auto problems = PlaceProblems(w.world, GetParam());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The ambience plays on and on while the child plays: a few seconds, quiet, and without a click
// where its end meets its start. Across the seam the signal bends no more sharply than it usually
// does (its second difference there within the clip's usual ones), which a cut through noise or a
// tone cannot meet.
TEST_P(EveryPlace, ItsAmbienceIsAQuietSeamlessLoop) {
    PlaceWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.Load(GetParam()));
    SceneObject* ambience = PlaceRoot(w.world, GetParam())->Find("Ambience");
    ASSERT_NE(ambience, nullptr);
    auto* source = ambience->GetComponent<AudioSource>();
    // Both must be there before going on, as the source and its clip are dereferenced below.
    ASSERT_TRUE(source && source->Clip());
    EXPECT_TRUE(source->Loop());
    const AudioClip& clip = *source->Clip();
    EXPECT_GE(clip.Length(), 2.0f);
    EXPECT_LE(clip.Length(), 10.0f);
    const auto& samples = clip.Samples();
    const int channels = clip.Channels();
    const auto frames = static_cast<size_t>(clip.Frames());
    // The sums below need this minimum. With 1001 frames there are 999 bends and the index 999 *
    // 999 / 1000 is 998, the last of them, and frames - 2 cannot wrap below zero.
    ASSERT_GT(frames, 1000u);
    int peak = 0;
    // Counted in int, where the magnitude of -32768 fits. The samples of all channels go into one
    // peak.
    for (int16_t v : samples) peak = std::max(peak, std::abs(int{v}));
    // 32767 / 3 is 10922, so the loudest sample allowed is 10921.
    EXPECT_LT(peak, 32767 / 3) << "an ambience stays in the background";
    for (int c = 0; c < channels; ++c) {
        // The clip played in a loop, frame i of channel c.
        auto at = [&](size_t i) { return int{samples[(i % frames) * channels + c]}; };
        // The second difference of three neighbouring samples: 10, 20, 30 lie on a line and give
        // 0, while 10, 20, 10 give 20. Through at() the index wraps, so the same formula also
        // works across the seam.
        auto bend = [&](size_t i) { return std::abs(at(i + 2) - 2 * at(i + 1) + at(i)); };
        std::vector<int> bends;
        bends.reserve(frames);
        // Stops two frames short of the end, so none of these bends reaches over the seam and the
        // measure comes from the inside of the clip alone.
        for (size_t i = 0; i + 2 < frames; ++i) bends.push_back(bend(i));
        // Puts the 99.9th percentile in its place without sorting the rest. With 88200 frames
        // there are 88198 bends and the index is 88109, so the 88 sharpest ones do not raise the
        // limit.
        std::nth_element(bends.begin(), bends.begin() + bends.size() * 999 / 1000, bends.end());
        const int usual = bends[bends.size() * 999 / 1000];
        // Only two triples cross the seam: the last two samples with the first, and the last with
        // the first two. The added 8 leaves some room where the clip is nearly flat: a usual bend
        // of 0 allows 8, one of 30 allows 68.
        EXPECT_LE(std::max(bend(frames - 2), bend(frames - 1)), 2 * usual + 8)
            << "channel " << c << " clicks where the loop starts again";
    }
}

// The place's name ends the test's name, so it has to be unique and made of characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Places, EveryPlace, ::testing::ValuesIn(Testing::kPlaces),
                         [](const auto& info) { return std::string(info.param); });

// The game keeps every place loaded, each switched on only while the train stands there: the seven
// load side by side, fill the destination manager's seven slots with no complaint about their data,
// and share one frame.
TEST(AllPlaces, LoadTogetherAndFillEverySlotOfTheManager) {
    PlaceWorld w;
    ASSERT_TRUE(w.ready);
    // Additive keeps the scenes loaded before; all of them must be in the world before the loops
    // below look them up.
    for (const char* place : Testing::kPlaces)
        ASSERT_NE(w.world.LoadScene(place, LoadSceneMode::Additive), nullptr) << place;
    auto& manager = w.world.CreateObject("Destinations").AddComponent<Game::DestinationManager>();
    for (const char* place : Testing::kPlaces) {
        Game::Destination* destination = Testing::PlaceDestination(w.world, place);
        ASSERT_NE(destination, nullptr) << place;
        // Asked before each place goes in, so the manager must not call itself full with six of
        // the seven. Reading the slot back by the place's own type then shows that it holds this
        // very object.
        EXPECT_FALSE(manager.IsAllDestinationsSet()) << "before " << place;
        manager.SetDestination(destination);
        EXPECT_EQ(manager.GetDestination(destination->type), destination) << place;
    }
    EXPECT_TRUE(manager.IsAllDestinationsSet());
    const Bounds frame = Testing::PlaceArea(w.world, Testing::kIntro);
    for (const char* place : Testing::kPlaces) {
        EXPECT_EQ(Testing::PlaceArea(w.world, place), frame) << place;
        // The same check as for a single place, now with the others loaded beside it, so a
        // neighbour's pieces must not disturb the answer.
        EXPECT_TRUE(PlaceProblems(w.world, place).empty()) << Joined(PlaceProblems(w.world, place));
    }
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0) << Logged(w.world);
    EXPECT_EQ(w.world.log.Count(LogLevel::Warning), 0) << Logged(w.world);
}

// The check itself: each fault made in a loaded place is reported, naming the place and the piece.
struct Fault {
    // Ends the test's name, so it must be unique in the table and fit for a GoogleTest name.
    const char* name;
    const char* place;
    // Gets the world and the root object of the loaded place, and changes them in place.
    std::function<void(TestWorld&, SceneObject&)> make;
    // Looked for as a part of the whole report, so it can leave out whatever else the message
    // says.
    const char* reported;
};

// The Destination sits on the place's root object and must be there, as it is dereferenced
// directly.
Game::Destination& Of(SceneObject& place) { return *place.GetComponent<Game::Destination>(); }

// Gone at the end of the frame, as the world destroys objects.
void Destroy(TestWorld& world, SceneObject* object) {
    // ASSERT_NE needs a function returning void and leaves only this one. If a path in the table
    // finds nothing, the failure is noted here and nothing is destroyed.
    ASSERT_NE(object, nullptr);
    world.Destroy(*object);
    world.Step();
}

// Some faults remove or move an object, others only clear what the Destination refers to. NoRoom
// destroys the Room and RoomNotTheDestinations merely resets physicsRoom, yet both expect "no
// floor room", so a room that is present but not given must count as missing.
const Fault kFaults[] = {
    {"RailOffTheRailLayer", "Market", [](TestWorld&, SceneObject& p) { p.Find("Rail")->SetLayer(0); },
     "Market: rail is on layer 0"},
    {"RailEndingEarly", "Forest",
     [](TestWorld&, SceneObject& p) { p.Find("Rail")->GetTransform().SetPosition({-20, 5.95f, 0}); },
     "before the area's right edge"},
    {"StopOffTheRail", "Beach",
     [](TestWorld&, SceneObject& p) { p.Find("TrainStop")->GetTransform().SetPosition({2, 8, 0}); },
     "train stop is not on the rail"},
    {"NoRoom", "Candy", [](TestWorld& w, SceneObject& p) { Destroy(w, p.Find("Room")); }, "Candy: no floor room"},
    {"FiveSpots", "Mural", [](TestWorld& w, SceneObject& p) { Destroy(w, p.Find("Spots/Spot6")); },
     "has 5 teleport spots"},
    {"SpotOffTheFloor", "Home",
     [](TestWorld&, SceneObject& p) { p.Find("Spots/Spot3")->GetTransform().SetPosition({0, 9, 0}); },
     "teleport spot 'Spot3' is off the floor room"},
    {"NoLever", "Market", [](TestWorld& w, SceneObject& p) { Destroy(w, p.Find("Lever")); }, "Market: no lever"},
    {"LeverOutOfTouch", "Home", [](TestWorld&, SceneObject& p) { p.Find("Lever")->SetLayer(9); },
     "Home: lever has no touch area on the default layer"},
    {"LeverLeftOutOfTheObjects", "Market", [](TestWorld&, SceneObject& p) { Of(p).objects.clear(); },
     "Market: lever 'Lever' is not among the destination's objects"},
    {"SwitchNotGiven", "Mural", [](TestWorld&, SceneObject& p) { Of(p).lever.Reset(); },
     "Mural: the destination names no lever"},
    {"NoTrainFiller", "Home",
     [](TestWorld& w, SceneObject& p) {
         // Only the component goes and its object stays, so the Destroy helper, which takes a
         // whole object, does not serve here.
         w.Destroy(*p.GetComponent<Game::TrainFiller>());
         w.Step();
     },
     "Home: no train filler"},
    {"RoomNotTheDestinations", "Forest", [](TestWorld&, SceneObject& p) { Of(p).physicsRoom.Reset(); },
     "Forest: no floor room"},
    {"NoSpotsGiven", "Beach", [](TestWorld&, SceneObject& p) { Of(p).teleportNodeParent.Reset(); },
     "has 0 teleport spots"},
    {"TrackNotGiven", "Home", [](TestWorld&, SceneObject& p) { Of(p).track.Reset(); }, "Home: no rail"},
    {"WrongType", "Candy", [](TestWorld&, SceneObject& p) { Of(p).type = Game::EDestination::Forest; },
     "the destination's type is Forest, not Candy"},
    {"NoTable", "Forest", [](TestWorld& w, SceneObject& p) { Destroy(w, p.Find("Tables")); }, "has no table"},
    {"TableTopOffTheSurfaceLayer", "Beach", [](TestWorld&, SceneObject& p) { p.Find("Tables/Board/Top")->SetLayer(0); },
     "has no table"},
    {"AreaMoved", "Home",
     [](TestWorld&, SceneObject& p) { p.Find("Area")->GetTransform().SetPosition({10.24f, 8.68f, 0}); },
     "area's bottom is at y = 1"},
    {"NoSky", "Candy", [](TestWorld& w, SceneObject& p) { Destroy(w, p.Find("Scenery/Sky")); }, "no Scenery/Sky"},
    {"SilentPlace", "Mural", [](TestWorld& w, SceneObject& p) { Destroy(w, p.Find("Ambience")); }, "no ambience"},
    {"AmbienceNeverPlayed", "Forest",
     [](TestWorld& w, SceneObject& p) {
         w.Destroy(*p.Find("Ambience")->GetComponent<Core::AudioPlayOnActive>());
         w.Step();
     },
     "Forest: ambience is not played when the place is on"},
    {"IntroWithARoom", "Intro",
     [](TestWorld& w, SceneObject& p) {
         // The room hangs below Scenery and is not assigned to the Destination here.
         SceneObject& room = w.CreateObject("Room", p.Find("Scenery"));
         room.AddComponent<BoxCollider>().SetSize({40.96f, 5});
         room.AddComponent<Core::PhysicsRoom>();
     },
     "the intro has a floor room"},
};

class PlaceCheck : public ::testing::TestWithParam<Fault> {};

TEST_P(PlaceCheck, ReportsTheFault) {
    const Fault& fault = GetParam();
    PlaceWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.Load(fault.place));
    // Otherwise a problem that the place already had could pass for the fault's report.
    ASSERT_TRUE(PlaceProblems(w.world, fault.place).empty()) << "the place is complete before the fault";
    SceneObject* root = PlaceRoot(w.world, fault.place);
    ASSERT_NE(root, nullptr);
    fault.make(w.world, *root);
    const auto problems = PlaceProblems(w.world, fault.place);
    const std::string report = Joined(problems);
    // One fault may bring several problems with it, so the expected text only has to be among
    // them.
    EXPECT_NE(report.find(fault.reported), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Faults, PlaceCheck, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A place started by name runs as the program runs it, without a complaint.
TEST(PlaceProgram, AMarketStartedByNameRunsWithoutWarnings) {
    PlaceWorld w;  // for its settings file
    Options options = w.options;
    options.scene = "Market";
    options.frames = 30;
    const RunSummary summary = RunProgram(options);
    EXPECT_TRUE(summary.started);
    EXPECT_EQ(summary.scene, "Market");
    EXPECT_EQ(summary.frames, 30);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_EQ(summary.warnings, 0);
}

}  // namespace
}  // namespace Orvel::App
