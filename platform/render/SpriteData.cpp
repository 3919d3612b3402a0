/*
 * Connects sprites and the components that draw, group or mask them to asset and scene data. A
 * sprite asset request becomes a PNG path; the loader reads the texture, lets an optional JSON
 * file beside it override the defaults, and builds the sprite from both. A sprite field in scene
 * data goes through the asset codec and keeps the shared pointer it yields. The registrations at
 * the end bind component members to their data keys.
 */
#include <algorithm>
#include <filesystem>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteMask.h"

namespace Orvel {

namespace {

// A sidecar's numbers are checked before a sprite or a cast sees them; a region's corner and size
// stay within a texture SDL can hold, so that no sum of them leaves int range.
constexpr NumberRange kPixelsPerUnitRange = NumberRange::Above(0, 1e5);
// Wider than 0 to 1, so a pivot may lie outside the picture.
constexpr NumberRange kPivotRange = NumberRange::From(-1e3, 1e3);
// 65536, so a corner plus a size is at most 131072.
constexpr int64_t kMaxRegionPixels = 1 << 16;

// Writes only the settings present in the file, so the values the caller passes in serve as
// defaults. A failure can come after an earlier key was already stored, so the outputs must be
// dropped when this returns false.
bool ReadSettings(const std::string& path, Vec2& pivot, float& ppu, PixelRect& region, bool& hasRegion,
                  std::string& error) {
    std::string text;
    Json j;
    JsonError parseError;
    if (!SceneFile::ReadText(path, text, error) || !Json::Read(text, j, parseError) || !j.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    // The type is tested first, so a string or null is refused without being converted.
    auto within = [](const Json& v, const NumberRange& range) { return v.is_number() && range.Contains(v.get<double>()); };
    if (const Json* p = j.Member("pivot")) {
        if (!p->is_array() || p->size() != 2 || !within((*p)[0], kPivotRange) || !within((*p)[1], kPivotRange)) {
            error = path + ": \"pivot\" must be two numbers " + kPivotRange.Describe();
            return false;
        }
        pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    if (const Json* p = j.Member("pixelsPerUnit")) {
        if (!within(*p, kPixelsPerUnitRange)) {
            error = path + ": \"pixelsPerUnit\" must be a number " + kPixelsPerUnitRange.Describe();
            return false;
        }
        ppu = p->get<float>();
    }
    if (const Json* p = j.Member("region")) {
        // Values are compared as 64-bit numbers before the narrowing to int below: 5000000000
        // fails the range here instead of turning into some other int.
        bool whole = p->is_array() && p->size() == 4 && std::all_of(p->begin(), p->end(), [](const Json& v) {
                         return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= kMaxRegionPixels;
                     });
        if (!whole) {
            error = path + ": \"region\" must be four whole numbers from 0 to " + std::to_string(kMaxRegionPixels);
            return false;
        }
        region = {(*p)[0].get<int>(), (*p)[1].get<int>(), (*p)[2].get<int>(), (*p)[3].get<int>()};
        hasRegion = true;
    }
    return true;
}

}  // namespace

// The texture is loaded first because the default region needs its size. A picture with no
// settings file is normal, but a settings file that is there and malformed fails the whole sprite.
std::shared_ptr<const Sprite> LoadSpriteFile(const std::string& pngPath, const std::string& name, std::string& error) {
    auto texture = Texture::LoadPng(pngPath, &error);
    if (!texture) return nullptr;
    Vec2 pivot{0.5f, 0.5f};
    float ppu = Sprite::kDefaultPixelsPerUnit;
    PixelRect region{0, 0, texture->Width(), texture->Height()};
    bool hasRegion = false;
    std::string settings = std::filesystem::path(pngPath).replace_extension(".json").string();
    std::error_code ec;
    // With an error code the check gives false for a missing path instead of throwing, and the
    // settings are then skipped.
    if (std::filesystem::is_regular_file(settings, ec) && !ReadSettings(settings, pivot, ppu, region, hasRegion, error))
        return nullptr;
    auto sprite = Sprite::Create(std::move(texture), region, pivot, ppu, name);
    // The texture is known to be there, so null means that clipping left no area, as with a region
    // starting at x = 200 on a picture 100 pixels wide.
    if (!sprite) error = pngPath + ": the region lies outside the picture";
    return sprite;
}

// Sprites by name from content/sprites/<name>.png.
ORVEL_REGISTER_ASSET_KIND(Sprite, "Sprite",
                          [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const Sprite> {
                              std::string path = request.catalogue.ContentPath("sprites/" + request.name + ".png");
                              std::error_code ec;
                              // Checked here so that a misspelt name is reported as a missing
                              // file, not as a picture that failed to load.
                              if (!std::filesystem::is_regular_file(path, ec)) {
                                  error = "no file " + path;
                                  return nullptr;
                              }
                              return LoadSpriteFile(path, request.name, error);
                          });

// Leaves the output untouched when the asset cannot be read, so the field keeps its former sprite.
bool FieldCodec<std::shared_ptr<const Sprite>>::Read(const Json& j, std::shared_ptr<const Sprite>& out,
                                                      FieldReader& r) {
    Asset<Sprite> asset;
    if (!FieldCodec<Asset<Sprite>>::Read(j, asset, r)) return false;
    out = asset.Shared();
    return true;
}

ORVEL_REGISTER_COMPONENT(SpriteRenderer) {
    // The members are bound directly, with no setter run when data is read.
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Range(NumberRange::From(0, 1e4))
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

ORVEL_REGISTER_COMPONENT(SortingGroup) {
    type.Field("sortingLayerName", &SortingGroup::sortingLayerName).Field("sortingOrder", &SortingGroup::sortingOrder);
}

ORVEL_REGISTER_COMPONENT(SpriteMask) {
    type.Field("sprite", &SpriteMask::sprite).Field("alphaCutoff", &SpriteMask::alphaCutoff);
}

}  // namespace Orvel
