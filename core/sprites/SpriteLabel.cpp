#include "core/sprites/SpriteLabel.h"

#include "platform/log/Log.h"

namespace Orvel::Core {

void RebuildLabel(std::string& label, std::string_view prefix, std::string_view postfix) {
    if (label.empty()) {
        Log::Error("Can't rebuild label without length.");
        return;
    }
    if (!prefix.empty()) {
        const size_t first = label.find(kLabelDelimiter);
        if (first == std::string::npos) return;
        label.replace(0, first, prefix);
    }
    if (postfix.empty()) return;
    const size_t last = label.rfind(kLabelDelimiter);
    if (last == std::string::npos) return;
    // Only the last segment is the variant: a postfix that also appears inside another segment
    // (Hold in Holder) or a postfix that itself holds '_' must not eat into the rest.
    if (label.size() > postfix.size() && label.ends_with(postfix) &&
        label[label.size() - postfix.size() - 1] == kLabelDelimiter)
        return;
    label.resize(last + 1);
    label.append(postfix);
}

}  // namespace Orvel::Core
