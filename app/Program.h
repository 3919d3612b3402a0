#pragma once
#include <functional>
#include <string>

#include "app/Options.h"

namespace Orvel {
class World;
}

namespace Orvel::App {

// What one run of the program did, for its closing line.
struct RunSummary {
    std::string scene;  // the scene that ran (the play scenes the start-up scene loaded)
    int frames = 0;
    float seconds = 0;
    int scenes = 0;
    int objects = 0;
    int warnings = 0;
    int errors = 0;
    bool headless = true;
    bool started = false;  // false: the run could not start (the reasons were logged)

    std::string Line() const;
};

// Runs the game as the options say and returns what ran. `atEnd`, when given, sees the world
// after the last frame (tests read what the run left there).
RunSummary RunProgram(const Options& options, const std::function<void(World&)>& atEnd = {});

// The command-line entry: parses, runs, prints the summary; returns the exit code.
int Main(int argc, char** argv);

}  // namespace Orvel::App
