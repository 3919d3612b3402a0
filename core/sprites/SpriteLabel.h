#pragma once
// The label rule of a rig: a label is segments joined by '_'. A prefix replaces the part before
// the first '_' (the figure: Wolf_Arm_Side -> Pig_Arm_Side), a postfix the part after the last
// one (the variant: Wolf_Arm_Side -> Wolf_Arm_Hold).
#include <string>
#include <string_view>

namespace Orvel::Core {

inline constexpr char kLabelDelimiter = '_';

// Changes `label` in place. An empty label is logged and left alone; a label without '_' keeps
// its figure part and takes no postfix.
void RebuildLabel(std::string& label, std::string_view prefix, std::string_view postfix);

}  // namespace Orvel::Core
