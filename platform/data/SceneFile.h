#pragma once
// Scene and template files: JSON, under content/.
//
//     { "objects": [
//         { "name": "Train", "layer": 0, "active": true,
//           "transform": { "position": [1, 2, 0], "rotation": 90, "scale": [1, 1] },
//           "components": [ { "type": "SceneLoader", "enabled": true,
//                             "fields": { "sceneNames": ["Forest"], "delayFrames": 1 } } ],
//           "children": [ ... ] } ] }
//
// References are paths of names from a root of the same file ("Train/Wagon/Seat") and are
// resolved once the whole file is read. Every problem is logged as one error naming the file,
// the object, the component and the field; loading goes on without that piece. Text that is not
// JSON is refused whole, with its line and column.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/world/World.h"

namespace Orvel {

class SceneFile {
public:
    // The objects of a file, built outside every scene with no component call run yet. False
    // when the text is refused whole (not JSON, or no list of objects). Errors are logged and
    // also appended to `errors` when given.
    static bool Parse(World& world, std::string_view text, const std::string& fileName,
                      std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<std::string>* errors = nullptr);
    static bool ReadText(const std::string& path, std::string& text, std::string& error);

    // An object and its subtree in the same form, through the same field tables (fields at their
    // defaults are left out). For debugging and for writing data; references are name paths from
    // the root of the object's hierarchy.
    static Json Write(const SceneObject& object);
    static Json Write(const std::vector<const SceneObject*>& roots);
};

// Loads a file's objects into a scene (the active one when null); the roots come alive there at
// once unless the scene is still being built. False when the file could not be read at all.
bool LoadSceneFile(World& world, const std::string& path, Scene* scene = nullptr,
                   std::vector<std::string>* errors = nullptr);
bool LoadSceneText(World& world, std::string_view text, const std::string& fileName, Scene* scene = nullptr,
                   std::vector<std::string>* errors = nullptr);

// Makes a scene loadable by name (World::LoadScene, SceneLoader) from a file.
int RegisterSceneFile(World& world, const std::string& sceneName, const std::string& path);
// Registers every *.json in a folder under its file name without extension, in name order.
// Returns how many were registered.
int RegisterSceneFolder(World& world, const std::string& folder);

}  // namespace Orvel
