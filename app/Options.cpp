/*
 * Turns the command-line arguments into an Options value or one error message. ParseOptions walks
 * them once from left to right, and an option that needs a value takes the next argument through a
 * small lambda. Counts and window sizes go on to two parsers that return an empty string on
 * success and write their outputs only then. The walk ends at the first error, which leaves the
 * options partly filled, so callers must look at the error first. Clashes between options are
 * tested after the walk, so their order does not matter.
 */
#include "app/Options.h"

#include <charconv>

namespace Orvel::App {

namespace {

// A whole number in [1, limit]; the error says what was wrong, and the limit when it was passed.
std::string ParseCount(const char* option, const std::string& text, int limit, int& out) {
    const char* end = text.data() + text.size();
    long long n = 0;
    // A number too big for long long gives result_out_of_range, yet ptr still moves past its
    // digits, so such text counts as digits and gets the "at most" message. Comparing ptr with end
    // turns away trailing characters: "12a" stops at the a.
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    const bool digits = !text.empty() && ptr == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
    if (!digits || (ec == std::errc() && n <= 0))
        return std::string(option) + " needs a whole number above 0, not '" + text + "'";
    // The error code is tested as well as n because from_chars leaves n at 0 when the number is
    // out of range.
    if (ec == std::errc::result_out_of_range || n > limit)
        return std::string(option) + " can be at most " + std::to_string(limit) + ", not " + text;
    out = static_cast<int>(n);
    return {};
}

// WIDTHxHEIGHT, each side within the window limits.
std::string ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::string wrong = "--window needs a size as WIDTHxHEIGHT in pixels, for instance 1024x768, not '" + text + "'";
    // A second x stays in the height part: "10x20x30" splits into "10" and "20x30", and the latter
    // fails the test against end below.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return wrong;
    int sides[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* begin = parts[i].data();
        const char* end = begin + parts[i].size();
        long long n = 0;
        auto [ptr, ec] = std::from_chars(begin, end, n);
        // Only malformed text gets the format message. A number that is merely too large falls
        // through to the limits message, and so does "-5x100", because from_chars reads the minus
        // sign.
        if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return wrong;
        if (ec != std::errc() || n < Options::kMinWindowSide || n > Options::kMaxWindowSide)
            return "--window sides must be between " + std::to_string(Options::kMinWindowSide) + " and " +
                   std::to_string(Options::kMaxWindowSide) + " pixels, not '" + text + "'";
        sides[i] = static_cast<int>(n);
    }
    width = sides[0];
    height = sides[1];
    return {};
}

}  // namespace

// A repeated option keeps its last value, since each match simply assigns. --help does not end the
// walk, so a bad option after it is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* name) -> const std::string* {
            // An option right after another is a forgotten value, not a scene or file named "--frames".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = std::string("missing value after ") + name;
                return nullptr;
            }
            // Steps i onto the value, so the loop's own ++i goes on to the next option.
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--windowed") {
            o.windowed = true;
        } else if (arg == "--skip-intro") {
            o.skipIntro = true;
        } else if (arg == "--window") {
            if (auto* v = value("--window")) result.error = ParseWindowSize(*v, o.windowWidth, o.windowHeight);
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
                result.error = ParseCount("--frames", *v, Options::kMaxFrames, n);
                if (result.error.empty()) o.frames = n;
            }
        } else {
            result.error = "unknown option '" + arg + "'";
        }
        // Going on would let a later parser clear the message: after a bad --window, a good
        // "--frames 5" would assign an empty error.
        if (!result.error.empty()) break;
    }
    // A width above 0 means --window was given: the default is 0 and ParseWindowSize accepts no
    // side below 64.
    if (result.error.empty() && o.fullscreen && o.windowWidth > 0)
        result.error = "--fullscreen and --window cannot be used together";
    if (result.error.empty() && o.fullscreen && o.windowed)
        result.error = "--fullscreen and --windowed cannot be used together";
    return result;
}

// Written by hand apart from the parser, so a new option needs both a branch in ParseOptions and a
// line here.
std::string UsageText() {
    return "Usage: orvel [options]\n"
           "  --scene NAME       start in this scene instead of the start-up scene\n"
           "  --frames N         run N frames, then stop and print a summary\n"
           "  --headless         run without a window (the default where there is no display)\n"
           "  --window WxH       open a window of this size in pixels (default: the largest 4:3 that fits)\n"
           "  --fullscreen       cover the whole display, now and in later runs\n"
           "  --windowed         run in a window, now and in later runs\n"
           "                     (hold Ctrl+Shift+Q for 2 seconds to quit a game that covers the display)\n"
           "  --skip-intro       start without the opening title\n"
           "  --settings FILE    read and write settings in FILE instead of the user's config folder\n"
           "  --screenshot FILE  write the last frame drawn to FILE (PNG)\n"
           "  --content DIR      read scenes, sprites and sounds from DIR\n"
           "  --record FILE      write the touches of this session to FILE when it ends\n"
           "  --replay FILE      play the touches recorded in FILE instead of the window's\n"
           "  --mute             open no sound device\n"
           "  --verbose          also print information lines (files written, what was loaded)\n"
           "  --help             show this text\n";
}

}  // namespace Orvel::App
