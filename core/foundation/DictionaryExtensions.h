#pragma once
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace Orvel::Core {

class DictionaryExtensions {
public:
    // True if every key is in the dictionary. Throws std::invalid_argument when no key is given,
    // and std::runtime_error when some but not all are present and throwExceptionOnPartial is set.
    template <class Map, class Keys>
    static bool ContainsKeyAll(const Map& dictionary, bool throwExceptionOnPartial, const Keys& keys) {
        if (std::empty(keys)) throw std::invalid_argument("Must have at least one key set!");
        size_t found = 0;
        size_t count = 0;
        for (const auto& key : keys) {
            ++count;
            if (dictionary.find(key) != dictionary.end()) ++found;
        }
        if (found == count) return true;
        if (found > 0 && throwExceptionOnPartial) throw std::runtime_error("Dictionary does not contain ALL keys!");
        return false;
    }
    template <class Map>
    static bool ContainsKeyAll(const Map& dictionary, bool throwExceptionOnPartial,
                               std::initializer_list<typename Map::key_type> keys) {
        return ContainsKeyAll<Map, std::initializer_list<typename Map::key_type>>(dictionary, throwExceptionOnPartial,
                                                                                 keys);
    }

    // True if at least one key is present (stops at the first). Throws std::invalid_argument when
    // no key is given.
    template <class Map, class Keys>
    static bool ContainsKeyAny(const Map& dictionary, const Keys& keys) {
        if (std::empty(keys)) throw std::invalid_argument("Must have at least one key set!");
        for (const auto& key : keys)
            if (dictionary.find(key) != dictionary.end()) return true;
        return false;
    }
    template <class Map>
    static bool ContainsKeyAny(const Map& dictionary, std::initializer_list<typename Map::key_type> keys) {
        return ContainsKeyAny<Map, std::initializer_list<typename Map::key_type>>(dictionary, keys);
    }
};

}  // namespace Orvel::Core
