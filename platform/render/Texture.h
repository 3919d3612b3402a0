#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace Orvel {

// Pixels that sprites cut regions from. Backends upload a texture on first use and keep
// their copy while the texture lives; the id tells copies of different textures apart.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> FromImage(Image image, std::string name = {});
    // Empty on failure, with the reason in *error.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);

    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const Image& Pixels() const { return image_; }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    // Every pixel fully opaque: drawn untinted it may simply overwrite what is below.
    bool Opaque() const { return opaque_; }

private:
    Texture() = default;
    uint64_t id_ = 0;
    std::string name_;
    Image image_;
    bool opaque_ = false;
};

}  // namespace Orvel
