/*
 * Finds font files, opens them on demand and picks the face for a character. FaceFor asks Get for
 * the main font and, if needed, the fallback; Get serves both from a cache keyed by face and pixel
 * size. The cache owns the opened fonts, so callers must not close them and must drop their
 * pointers once SetFontFiles runs or the library is destroyed.
 */
#include "platform/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"

namespace Orvel {

namespace {

constexpr const char* kMainCandidates[] = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kFallbackCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FontLibrary::FindDefault(Face face) {
    if (face == kMain) {
        // A chosen path that is not a regular file is passed over, and the search goes on with the
        // list.
        if (const char* chosen = std::getenv("ORVEL_FONT"); chosen && IsRegularFile(chosen)) return chosen;
        for (const char* p : kMainCandidates)
            if (IsRegularFile(p)) return p;
        return {};
    }
    for (const char* p : kFallbackCandidates)
        if (IsRegularFile(p)) return p;
    return {};
}

FontLibrary::FontLibrary(World&) {
    // TTF_Init counts its callers, so every world may open and close it.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error("Text cannot be drawn: the font library did not start: ", TTF_GetError());
    files_[kMain] = FindDefault(kMain);
    files_[kFallback] = FindDefault(kFallback);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the font library is still running, hence before TTF_Quit.
    CloseAll();
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::CloseAll() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
}

void FontLibrary::SetFontFiles(std::string main, std::string fallback) {
    // The cache key holds no file name, so a font left open would be returned in place of the new
    // file.
    CloseAll();
    warned_ = false;
    files_[kMain] = std::move(main);
    files_[kFallback] = std::move(fallback);
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize) {
    if (!ttfReady_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Switching before the key is built makes both faces share one cached font.
    if (face == kFallback && files_[kFallback].empty()) face = kMain;
    auto key = std::make_pair(int(face), pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& file = files_[face];
    if (IsRegularFile(file)) font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !warned_) {
        warned_ = true;
        Log::Error("Text cannot be drawn: no usable font (",
                   file.empty() ? std::string("none of the default fonts is installed") : file, ")");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null as well, so later calls for that size return at once without
    // trying the disk again.
    open_.emplace(key, font);
    return font;
}

FontLibrary::Face FontLibrary::FaceFor(uint32_t codePoint, int pixelSize) {
    TTF_Font* main = Get(kMain, pixelSize);
    // Code points below 0x80 stay with the main font without a glyph lookup.
    if (!main || codePoint < 0x80 || TTF_GlyphIsProvided32(main, codePoint)) return kMain;
    TTF_Font* fallback = Get(kFallback, pixelSize);
    return fallback && TTF_GlyphIsProvided32(fallback, codePoint) ? kFallback : kMain;
}

}  // namespace Orvel
