#pragma once
// Sprites in scene data: a sprite is named by its asset name ("block_red" for
// content/sprites/block_red.png); null or "" is no sprite.
#include <memory>
#include <span>

#include "platform/data/FieldCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Orvel {

template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static constexpr FieldKind kKind = FieldKind::Asset;
    static bool Read(const Json& j, std::shared_ptr<const Sprite>& out, FieldReader& r);
    static Json Write(const std::shared_ptr<const Sprite>& v) { return v ? Json(v->Name()) : Json(nullptr); }
    static void Copy(const std::shared_ptr<const Sprite>& s, std::shared_ptr<const Sprite>& d, FieldCopier&) { d = s; }
};

inline constexpr EnumName<SpriteDrawMode> kSpriteDrawModeNames[] = {{"Simple", SpriteDrawMode::Simple},
                                                                    {"Tiled", SpriteDrawMode::Tiled}};
constexpr std::span<const EnumName<SpriteDrawMode>> EnumNames(SpriteDrawMode) { return kSpriteDrawModeNames; }

inline constexpr EnumName<SpriteMaskInteraction> kSpriteMaskInteractionNames[] = {
    {"None", SpriteMaskInteraction::None},
    {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
    {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}};
constexpr std::span<const EnumName<SpriteMaskInteraction>> EnumNames(SpriteMaskInteraction) {
    return kSpriteMaskInteractionNames;
}

// A sprite file's settings beside it (<name>.json, all optional):
// {"pivot": [0.5, 0], "pixelsPerUnit": 100, "region": [x, y, w, h]}. Empty with a reason on failure.
std::shared_ptr<const Sprite> LoadSpriteFile(const std::string& pngPath, const std::string& name, std::string& error);

}  // namespace Orvel
