/*
 * Keeps RGBA pixels in one tightly packed buffer and moves them to and from PNG files through SDL
 * surfaces. Loading goes in stages that can each fail: read the bytes, check them, decode, convert
 * to RGBA32. The target picture is touched after the last of these, so a failed load leaves it as
 * it was.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "platform/render/PngFile.h"

namespace Orvel {

Image::Image(int width, int height, Color32 fill) {
    Reset(width, height);
    for (int i = 0; i < width * height; ++i) std::memcpy(&pixels_[size_t(i) * 4], &fill, 4);
}

// Negative sides count as 0. Old bytes may stay in the buffer, so callers overwrite all of it.
void Image::Reset(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
}

Color32 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::LoadPng(const std::string& path, Image& out, std::string* error) {
    // The bytes are checked before the decoder sees them (see PngFile.h).
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!PngFile::Read(path, bytes, problem) ||
        !(problem = PngFile::Check(bytes.data(), bytes.size())).empty()) {
        // Read names the path in its messages and Check does not, so it is added where missing.
        if (error) *error = problem.find(path) == std::string::npos ? path + ": " + problem : problem;
        return false;
    }
    // The stream reads straight from bytes, which must outlive the decoding; the 1 lets SDL_image
    // close the stream.
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    out.Reset(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row, since a surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.Data() + size_t(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        if (error) *error = "empty image";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the pixels, so freeing it leaves them intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(Data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace Orvel
