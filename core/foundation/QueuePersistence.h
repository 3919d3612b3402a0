#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Core {

// The use history of a unique queue in the stored settings: under "collection_" followed by the
// queue's identifier, the indices of candidates already used, as decimal integers joined by ",".
class QueuePersistence {
public:
    static std::string Key(std::string_view identifier);
    // The stored indices that name one of dataCount candidates, each once, in stored order.
    // Entries that are not indices (a damaged value) are skipped with a warning; indices beyond
    // the candidates (the candidates changed since) are skipped silently.
    static std::vector<int> Read(std::string_view identifier, int dataCount);
    static void Write(std::string_view identifier, const std::vector<int>& indices);
};

}  // namespace Orvel::Core
