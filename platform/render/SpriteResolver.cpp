/*
 * Holds the logic of two components that work with the sprite renderer on their own object. The
 * resolver turns a category and label into a sprite from the library in reach and puts it on the
 * renderer. The skin keeps a box taken from that renderer and works it out again when the sprite
 * or the bone's version has changed.
 */
#include "platform/render/SpriteResolver.h"

#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

// The search starts at the resolver's own object and climbs to the root; a link with no library
// set is passed over.
const SpriteLibraryAsset* SpriteResolver::Library() const {
    if (library) return library.Get();
    for (SceneObject* o = &GetObject(); o; o = o->Parent())
        if (auto* link = o->GetComponent<SpriteLibraryLink>(); link && link->library) return link->library.Get();
    return nullptr;
}

void SpriteResolver::SetCategoryAndLabel(std::string_view category, std::string_view label) {
    // Animators set the label every frame: only a change costs a look-up.
    const bool changed = category_ != category || label_ != label;
    // SetLabel passes category_ itself as the view. It compares equal here, so the string is not
    // assigned from its own storage.
    if (category_ != category) category_.assign(category);
    if (label_ != label) label_.assign(label);
    // Before creation only the names are stored; OnCreate then does the first look-up.
    if (changed && IsCreated()) Refresh();
}

// The result tells whether a sprite was found, even if the object has no renderer to show it. When
// none is found the renderer's sprite is cleared.
bool SpriteResolver::Refresh() {
    const SpriteLibraryAsset* lib = Library();
    SpritePtr sprite = lib ? lib->GetSprite(category_, label_) : nullptr;
    if (auto* renderer = GetObject().GetComponent<SpriteRenderer>()) {
        if (renderer->sprite != sprite) renderer->sprite = sprite;
    }
    return sprite != nullptr;
}

Transform& SpriteSkin::Bone() const {
    Transform* bone = rootBone.Get();
    return bone ? *bone : GetTransform();
}

void SpriteSkin::CalculateBounds() {
    Transform& bone = Bone();
    auto* renderer = GetObject().GetComponent<SpriteRenderer>();
    // Kept only to compare with the sprite shown later, and not dereferenced, so it does not need
    // to own the sprite.
    boundsSprite_ = renderer ? renderer->sprite.get() : nullptr;
    // Hash 0 means "not worked out"; a real version sum of 0 would only cost one more look.
    transformHash_ = bone.Version();
    // With nothing to show, the box has zero size and sits at the bone, which is this object's own
    // transform when no root bone is set.
    if (!renderer || !renderer->sprite) {
        bounds_ = Bounds(bone.Position(), {});
        return;
    }
    bounds_ = renderer->GetBounds();
}

Bounds SpriteSkin::GetBounds() {
    auto* renderer = GetObject().GetComponent<SpriteRenderer>();
    const Sprite* shown = renderer ? renderer->sprite.get() : nullptr;
    if (transformHash_ == 0 || shown != boundsSprite_ || Bone().Version() != transformHash_) CalculateBounds();
    return bounds_;
}

ORVEL_REGISTER_COMPONENT(SpriteLibraryLink) { type.Field("library", &SpriteLibraryLink::library); }

ORVEL_REGISTER_COMPONENT(SpriteResolver) {
    // Category and label are set through functions, so new data on a created component refreshes
    // the sprite. The library is bound directly and needs a Refresh after a change.
    type.Field("library", &SpriteResolver::library)
        .Field("category", &SpriteResolver::GetCategory, &SpriteResolver::SetCategoryField)
        .Field("label", &SpriteResolver::GetLabel, &SpriteResolver::SetLabelField)
        .Operation("SetLabel", &SpriteResolver::SetLabelField);
}

ORVEL_REGISTER_COMPONENT(SpriteSkin) {
    type.Field("rootBone", &SpriteSkin::rootBone).Operation("CalculateBounds", &SpriteSkin::CalculateBounds);
}

}  // namespace Orvel
