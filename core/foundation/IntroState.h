#pragma once
// Whether the game's opening journey is over, kept by the running world. The intro sets it when the
// screen goes black before its first tunnel; what waits for the end of the intro (the parents'
// corner button, the train's plus button) reads it. False until set.
// Beside it: whether the opening title is still showing (the journey waits for it to end), and
// whether this run asked to go without the title (people who test the game).
#include "platform/services/Services.h"

namespace Orvel::Core {

class IntroState {
public:
    static bool IsDone() {
        const Flag* flag = RunningService<Flag>();
        return flag && flag->done;
    }
    static void SetDone(bool done) {
        if (Flag* flag = RunningService<Flag>()) flag->done = done;
    }

    static bool IsTitleActive() {
        const Flag* flag = RunningService<Flag>();
        return flag && flag->titleActive;
    }
    static void SetTitleActive(bool active) {
        if (Flag* flag = RunningService<Flag>()) flag->titleActive = active;
    }

    static bool SkipTitle() {
        const Flag* flag = RunningService<Flag>();
        return flag && flag->skipTitle;
    }
    static void SetSkipTitle(bool skip) {
        if (Flag* flag = RunningService<Flag>()) flag->skipTitle = skip;
    }

private:
    struct Flag : Service {
        bool done = false;
        bool titleActive = false;
        bool skipTitle = false;
    };
};

}  // namespace Orvel::Core
