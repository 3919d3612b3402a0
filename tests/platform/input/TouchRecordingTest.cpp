#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/input/TouchRecording.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("orvel-" + name)).string();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// What the world's touch list held, frame by frame.
using Frames = std::vector<std::vector<Touch>>;

Frames StepAndRead(TestWorld& world, int frames) {
    Frames seen;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        seen.push_back(TouchInput::Of(world).Touches());
    }
    return seen;
}

bool SameTouch(const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.phase == b.phase && a.position == b.position &&
           a.deltaPosition == b.deltaPosition;
}

TEST(TouchRecording, ADragRecordedThenReplayedGivesTheSameTouchesEveryFrame) {
    const std::string path = TempPath("drag.json");
    Frames recorded;
    {
        TestWorld world;
        Screen::SetSize(800, 600);
        auto scripted = std::make_unique<ScriptedTouches>(world);
        ScriptedTouches& touches = *scripted;
        auto recorder = std::make_unique<RecordingTouchSource>(std::move(scripted));
        RecordingTouchSource& recording = *recorder;
        TouchInput::Of(world).SetSource(std::move(recorder));
        recorded = StepAndRead(world, 2);
        touches.Down(0, {100, 100});
        recorded.push_back(StepAndRead(world, 1)[0]);
        touches.Move(0, {150, 120});
        for (auto& f : StepAndRead(world, 3)) recorded.push_back(f);
        touches.Up(0);
        for (auto& f : StepAndRead(world, 2)) recorded.push_back(f);
        ASSERT_TRUE(recording.Recording().Save(path));
    }
    std::string error;
    std::optional<TouchRecording> loaded = TouchRecording::Load(path, &error);
    ASSERT_TRUE(loaded) << error;
    TestWorld world;
    Screen::SetSize(800, 600);
    TouchInput::Of(world).SetSource(std::make_unique<ReplayTouchSource>(*loaded));
    Frames replayed = StepAndRead(world, static_cast<int>(recorded.size()));
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(replayed[i].size(), recorded[i].size()) << "frame " << i;
        for (size_t k = 0; k < recorded[i].size(); ++k) EXPECT_TRUE(SameTouch(replayed[i][k], recorded[i][k])) << "frame " << i;
    }
    EXPECT_EQ(recorded[2][0].phase, TouchPhase::Began);
    EXPECT_EQ(recorded[3][0].phase, TouchPhase::Moved);
    EXPECT_EQ(recorded[4][0].phase, TouchPhase::Stationary);
}

TEST(TouchRecording, ReplayScalesToThePresentScreen) {
    TouchRecording recording;
    recording.screenWidth = 1000;
    recording.screenHeight = 500;
    recording.frames.push_back({1, {Touch{0, TouchPhase::Began, {100, 50}, {10, 5}}}});
    TestWorld world;
    Screen::SetSize(2000, 1500);
    ReplayTouchSource replay(recording);
    std::vector<Touch> out;
    replay.ReadFrame(out);
    EXPECT_TRUE(out.empty()) << "frame 0 holds nothing";
    replay.ReadFrame(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, (Vec2{200, 150}));
    EXPECT_EQ(out[0].deltaPosition, (Vec2{20, 15}));
    EXPECT_EQ(replay.PointerPosition(), (Vec2{200, 150}));
    EXPECT_TRUE(replay.Finished());
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error;
};

class TouchRecordingBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(TouchRecordingBadFile, IsRefusedWithTheReason) {
    const std::string path = TempPath(std::string("bad-") + GetParam().name + ".json");
    WriteFile(path, GetParam().text);
    std::string error;
    EXPECT_FALSE(TouchRecording::Load(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRecordingBadFile,
    testing::Values(BadFile{"NotJson", "{frames", "not JSON"},
                    BadFile{"NoScreen", R"({"frames": []})", "'screen' must be"},
                    BadFile{"ZeroScreen", R"({"screen": [0, 10], "frames": []})", "'screen' must be"},
                    BadFile{"FramesNotAList", R"({"screen": [10, 10], "frames": 3})", "'frames' must be a list"},
                    BadFile{"Backwards", R"({"screen": [10, 10], "frames": [{"frame": 2, "touches": []}, {"frame": 1, "touches": []}]})", "rising order"},
                    BadFile{"UnknownPhase", R"({"screen": [10, 10], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Hover", "x": 1, "y": 1, "dx": 0, "dy": 0}]}]})", "unknown phase 'Hover'"},
                    BadFile{"MissingField", R"({"screen": [10, 10], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Began", "x": 1}]}]})", "a touch needs"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(TouchRecording, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(TouchRecording::Load(TempPath("nowhere.json"), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace Orvel
