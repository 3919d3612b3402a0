/*
 * Checks that broken PNG files are refused with a fitting message and that a sound one loads. Each
 * case reads a good picture, damages its bytes in memory, writes them to a temporary file and
 * loads that through Image::LoadPng. The error must contain both the reason and the path.
 */
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/render/Image.h"

namespace Orvel {
namespace {

// A non-fatal check is used because a fatal one cannot stand in a function that returns a value.
// If the read fails, the size check in the test stops it.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(PngFile::Read(path, bytes, error)) << error;
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place, highest first, and never grows the vector, so at + 4 must not
// pass its end. 8000 becomes 0, 0, 31, 64.
void PutBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

// Damage done to a real sprite picture, and what the reader must say about it. Offsets: the
// signature is 8 bytes, the header chunk's length at 8, its width at 16 and height at 20, and the
// chunk after it starts at 33.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* said;
};

TEST(PngFile, DamagedOrOversizedPicturesAreRefusedBeforeTheDecoderSeesThem) {
    const std::string good = std::string(ORVEL_SOURCE_DIR) + "/content/sprites/floor.png";
    const std::string path = ::testing::TempDir() + "orvel-png-damage.png";
    // A chunk without data takes 12 bytes (length, type, checksum), so cutting 12 removes exactly
    // the closing chunk. The checksums are not rewritten after a change; the expected reason must
    // be reported all the same.
    const Damage cases[] = {
        // The decoder spins for minutes on this one rather than failing.
        {"a chunk longer than the file", [](auto& b) { PutBigEndian32(b, 33, 536870918u); }, "past the end"},
        {"a chunk longer than PNG allows", [](auto& b) { PutBigEndian32(b, 33, 0x80000000u); }, "past the end"},
        {"cut inside a chunk", [](auto& b) { b.resize(40); }, "ends inside a chunk"},
        {"cut before its last chunk", [](auto& b) { b.resize(b.size() - 12); }, "ends inside a chunk"},
        {"not a PNG", [](auto& b) { b[1] = 'J'; }, "not a PNG"},
        {"no header first", [](auto& b) { b[12] = 'X'; }, "header"},
        {"no pixels", [](auto& b) { PutBigEndian32(b, 16, 0); }, "no pixels"},
        {"too wide", [](auto& b) { PutBigEndian32(b, 16, PngFile::kMaxPngSide + 1); }, "too large"},
        {"too many pixels", [](auto& b) { PutBigEndian32(b, 16, 8000), PutBigEndian32(b, 20, 8000); }, "too large"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = ReadBytes(good);
        // The signature and header take 33 bytes and the smallest further chunk 12, so past 45
        // every offset patched above exists.
        ASSERT_GT(bytes.size(), 45u);
        c.apply(bytes);
        WriteBytes(path, bytes);
        Image image;
        std::string error;
        EXPECT_FALSE(Image::LoadPng(path, image, &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << "the error names the file: " << error;
    }

    // The untouched picture must load, which shows that the refusals come from the damage.
    Image image;
    std::string error;
    ASSERT_TRUE(Image::LoadPng(good, image, &error)) << error;
    EXPECT_FALSE(image.Empty());
}

}  // namespace
}  // namespace Orvel
