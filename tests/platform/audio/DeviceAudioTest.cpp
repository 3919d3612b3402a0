#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// What the process writes on stderr (the file descriptor, so C libraries' output is caught too)
// while one lives.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        Restore();
        std::fclose(file_);
    }
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

// Without a sound card the libraries under the mixer have plenty to say; the app says it once.
TEST(DeviceAudio, OpeningTheOutputPrintsNothingAndAMissingDeviceIsOneWarning) {
    TestWorld world;
    std::unique_ptr<IAudioBackend> output;
    std::string printed;
    {
        StderrCapture capture;
        output = OpenSoundOutput(false);
        printed = capture.Text();
    }
    ASSERT_TRUE(output);
    EXPECT_EQ(printed, "");
    const bool device = std::string(output->Name()) == "device";
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Audio: no output device could be opened; sounds are silent"),
              device ? 0 : 1);
    EXPECT_EQ(world.log.Entries().size(), device ? 0u : 1u);
    EXPECT_EQ(output->Record(), nullptr) << "the app's output keeps no record";
}

TEST(DeviceAudio, AMutedOutputOpensNothingAndKeepsNoRecord) {
    TestWorld world;
    StderrCapture capture;
    std::unique_ptr<IAudioBackend> output = OpenSoundOutput(true);
    EXPECT_EQ(capture.Text(), "");
    ASSERT_TRUE(output);
    EXPECT_STREQ(output->Name(), "silent");
    EXPECT_EQ(output->Record(), nullptr);
    EXPECT_TRUE(world.log.Entries().empty());
}

}  // namespace
}  // namespace Orvel
