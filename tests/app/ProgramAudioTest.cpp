#include <gtest/gtest.h>

#include "app/Startup.h"
#include "platform/audio/AudioEngine.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

// The program's sound output is in place before its first frame, so the first sound does not
// open it mid-frame; muted, it is silent and keeps no record of what played.
TEST(ProgramAudio, TheOutputIsOpenBeforeTheFirstFrameAndAMutedRunKeepsNoRecord) {
    TestWorld world;
    Options options = Testing::QuietOptions();
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    PrepareWorld(world, options);
    AudioEngine* engine = world.FindModule<AudioEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_STREQ(engine->Backend().Name(), "silent");
    EXPECT_EQ(engine->Record(), nullptr);
}

}  // namespace
}  // namespace Orvel::App
