#include <gtest/gtest.h>

#include "core/sprites/SpriteLabel.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core::testing {
namespace {

struct LabelCase {
    const char* label;
    const char* prefix;
    const char* postfix;
    const char* expected;
};

// Figures in front, variants at the back; a label the rule cannot read is left as it was.
const LabelCase kLabelCases[] = {
    {"Wolf_ArmLeft_Side", "", "Hold", "Wolf_ArmLeft_Hold"},
    {"Wolf_ArmLeft_Hold", "", "Hold", "Wolf_ArmLeft_Hold"},
    {"Wolf_Head_Happy", "Pig", "", "Pig_Head_Happy"},
    {"Wolf_Head_Happy", "Pig", "Sad", "Pig_Head_Sad"},
    {"Pig_Head_Happy", "Pig", "", "Pig_Head_Happy"},
    {"Head", "Pig", "Sad", "Head"},
    // Mended: these used to index before the start of the label.
    {"Head", "", "Sad", "Head"},
    {"_Side", "", "Hold", "_Hold"},
    {"_Side", "Pig", "", "Pig_Side"},
    // Mended: a postfix found inside another segment is not cut out of it.
    {"Wolf_Holder_Side", "", "Hold", "Wolf_Holder_Hold"},
    {"Wolf_Hold_Side", "", "Hold", "Wolf_Hold_Hold"},
    {"Wolf_Arm__Side", "", "Hold", "Wolf_Arm__Hold"},
    {"Wolf_Arm_", "", "Hold", "Wolf_Arm_Hold"},
    // A postfix of two segments replaces the last one and is kept when already there.
    {"Wolf_Arm_Side", "", "Hold_Up", "Wolf_Arm_Hold_Up"},
    {"Wolf_Arm_Hold_Up", "", "Hold_Up", "Wolf_Arm_Hold_Up"},
};

TEST(SpriteLabel, PrefixReplacesTheFigureAndPostfixTheLastSegment) {
    TestWorld world;
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(std::string(c.label) + " prefix '" + c.prefix + "' postfix '" + c.postfix + "'");
        std::string label = c.label;
        RebuildLabel(label, c.prefix, c.postfix);
        EXPECT_EQ(label, c.expected);
    }
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST(SpriteLabel, AnEmptyLabelIsRefusedWithItsText) {
    TestWorld world;
    std::string label;
    RebuildLabel(label, "Pig", "Hold");
    EXPECT_EQ(label, "");
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Can't rebuild label without length."), 1);
}

}  // namespace
}  // namespace Orvel::Core::testing
