#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Orvel::Core {

// Loads the game's other scenes additively at start and tells their root objects.
class SceneLoader : public Component {
public:
    std::vector<std::string> sceneNames;
    int delayFrames = 0;
    bool deactivateRoots = false;

    void OnCreate() override;

private:
    Routine LoadRoutine(std::string sceneName);
};

}  // namespace Orvel::Core
