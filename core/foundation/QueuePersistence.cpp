/*
 * Keeps a list of indices in the settings as comma-separated text, in order. Write stores the list
 * as given; Read checks each entry against the current data size, so a list saved for longer data
 * still loads.
 */
#include "core/foundation/QueuePersistence.h"

#include <algorithm>
#include <exception>

#include "core/foundation/ListExtensions.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace Orvel::Core {

std::string QueuePersistence::Key(std::string_view identifier) {
    return "collection_" + std::string(identifier);
}

std::vector<int> QueuePersistence::Read(std::string_view identifier, int dataCount) {
    const std::string key = Key(identifier);
    const std::string stored = Settings::Main().GetString(key, "");
    std::vector<int> indices;
    if (stored.empty()) return indices;

    bool damaged = false;
    size_t start = 0;
    // The last entry moves start to size + 1, which ends the loop: "3,1" is read at 0 and 2, then
    // start is 4. A trailing comma leaves one more, empty entry, which counts as damaged.
    while (start <= stored.size()) {
        size_t comma = stored.find(',', start);
        if (comma == std::string::npos) comma = stored.size();
        const std::string_view entry(stored.data() + start, comma - start);
        try {
            const int index = ConvertValue<int>(entry);
            // Out-of-range and repeated indices are dropped without a warning: with dataCount 3,
            // "2,5,2,0" gives 2, 0.
            if (index >= 0 && index < dataCount && std::find(indices.begin(), indices.end(), index) == indices.end())
                indices.push_back(index);
        } catch (const std::exception&) {
            // A bad entry costs only itself; the warning waits until after the loop so it appears
            // once.
            damaged = true;
        }
        start = comma + 1;
    }
    if (damaged) Log::Warning("Ignoring damaged entries of the stored list '", key, "': ", stored);
    return indices;
}

void QueuePersistence::Write(std::string_view identifier, const std::vector<int>& indices) {
    std::string text;
    for (const std::string& entry : ListExtensions::ToStringList(indices)) {
        if (!text.empty()) text += ',';
        text += entry;
    }
    Settings::Main().SetString(Key(identifier), text);
}

}  // namespace Orvel::Core
