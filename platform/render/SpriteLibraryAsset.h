#pragma once
// Sprites by category and label, as a figure's rig swaps them: "Head" has "Happy" and "Sad".
// Read from content/sprites/<name>.spritelib.json beside the sprites it names (the
// "SpriteLibraryAsset" asset kind):
//
//     { "categories": { "Head": { "Happy": "bird_head_happy", "Sad": "bird_head_sad" },
//                       "Hand": { "Open": "bird_hand_open" } } }
//
// Categories and labels keep the order of the file; a label maps to a sprite asset name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace Orvel {

class SpriteLibraryAsset {
public:
    struct Entry {
        std::string label;
        SpritePtr sprite;
    };
    struct Category {
        std::string name;
        std::vector<Entry> entries;
    };

    // Null when the category or label is not there.
    SpritePtr GetSprite(std::string_view category, std::string_view label) const;
    bool Contains(std::string_view category, std::string_view label) const;
    // The first label of a category in file order; empty for an unknown or empty category.
    const std::string& FirstLabel(std::string_view category) const;
    const Category* FindCategory(std::string_view category) const;
    const std::vector<Category>& Categories() const { return categories_; }

    // For libraries made in code (tests, generated rigs).
    void Add(std::string_view category, std::string_view label, SpritePtr sprite);

private:
    std::vector<Category> categories_;
};

using SpriteLibraryPtr = std::shared_ptr<const SpriteLibraryAsset>;

// Finds a sprite named in a library; null with a reason when there is none.
using SpriteNameResolver = std::function<SpritePtr(const std::string& name, std::string& error)>;

// The library in the text, or null with "file: where: problem" in error. Safe on any bytes.
SpriteLibraryPtr ParseSpriteLibrary(std::string_view bytes, const std::string& file, const SpriteNameResolver& sprites,
                                    std::string& error);

}  // namespace Orvel
