#pragma once
// Whether the game's opening journey is over, kept by the running world. The intro sets it when the
// screen goes black before its first tunnel; what waits for the end of the intro (the parents'
// corner button, the train's plus button) reads it. False until set.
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

private:
    struct Flag : Service {
        bool done = false;
    };
};

}  // namespace Orvel::Core
