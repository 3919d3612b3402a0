#include <filesystem>
#include <fstream>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteMask.h"

namespace Orvel {

namespace {

bool ReadSettings(const std::string& path, Vec2& pivot, float& ppu, PixelRect& region, bool& hasRegion,
                  std::string& error) {
    std::ifstream in(path);
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    auto number = [](const Json& v) { return v.is_number(); };
    if (auto it = j.find("pivot"); it != j.end()) {
        if (!it->is_array() || it->size() != 2 || !number((*it)[0]) || !number((*it)[1])) {
            error = path + ": \"pivot\" must be two numbers";
            return false;
        }
        pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        if (!number(*it) || it->get<float>() <= 0) {
            error = path + ": \"pixelsPerUnit\" must be a number above 0";
            return false;
        }
        ppu = it->get<float>();
    }
    if (auto it = j.find("region"); it != j.end()) {
        if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](const Json& v) {
                return v.is_number_integer();
            })) {
            error = path + ": \"region\" must be four whole numbers";
            return false;
        }
        region = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
        hasRegion = true;
    }
    return true;
}

}  // namespace

std::shared_ptr<const Sprite> LoadSpriteFile(const std::string& pngPath, const std::string& name, std::string& error) {
    auto texture = Texture::LoadPng(pngPath, &error);
    if (!texture) return nullptr;
    Vec2 pivot{0.5f, 0.5f};
    float ppu = Sprite::kDefaultPixelsPerUnit;
    PixelRect region{0, 0, texture->Width(), texture->Height()};
    bool hasRegion = false;
    std::string settings = std::filesystem::path(pngPath).replace_extension(".json").string();
    std::error_code ec;
    if (std::filesystem::is_regular_file(settings, ec) && !ReadSettings(settings, pivot, ppu, region, hasRegion, error))
        return nullptr;
    auto sprite = Sprite::Create(std::move(texture), region, pivot, ppu, name);
    if (!sprite) error = pngPath + ": the region lies outside the picture";
    return sprite;
}

// Sprites by name from content/sprites/<name>.png.
ORVEL_REGISTER_ASSET_KIND(Sprite, "Sprite",
                          [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const Sprite> {
                              std::string path = request.catalogue.ContentPath("sprites/" + request.name + ".png");
                              std::error_code ec;
                              if (!std::filesystem::is_regular_file(path, ec)) {
                                  error = "no file " + path;
                                  return nullptr;
                              }
                              return LoadSpriteFile(path, request.name, error);
                          });

bool FieldCodec<std::shared_ptr<const Sprite>>::Read(const Json& j, std::shared_ptr<const Sprite>& out,
                                                      FieldReader& r) {
    Asset<Sprite> asset;
    if (!FieldCodec<Asset<Sprite>>::Read(j, asset, r)) return false;
    out = asset.Shared();
    return true;
}

ORVEL_REGISTER_COMPONENT(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

ORVEL_REGISTER_COMPONENT(SortingGroup) {
    type.Field("sortingLayerName", &SortingGroup::sortingLayerName).Field("sortingOrder", &SortingGroup::sortingOrder);
}

ORVEL_REGISTER_COMPONENT(SpriteMask) {
    type.Field("sprite", &SpriteMask::sprite).Field("alphaCutoff", &SpriteMask::alphaCutoff);
}

}  // namespace Orvel
