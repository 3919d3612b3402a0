#include "app/Options.h"

#include <charconv>

namespace Orvel::App {

namespace {

bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out > 0;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = std::string("missing value after ") + name;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--scene") {
            if (auto* v = value("--scene")) o.scene = *v;
        } else if (arg == "--screenshot") {
            if (auto* v = value("--screenshot")) o.screenshotPath = *v;
        } else if (arg == "--record") {
            if (auto* v = value("--record")) o.recordPath = *v;
        } else if (arg == "--replay") {
            if (auto* v = value("--replay")) o.replayPath = *v;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--content") {
            if (auto* v = value("--content")) o.contentDir = *v;
        } else if (arg == "--settings") {
            if (auto* v = value("--settings")) o.settingsPath = *v;
        } else if (arg == "--frames") {
            if (auto* v = value("--frames")) {
                int n = 0;
                if (ParseCount(*v, n)) o.frames = n;
                else result.error = "--frames needs a whole number above 0, not '" + *v + "'";
            }
        } else {
            result.error = "unknown option '" + arg + "'";
        }
        if (!result.error.empty()) break;
    }
    return result;
}

std::string UsageText() {
    return "Usage: orvel [options]\n"
           "  --scene NAME       start in this scene instead of the start-up scene\n"
           "  --frames N         run N frames, then stop and print a summary\n"
           "  --headless         run without a window (the default where there is no display)\n"
           "  --settings FILE    read and write settings in FILE instead of the user's config folder\n"
           "  --screenshot FILE  write the last frame drawn to FILE (PNG)\n"
           "  --content DIR      read scenes, sprites and sounds from DIR\n"
           "  --record FILE      write the touches of this session to FILE when it ends\n"
           "  --replay FILE      play the touches recorded in FILE instead of the window's\n"
           "  --mute             open no sound device\n"
           "  --help             show this text\n";
}

}  // namespace Orvel::App
