#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/DataText.h"
#include "platform/render/PngFile.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel {
namespace {

// Readers of outside files refuse what is not a regular file at once: a folder, and a pipe,
// which would otherwise stall the load waiting for a writer.
TEST(RegularFiles, DataAndPictureReadersRefuseFoldersAndPipes) {
    Testing::TempFolder folder;
    const std::string dir = (folder / "clip.json").string();
    std::filesystem::create_directories(dir);
    const std::string pipe = (folder / "pipe.png").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string text, error;
    std::vector<uint8_t> bytes;
    for (const std::string& path : {dir, pipe}) {
        error.clear();
        EXPECT_FALSE(ReadDataFile(path, text, error)) << path;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(PngFile::Read(path, bytes, error)) << path;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Orvel
