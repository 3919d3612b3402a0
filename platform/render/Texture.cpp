/*
 * Turns an image or a PNG file into a shared texture with an id of its own, and works out once, at
 * creation, whether its pixels are all opaque.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace Orvel {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->id_ = g_nextTextureId++;
    texture->name_ = std::move(name);
    texture->image_ = std::move(image);
    const Image& px = texture->image_;
    bool opaque = !px.Empty();
    // Reads the fourth byte of each pixel and stops at the first that is not 255; an empty image
    // counts as not opaque.
    for (size_t i = 3; opaque && i < size_t(px.Width()) * px.Height() * 4; i += 4) opaque = px.Data()[i] == 255;
    texture->opaque_ = opaque;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string* error) {
    Image image;
    if (!Image::LoadPng(path, image, error)) return nullptr;
    return FromImage(std::move(image), path);
}

}  // namespace Orvel
