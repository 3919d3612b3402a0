#include <gtest/gtest.h>

#include "tests/core/input/InputFixture.h"

namespace Orvel::Core::testing {
namespace {

class InputLockRelease : public InputTest {};

// A release that comes before its lock is ignored and said, so the lock that follows still locks
// and its own release frees input again, instead of input staying locked for good.
TEST_F(InputLockRelease, AReleaseWithoutALockIsIgnoredAndLogged) {
    Recorder(Box("box", {0, 0, 0}));
    InputManager::SetIsLocked(false);
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "Input lock released while not locked"));
    EXPECT_EQ(manager->LockCount(), 0);

    InputManager::SetIsLocked(true);
    EXPECT_TRUE(InputManager::GetIsLocked());
    Down({0, 0});
    Up();
    EXPECT_TRUE(journal.empty());  // locked: the box hears nothing

    InputManager::SetIsLocked(false);
    EXPECT_FALSE(InputManager::GetIsLocked());
    Down({0, 0});
    Up();
    EXPECT_EQ(journal, (Journal{"box.down", "box.up"}));
}

TEST_F(InputLockRelease, PairedLocksAndReleasesSayNothing) {
    InputManager::SetIsLocked(true);
    InputManager::SetIsLocked(true);
    InputManager::SetIsLocked(false);
    InputManager::SetIsLocked(false);
    EXPECT_EQ(manager->LockCount(), 0);
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "Input lock released while not locked"));
}

}  // namespace
}  // namespace Orvel::Core::testing
