/*
 * Reads a picture file into memory under a size cap and walks its chunks from signature to end
 * marker, without decoding them. Read fills the buffer that Check then judges; both report failure
 * as text, and an empty text from Check means success.
 */
#include "platform/render/PngFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace Orvel {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

std::string PngFile::Check(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof(kSignature) || std::memcmp(data, kSignature, sizeof(kSignature)) != 0) return "not a PNG file";
    size_t at = sizeof(kSignature);
    bool first = true;
    // Here at never exceeds size, so size - at cannot wrap around.
    while (true) {
        // Length, type, the data, and a check sum: twelve bytes besides the data.
        if (size - at < 12) return "damaged PNG: it ends inside a chunk";
        const uint32_t length = BigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        // Compared by subtraction, as adding length to at could overflow where size_t is 32 bits.
        if (length > 0x7fffffffu || length > size - at - 12) return "damaged PNG: a chunk runs past the end of the file";
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return "damaged PNG: it does not start with its header";
            // Width and height are the first two fields of the header's data, which begins 8 bytes
            // into the chunk.
            const uint32_t width = BigEndian32(data + at + 8);
            const uint32_t height = BigEndian32(data + at + 12);
            if (width == 0 || height == 0) return "damaged PNG: the picture has no pixels";
            if (width > kMaxPngSide || height > kMaxPngSide || uint64_t(width) * height > kMaxPngPixels)
                return "PNG picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
            first = false;
        }
        at += 12 + size_t(length);
        // Reaching the end marker ends the walk; bytes after it are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return {};
    }
}

bool PngFile::Read(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    // A folder, a pipe or a device is no picture: a pipe would stall the load.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? path + " is not a regular file" : "cannot open " + path;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    out.clear();
    char buffer[1 << 14];
    while (in) {
        in.read(buffer, sizeof(buffer));
        out.insert(out.end(), buffer, buffer + in.gcount());
        // Tested after each block, so an oversized file is given up at most one 16 KB buffer past
        // the cap.
        if (out.size() > kMaxPngBytes) {
            error = path + ": PNG file too large";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace Orvel
