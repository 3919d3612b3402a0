#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Orvel::App {

// What the command line asked for.
struct Options {
    std::string scene;              // empty: the start-up scene
    std::optional<int> frames;      // run this many frames and stop; headless runs default to kHeadlessFrames
    bool headless = false;          // no window even where there is a display
    bool fullscreen = false;        // the window covers the whole display (and later runs do too)
    bool windowed = false;          // a window, not the whole display (and in later runs too)
    int windowWidth = 0;            // 0 x 0: the largest 4:3 window the display has room for
    int windowHeight = 0;
    std::string settingsPath;       // empty: the user's config folder
    std::string recordPath;         // write the session's touches here when it ends
    std::string replayPath;         // play these recorded touches instead of the window's
    std::string screenshotPath;     // write the last frame drawn to this PNG file
    std::string contentDir;         // empty: $ORVEL_CONTENT_DIR, else the content folder this build was made from
    bool mute = false;              // no sound device: every sound goes to a silent mixer
    bool verbose = false;           // information lines on the console too
    bool skipIntro = false;         // no opening title: the first journey starts at once
    bool help = false;

    static constexpr int kHeadlessFrames = 180;
    // About 46 hours at 60 frames a second: longer is a mistake, and the frame count must not overflow.
    static constexpr int kMaxFrames = 10'000'000;
    static constexpr int kMinWindowSide = 64;
    static constexpr int kMaxWindowSide = 16384;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Orvel::App
