// Every test program keeps its scratch files under its own build folder: the debug and sanitizer
// suites of one checkout, or of two checkouts, can then run at once without writing over each
// other's files in the shared temporary folder. Set before any test asks for a temporary folder.
#include <cstdlib>
#include <filesystem>

namespace {

const bool kScratchFolderSet = [] {
    std::error_code ec;
    std::filesystem::create_directories(ORVEL_TEST_TMPDIR, ec);
    if (ec) return false;
    ::setenv("TMPDIR", ORVEL_TEST_TMPDIR, 1);
    ::setenv("TEST_TMPDIR", ORVEL_TEST_TMPDIR "/", 1);
    return true;
}();

}  // namespace
