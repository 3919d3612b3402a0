#pragma once
#include <string>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace Orvel {

// Sprites by name from a folder of PNG files ("block_red" is <folder>/block_red.png), loaded on
// first use and kept for later requests: a centred pivot at 100 pixels per unit unless a
// <name>.json beside the picture says otherwise (see LoadSpriteFile). Scene data reaches the
// same files through the world's asset catalogue ("Sprite" assets).
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string folder = {}) : folder_(std::move(folder)) {}

    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string folder);

    // Empty when the file is missing or unreadable; that is logged once per name as an error.
    SpritePtr Get(const std::string& name);
    // Makes a name resolve to a sprite made elsewhere (generated art, tests).
    void Add(const std::string& name, SpritePtr sprite);

private:
    std::string folder_;
    std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace Orvel
