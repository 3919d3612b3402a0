#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvel {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// A plain RGBA picture in memory, rows top to bottom, four bytes per pixel.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    Color32 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    // Resizes without keeping the content; keeps the storage when it is large enough.
    void Reset(int width, int height);

    // PNG files through SDL2_image. On failure the reason goes to *error (if given).
    static bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace Orvel
