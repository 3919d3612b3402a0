#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/world/World.h"

typedef struct _TTF_Font TTF_Font;

namespace Orvel {

// The fonts text labels are drawn with: a main font and a fallback for the characters the main
// one lacks, opened once per pixel size. By default the first of a few free fonts that Debian
// packages install (a round one first); the ORVEL_FONT environment variable names another file.
class FontLibrary : public WorldModule {
public:
    enum Face { kMain = 0, kFallback = 1 };

    explicit FontLibrary(World& world);
    ~FontLibrary() override;

    static FontLibrary& Of(World& world) { return world.GetModule<FontLibrary>(); }

    // Replaces the font files (closes the sizes opened so far). An empty fallback uses the main font.
    void SetFontFiles(std::string main, std::string fallback = {});
    const std::string& MainFile() const { return files_[kMain]; }
    bool HasFont() const { return !files_[kMain].empty(); }

    // The face at a pixel size (1 to 512), or null when it cannot be opened (said once).
    TTF_Font* Get(Face face, int pixelSize);
    // The face that draws this code point at this size: the main one unless only the fallback has it.
    Face FaceFor(uint32_t codePoint, int pixelSize);

    // The first existing file of the default list, empty when there is none.
    static std::string FindDefault(Face face);

private:
    void CloseAll();

    bool ttfReady_ = false;
    bool warned_ = false;
    std::string files_[2];
    std::map<std::pair<int, int>, TTF_Font*> open_;
};

}  // namespace Orvel
