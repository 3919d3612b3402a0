#pragma once

namespace Orvel::Core {

// A key and its data, as scenes list them (for instance a link's name and its address).
template <class K, class V>
struct DataMapping {
    K key{};
    V data{};

    bool operator==(const DataMapping&) const = default;
};

}  // namespace Orvel::Core
