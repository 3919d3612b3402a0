/*
 * Carries a run from the command line to the exit code. Main parses the arguments and passes the
 * options to RunProgram, which prepares the world, opens the display, starts the touch session,
 * loads the scene and then steps frames until the window closes or the frame limit is reached. If
 * a step before the first frame fails, the summary goes back with started still false. A log sink
 * counts warnings and errors meanwhile, and an error logged during a run that finishes still makes
 * the exit code 1.
 */
#include "app/Program.h"

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "app/Display.h"
#include "app/Startup.h"
#include "app/TouchSession.h"
#include "app/WindowMode.h"
#include "app/StartupScenes.h"
#include "platform/render/Renderer.h"
#include "platform/log/Log.h"

namespace Orvel::App {

namespace {

// Counts the warnings and errors of a run for its summary.
class ProblemCounter : public ILogSink {
public:
    // The log is given this object's address, so a counter must stay where it was built until its
    // destructor takes it off again.
    ProblemCounter() { Log::AddSink(this); }
    ~ProblemCounter() override { Log::RemoveSink(this); }
    void Write(LogLevel level, std::string_view) override {
        if (level == LogLevel::Warning) ++warnings;
        if (level == LogLevel::Error) ++errors;
    }
    int warnings = 0;
    int errors = 0;
};

// Counts the object itself and everything below it: a root with two childless children gives 3.
int CountObjects(const SceneObject& object) {
    int n = 1;
    for (const auto& child : object.Children()) n += CountObjects(*child);
    return n;
}

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

std::string RunSummary::Line() const {
    std::ostringstream out;
    if (!started) {
        out << "orvel: '" << scene << "' could not start: " << errors << (errors == 1 ? " error" : " errors");
        return out.str();
    }
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "orvel: ran '" << scene << "' " << (headless ? "headless" : "in a window") << " for " << frames
        << " frames (" << seconds << " s of game time): " << scenes << " scenes, " << objects << " objects, "
        << warnings << " warnings, " << errors << " errors";
    return out.str();
}

namespace {

// The scenes other than the start-up loader, where it brought some in: those are what ran.
std::string ScenesThatRan(const World& world, const std::string& startScene) {
    std::string names;
    for (const auto& scene : world.LoadedScenes()) {
        // With "startup" and "sandbox" loaded the result is "sandbox"; with "startup" alone it is
        // kept, so the summary still names a scene.
        if (scene->Name() == kStartupScene && world.LoadedScenes().size() > 1) continue;
        names += (names.empty() ? "" : ", ") + scene->Name();
    }
    return names.empty() ? startScene : names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace

RunSummary RunProgram(const Options& options, const std::function<void(World&)>& atEnd) {
    // Declared before the world, so it hears what setting the world up logs and is still there
    // while the world is destroyed.
    ProblemCounter problems;
    World world;
    RunSummary summary;
    summary.scene = options.scene.empty() ? kStartupScene : options.scene;
    const Startup startup = PrepareWorld(world, options);
    if (!startup.ready) {
        summary.warnings = problems.warnings;
        summary.errors = problems.errors;
        return summary;
    }
    if (!world.HasScene(summary.scene)) {
        Log::Error("There is no scene '", summary.scene, "' in ", startup.contentFolder,
                   "/scenes; the scenes there: ", Listed(startup.scenes));
        summary.warnings = problems.warnings;
        summary.errors = problems.errors;
        return summary;
    }
    Options windowOptions = options;
    windowOptions.fullscreen = ChooseFullscreen(options, startup.installedCopy);
    Display display = Display::Open(world, windowOptions);
    TouchSession touches;
    summary.headless = !display.windowed;
    // Begin has to follow Display::Open, which selects the window's touches: a replay replaces the
    // source in place, and a recorder wraps it. The scene is not loaded when Begin fails.
    if (!touches.Begin(world, options) || !world.LoadScene(summary.scene)) {
        summary.warnings = problems.warnings;
        summary.errors = problems.errors;
        return summary;
    }

    summary.started = true;

    // A window runs until it is closed unless a frame count is given; headless runs a fixed count.
    const int limit = options.frames.value_or(display.windowed ? std::numeric_limits<int>::max()
                                                                : Options::kHeadlessFrames);
    Renderer& renderer = world.GetModule<Renderer>();
    int frames = 0;
    while (frames < limit) {
        const bool open = display.PumpEvents(world);
        // The last frame must be known before Step, so that the screenshot is requested ahead of
        // it. With a limit of 180 that is when frames is 179; a closed window also gets this one
        // final frame.
        const bool last = !open || frames == limit - 1;
        if (last && !options.screenshotPath.empty()) renderer.RequestScreenshot(options.screenshotPath);
        world.Step(kFrameSeconds);
        display.PaceFrame(kFrameSeconds);
        ++frames;
        if (!open) break;
    }

    // Comes while the world still owns the recorder, and before the counts are copied, so a failed
    // save shows in the summary's errors.
    touches.End(world);
    if (atEnd) atEnd(world);
    summary.scene = ScenesThatRan(world, summary.scene);
    summary.frames = frames;
    summary.seconds = static_cast<float>(frames * static_cast<double>(kFrameSeconds));
    summary.scenes = static_cast<int>(world.LoadedScenes().size());
    for (const auto& scene : world.LoadedScenes())
        for (const auto& root : scene->Roots()) summary.objects += CountObjects(*root);
    summary.warnings = problems.warnings;
    summary.errors = problems.errors;
    return summary;
}

// Returns 2 when the arguments are not understood, 1 when the run logged an error, and 0
// otherwise.
int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orvel: %s\n(orvel --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // A normal run's console shows only what needs a person's attention.
    Log::SetConsoleLevel(parsed.options.verbose ? LogLevel::Info : LogLevel::Warning);
    RunSummary summary = RunProgram(parsed.options);
    // Lets SDL close what it opened for the window beyond its subsystems (its D-Bus connection).
    SDL_Quit();
    std::puts(summary.Line().c_str());
    return summary.errors == 0 ? 0 : 1;
}

}  // namespace Orvel::App
