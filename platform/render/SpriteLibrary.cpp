/*
 * Serves sprites by name from a map, loading a PNG from the folder the first time a name is asked
 * for.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/log/Log.h"
#include "platform/render/SpriteField.h"

namespace Orvel {

// Drops sprites put in with Add as well as loaded ones, so Add has to come after this. Sprites
// already handed out live on through their shared pointers.
void SpriteLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    sprites_.clear();
}

SpritePtr SpriteLibrary::Get(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    std::string path = folder_.empty() ? name + ".png" : folder_ + "/" + name + ".png";
    std::string error;
    SpritePtr sprite = LoadSpriteFile(path, name, error);
    if (!sprite) Log::Error("Failed to load sprite '", name, "' from ", path, ": ", error);
    sprites_.emplace(name, sprite);  // a failure is remembered too, so it is reported once
    return sprite;
}

// Replaces what the name held, a remembered failure included.
void SpriteLibrary::Add(const std::string& name, SpritePtr sprite) { sprites_[name] = std::move(sprite); }

}  // namespace Orvel
