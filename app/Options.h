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
    std::string settingsPath;       // empty: the user's config folder
    std::string recordPath;         // write the session's touches here when it ends
    std::string replayPath;         // play these recorded touches instead of the window's
    std::string screenshotPath;     // write the last frame drawn to this PNG file
    std::string contentDir;         // empty: $ORVEL_CONTENT_DIR, else the content folder this build was made from
    bool mute = false;              // no sound device: every sound goes to a silent mixer
    bool help = false;

    static constexpr int kHeadlessFrames = 180;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Orvel::App
