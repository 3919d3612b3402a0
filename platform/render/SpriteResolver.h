#pragma once
// Shows on the sprite renderer of its object the sprite of a category and label from a sprite
// library: its own `library`, or else the one of the nearest SpriteLibraryLink above it (a rig
// shares one). A change takes effect at once, so the renderer's bounds are right in the same
// frame. A label the library lacks shows no sprite.
#include <string>
#include <string_view>

#include "platform/data/Asset.h"
#include "platform/render/SpriteLibraryAsset.h"
#include "platform/scene/Component.h"

namespace Orvel {

// The library of every resolver below it that has none of its own.
class SpriteLibraryLink : public Component {
public:
    Asset<SpriteLibraryAsset> library;
};

class SpriteResolver : public Component {
public:
    Asset<SpriteLibraryAsset> library;

    void OnCreate() override { Refresh(); }

    const std::string& GetCategory() const { return category_; }
    const std::string& GetLabel() const { return label_; }
    void SetCategoryAndLabel(std::string_view category, std::string_view label);
    // Keeps the category.
    void SetLabel(std::string_view label) { SetCategoryAndLabel(category_, label); }
    // Field accessors for data.
    void SetCategoryField(std::string category) { SetCategoryAndLabel(category, label_); }
    void SetLabelField(std::string label) { SetCategoryAndLabel(category_, label); }

    // The library in use (own or linked); null when there is none.
    const SpriteLibraryAsset* Library() const;
    // Puts the resolved sprite on the renderer now (after the library was changed, say); false
    // when the library has no such label.
    bool Refresh();

private:
    std::string category_;
    std::string label_;
};

}  // namespace Orvel
