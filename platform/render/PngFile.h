#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvel {

// Checks a PNG file's chunk structure before the decoder sees it. The system's decoder spins
// for minutes on a chunk whose length runs past the end of the file, and allocates whatever the
// header's size asks; a picture of ours is never larger than kMaxPngSide on a side.
struct PngFile {
    static constexpr uint32_t kMaxPngSide = 8192;
    static constexpr uint64_t kMaxPngPixels = 4096ull * 4096ull;
    static constexpr size_t kMaxPngBytes = 64u << 20;

    // Empty when the bytes are a whole PNG of an allowed size; else what is wrong with them.
    static std::string Check(const uint8_t* data, size_t size);
    // The file's bytes, at most kMaxPngBytes; false with the reason when it cannot be read.
    static bool Read(const std::string& path, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace Orvel
