/*
 * Checks that recorded touches survive saving, loading and replaying, and that unusable files and
 * touches are refused with a reason. A ScriptedTouches is wrapped in a RecordingTouchSource, which
 * records the touches as the world steps; a second world then replays the loaded file through a
 * ReplayTouchSource. Recorded positions are pixels of a 2048 by 1536 canvas, which is what lets a
 * touch land on the same world point on another screen size. The screen size is shared by all
 * worlds, so the replay tests set it again before they step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/TouchRecording.h"
#include "platform/render/ViewFraming.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// The prefix keeps these files apart from others in the shared temp directory. Equal names give
// the same path, so each test needs a name of its own.
std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("orvel-" + name)).string();
}

// The temporary stream is closed when the statement ends, so the file can be read straight after
// the call.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// What the world's touch list held, frame by frame.
using Frames = std::vector<std::vector<Touch>>;

// Copies the list after each step, since the next step changes it. A frame without touches gives
// an empty entry, so the index in the result is also the count of steps before it.
Frames StepAndRead(TestWorld& world, int frames) {
    Frames seen;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        seen.push_back(TouchInput::Of(world).Touches());
    }
    return seen;
}

// Adds no tolerance of its own, so it suits a replay on the screen size of the recording. Replays
// on other sizes are compared by world point instead.
bool SameTouch(const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.phase == b.phase && a.position == b.position &&
           a.deltaPosition == b.deltaPosition;
}

// Eight frames are compared: 0 and 1 empty, 2 Began, 3 Moved, 4 and 5 Stationary, 6 Ended, 7
// empty. The empty ones show that the replay keeps the timing as well as the touches.
TEST(TouchRecording, ADragRecordedThenReplayedGivesTheSameTouchesEveryFrame) {
    const std::string path = TempPath("drag.json");
    Frames recorded;
    {
        // This world ends with the block, so the replay below can take its touches only from the
        // saved file.
        TestWorld world;
        Screen::SetSize(800, 600);
        auto scripted = std::make_unique<ScriptedTouches>(world);
        // Moving a unique_ptr leaves its object in place, so this reference and the one to the
        // recorder stay valid for as long as the world's input owns the recorder.
        ScriptedTouches& touches = *scripted;
        auto recorder = std::make_unique<RecordingTouchSource>(std::move(scripted));
        RecordingTouchSource& recording = *recorder;
        TouchInput::Of(world).SetSource(std::move(recorder));
        recorded = StepAndRead(world, 2);
        touches.Down(0, {100, 100});
        // Stepping between Down and Move gives Began a frame of its own; without it the two calls
        // would fall in the same frame.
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
    // Fixed phases are checked too, because the loop above only shows that both runs agree, not
    // that the recorded drag was the intended one.
    EXPECT_EQ(recorded[2][0].phase, TouchPhase::Began);
    EXPECT_EQ(recorded[3][0].phase, TouchPhase::Moved);
    EXPECT_EQ(recorded[4][0].phase, TouchPhase::Stationary);
}

// A camera framed the way the renderer frames the present screen, so a test can ask which world
// point a screen pixel shows.
class FramedCamera {
public:
    explicit FramedCamera(World& world) : camera_(&world.CreateObject("Camera").AddComponent<Camera>()) {}
    Vec2 WorldAt(Vec2 screen) {
        // The framing is worked out on every call, so a resize between two calls is taken into
        // account.
        camera_->rect = ViewFraming::FramedRect(Screen::Width(), Screen::Height());
        return camera_->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    }
    Vec2 ScreenAt(Vec2 world) {
        camera_->rect = ViewFraming::FramedRect(Screen::Width(), Screen::Height());
        return camera_->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }

private:
    Ref<Camera> camera_;
};

struct ScreenSizes {
    const char* name;
    // In each case the recording starts on a different aspect from the replay, such as 16:9
    // against 4:3, so merely scaling the pixels by width and height would miss the world point.
    int recordW, recordH;
    int resizeW, resizeH;  // the window is resized to this after the first touch (0: not)
    int replayW, replayH;
};

class TouchRecordingAtAnySize : public testing::TestWithParam<ScreenSizes> {};

// A finger put down on two world points in turn, on a screen of one size, replays onto the same
// world points, with the same world movement, on a screen of another size and aspect.
TEST_P(TouchRecordingAtAnySize, ReplaysOntoTheSameWorldPoints) {
    const ScreenSizes& sizes = GetParam();
    const Vec2 first{-6.5f, -4.0f};  // world units, inside the 4:3 view
    const Vec2 second{5.25f, 2.5f};
    const std::string path = TempPath(std::string("sizes-") + sizes.name + ".json");
    {
        TestWorld world;
        Screen::SetSize(sizes.recordW, sizes.recordH);
        FramedCamera camera(world);
        auto scripted = std::make_unique<ScriptedTouches>(world);
        ScriptedTouches& touches = *scripted;
        auto recorder = std::make_unique<RecordingTouchSource>(std::move(scripted));
        const RecordingTouchSource& recording = *recorder;
        TouchInput::Of(world).SetSource(std::move(recorder));
        // The pixel is worked out from the world point under the present size, so the same two
        // world points are touched whatever screen the case names.
        touches.Down(0, camera.ScreenAt(first));
        world.Step();
        // Falls between the two touches: the first is recorded under the old size and the second
        // under the new one, which ScreenAt picks up below.
        if (sizes.resizeW > 0) Screen::SetSize(sizes.resizeW, sizes.resizeH);
        touches.Move(0, camera.ScreenAt(second));
        world.Step();
        // An Up without a position ends the finger where it was, which is why second is expected
        // twice in the replay.
        touches.Up(0);
        world.Step();
        std::string error;
        ASSERT_TRUE(recording.Recording().Save(path, &error)) << error;
    }
    std::string error;
    std::optional<TouchRecording> loaded = TouchRecording::Load(path, &error);
    ASSERT_TRUE(loaded) << error;
    TestWorld world;
    // The recording left its own size behind, so the replay size must be set before the camera and
    // the touches use it.
    Screen::SetSize(sizes.replayW, sizes.replayH);
    FramedCamera camera(world);
    TouchInput& input = TouchInput::Of(world);
    input.SetSource(std::make_unique<ReplayTouchSource>(std::move(*loaded)));
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    const Vec2 expected[] = {first, second, second};
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        ASSERT_EQ(input.TouchCount(), 1) << "frame " << frame;
        const Touch& t = input.GetTouch(0);
        EXPECT_EQ(t.phase, phases[frame]) << "frame " << frame;
        // The replayed pixel differs from the recorded one. Only its world point, read through the
        // replay screen's framing, can be compared.
        const Vec2 at = camera.WorldAt(t.position);
        EXPECT_NEAR(at.x, expected[frame].x, 0.01f) << "frame " << frame;
        EXPECT_NEAR(at.y, expected[frame].y, 0.01f) << "frame " << frame;
        // Across a resize the movement is measured in two sizes of pixel, live and in the replay alike.
        if (phases[frame] == TouchPhase::Moved && sizes.resizeW == 0) {
            // Position minus delta is the pixel of the frame before. The difference of the two
            // world points should be 5.25 + 6.5 = 11.75 across and 2.5 + 4 = 6.5 up.
            const Vec2 moved = at - camera.WorldAt(t.position - t.deltaPosition);
            EXPECT_NEAR(moved.x, second.x - first.x, 0.01f);
            EXPECT_NEAR(moved.y, second.y - first.y, 0.01f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRecordingAtAnySize,
    testing::Values(ScreenSizes{"WideToReference", 1920, 1080, 0, 0, 2048, 1536},
                    ScreenSizes{"PortraitToReference", 800, 1280, 0, 0, 2048, 1536},
                    ScreenSizes{"ReferenceToWide", 2048, 1536, 0, 0, 1920, 1080},
                    ScreenSizes{"SmallToPortrait", 1024, 768, 0, 0, 800, 1280},
                    ScreenSizes{"ResizedMidSession", 1920, 1080, 800, 1280, 1024, 768}),
    [](const testing::TestParamInfo<ScreenSizes>& info) { return std::string(info.param.name); });

struct OldFile {
    const char* name;
    int screenW, screenH;
    // In pixels of the screen given above, as the earlier form stored them.
    Vec2 pixel;
    Vec2 canvas;  // where the pixel shows on the reference canvas
};

class TouchRecordingOldFile : public testing::TestWithParam<OldFile> {};

// Files of the earlier form gave a screen size and its pixels: they are read through the framing
// of that screen, so they replay as they were made.
TEST_P(TouchRecordingOldFile, ScreenPixelsLandOnTheCanvasThroughThatScreensFraming) {
    const OldFile& c = GetParam();
    std::ostringstream text;
    // Built as text so that the case goes through the parser. The key "screen" in place of
    // "canvas" is what marks the earlier form.
    text << R"({"screen": [)" << c.screenW << ", " << c.screenH << R"(], "frames": [{"frame": 0, "touches": [)"
         << R"({"finger": 0, "phase": "Began", "x": )" << c.pixel.x << R"(, "y": )" << c.pixel.y
         << R"(, "dx": 0, "dy": 0}]}]})";
    std::string error;
    // The text is parsed from memory; no file of this name is written.
    std::optional<TouchRecording> loaded = TouchRecording::Parse(text.str(), "old.json", &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->frames.size(), 1u);
    ASSERT_EQ(loaded->frames[0].touches.size(), 1u);
    EXPECT_NEAR(loaded->frames[0].touches[0].position.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(loaded->frames[0].touches[0].position.y, c.canvas.y, 1e-3f);
}

// The 1000 by 500 screen is scaled by 1536 / 500 = 3.072, so x is 100 * 3.072 - 512 = -204.8 and y
// is 50 * 3.072 = 153.6. The 800 by 1280 screen is scaled by 2048 / 800 = 2.56, and its band
// starts at (1280 - 600) / 2 = 340, so a y of 340 lands on 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRecordingOldFile,
    testing::Values(OldFile{"HalfReferenceCentre", 1024, 768, {512, 384}, {1024, 768}},
                    OldFile{"HalfReferenceCorner", 1024, 768, {0, 0}, {0, 0}},
                    // A 2:1 screen shows 512 pixels more at each side than the canvas.
                    OldFile{"WideSideArea", 1000, 500, {100, 50}, {-204.8f, 153.6f}},
                    // A portrait screen keeps the 4:3 width in a band of 600 pixels across its middle.
                    OldFile{"PortraitBand", 800, 1280, {400, 340}, {1024, 0}}),
    [](const testing::TestParamInfo<OldFile>& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    const char* text;
    // Only a part of the message, searched for anywhere in it, so a case can give just the words
    // that tell its reason from others.
    const char* error;
};

class TouchRecordingBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(TouchRecordingBadFile, IsRefusedWithTheReason) {
    // Each case writes a file of its own, named after the case, so cases cannot overwrite each
    // other.
    const std::string path = TempPath(std::string("bad-") + GetParam().name + ".json");
    WriteFile(path, GetParam().text);
    std::string error;
    EXPECT_FALSE(TouchRecording::Load(path, &error));
    // The message must name the file as well as the reason.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Several numbers would look valid if cut to 32 bits: finger 4294967296 would become 0 and screen
// width 4294967297 would become 1. OldFarOffScreen has a scale of 2048 / 256 = 8, so its x of 3000
// becomes 24000, beyond the limit of 16384 that 3000 itself would meet. In HugeDelta the error
// says frames[1], the place in the list, although that entry's frame number is 3; gaps between
// frame numbers are not what is refused there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRecordingBadFile,
    testing::Values(BadFile{"NotJson", "{frames", "not JSON"},
                    BadFile{"NoScreen", R"({"frames": []})", "'screen' must be"},
                    BadFile{"ZeroScreen", R"({"screen": [0, 10], "frames": []})", "'screen' must be"},
                    BadFile{"FramesNotAList", R"({"screen": [10, 10], "frames": 3})", "'frames' must be a list"},
                    BadFile{"Backwards", R"({"screen": [10, 10], "frames": [{"frame": 2, "touches": []}, {"frame": 1, "touches": []}]})", "rising order"},
                    BadFile{"UnknownPhase", R"({"screen": [10, 10], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Hover", "x": 1, "y": 1, "dx": 0, "dy": 0}]}]})", "unknown phase 'Hover'"},
                    BadFile{"MissingField", R"({"screen": [10, 10], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Began", "x": 1}]}]})", "a touch needs"},
                    // Beyond float range: it would become infinity, and a drag's arithmetic NaN.
                    BadFile{"BeyondFloat", R"({"canvas": [2048, 1536], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Began", "x": 1e39, "y": 1, "dx": 0, "dy": 0}]}]})", "frames[0].touches[0].x must be a finite number"},
                    BadFile{"FarOffScreen", R"({"canvas": [2048, 1536], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Began", "x": 1, "y": -20000, "dx": 0, "dy": 0}]}]})", "frames[0].touches[0].y must be a finite number within 16384"},
                    BadFile{"HugeDelta", R"({"canvas": [2048, 1536], "frames": [{"frame": 0, "touches": []}, {"frame": 3, "touches": [{"finger": 0, "phase": "Moved", "x": 1, "y": 1, "dx": -1e300, "dy": 0}]}]})", "frames[1].touches[0].dx must be a finite number"},
                    // Old files are checked in the canvas pixels their screen pixels become.
                    BadFile{"OldFarOffScreen", R"({"screen": [256, 192], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Began", "x": 3000, "y": 1, "dx": 0, "dy": 0}]}]})", "frames[0].touches[0].x must be a finite number"},
                    BadFile{"NullCoordinate", R"({"canvas": [2048, 1536], "frames": [{"frame": 0, "touches": [{"finger": 0, "phase": "Began", "x": null, "y": 1, "dx": 0, "dy": 0}]}]})", "frames[0].touches[0].x must be a number, not null"},
                    BadFile{"FingerBeyondInt", R"({"canvas": [2048, 1536], "frames": [{"frame": 0, "touches": [{"finger": 4294967296, "phase": "Began", "x": 1, "y": 1, "dx": 0, "dy": 0}]}]})", "frames[0].touches[0].finger must be between 0 and 1023"},
                    BadFile{"FrameBeyondInt", R"({"canvas": [2048, 1536], "frames": [{"frame": 99999999999, "touches": []}]})", "frames[0].frame must be between 0"},
                    BadFile{"ScreenBeyondInt", R"({"screen": [4294967297, 10], "frames": []})", "'screen' must be"},
                    BadFile{"OtherCanvas", R"({"canvas": [1024, 768], "frames": []})", "'canvas' must be [2048, 1536]"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

struct UnreadablePath {
    const char* name;
    // Owns its text, because TempPath returns a temporary string and a plain pointer into it would
    // dangle.
    std::string path;
    const char* error;
};

class TouchRecordingUnreadable : public testing::TestWithParam<UnreadablePath> {};

// Paths that are not files are refused with the reason, never thrown out of the reader.
TEST_P(TouchRecordingUnreadable, IsRefusedWithTheReason) {
    // Only the Folder case needs this, but it runs for each one; a folder that already exists is
    // no error.
    std::filesystem::create_directories(TempPath("replay-folder"));
    std::string error;
    std::optional<TouchRecording> loaded;
    // The assignment stands inside the macro, so an exception becomes a test failure and the
    // result is still there to check.
    EXPECT_NO_THROW(loaded = TouchRecording::Load(GetParam().path, &error));
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(GetParam().path + ": cannot be read"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// /dev/null exists and can be opened, so checking for existence alone would let it through. The
// Missing case relies on no test writing nowhere.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRecordingUnreadable,
    testing::Values(UnreadablePath{"Missing", TempPath("nowhere.json"), "no such file"},
                    UnreadablePath{"Folder", TempPath("replay-folder"), "it is a folder"},
                    UnreadablePath{"Device", "/dev/null", "not a regular file"}),
    [](const testing::TestParamInfo<UnreadablePath>& info) { return std::string(info.param.name); });

// Saves a good recording, then tries to save a bad one over it. The save must fail and the first
// file must still load with its one frame.
TEST(TouchRecording, ATouchThatIsNotFiniteIsNotSavedAndTheOldFileStays) {
    const std::string path = TempPath("not-finite.json");
    TouchRecording good;
    good.frames.push_back({0, {{0, TouchPhase::Began, {10, 20}, {}}}});
    ASSERT_TRUE(good.Save(path));
    TouchRecording bad = good;
    // Infinity has no form in JSON, so it could not be written as a number and read back.
    bad.frames.push_back({1, {{0, TouchPhase::Moved, {std::numeric_limits<double>::infinity(), 20}, {}}}});
    std::string error;
    // Uses the path of the good file on purpose: had the refused save emptied or replaced it, the
    // checks below would fail.
    EXPECT_FALSE(bad.Save(path, &error));
    // The bad touch is in frame 1, and the message has to say so.
    EXPECT_NE(error.find("frame 1"), std::string::npos) << error;
    std::optional<TouchRecording> kept = TouchRecording::Load(path, &error);
    ASSERT_TRUE(kept) << error;
    ASSERT_EQ(kept->frames.size(), 1u);
    EXPECT_EQ(kept->frames[0].touches[0].position.x, 10);
    EXPECT_EQ(kept->frames[0].touches[0].position.y, 20);
}

}  // namespace
}  // namespace Orvel
