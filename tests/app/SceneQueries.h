#pragma once
#include <string>

#include "platform/world/World.h"

namespace Orvel::App::Testing {

// An object by its path from a root ("Toys/RedBlock") in any loaded scene.
inline SceneObject* FindInScenes(World& world, const std::string& path) {
    const std::string root = path.substr(0, path.find('/'));
    const std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    for (const auto& scene : world.LoadedScenes())
        for (const auto& object : scene->Roots())
            if (object->Name() == root) return rest.empty() ? object.get() : object->Find(rest);
    return nullptr;
}

}  // namespace Orvel::App::Testing
