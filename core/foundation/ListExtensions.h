#pragma once
#include <charconv>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/foundation/EmptyValue.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace Orvel::Core {

// Conversion of one value to another type, as stored text is read back: decimal digit strings
// to numbers, values to their text, and values to types they convert to.
template <class To, class From>
To ConvertValue(const From& value) {
    if constexpr (std::is_arithmetic_v<To> && std::is_convertible_v<const From&, std::string_view>) {
        const std::string_view text(value);
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+') ++first;
        To result{};
        auto [end, err] = std::from_chars(first, last, result);
        if (err == std::errc::result_out_of_range)
            throw std::out_of_range("Value was either too large or too small: '" + std::string(text) + "'");
        if (err != std::errc() || end != last || first == last)
            throw std::invalid_argument("Input string was not in a correct format: '" + std::string(text) + "'");
        return result;
    } else if constexpr (std::is_convertible_v<const From&, To>) {
        return static_cast<To>(value);
    } else {
        static_assert(std::is_same_v<To, std::string>, "no conversion between these types");
        std::ostringstream out;
        out << std::boolalpha << value;
        return out.str();
    }
}

class ListExtensions {
public:
    // A uniformly random element, taken out of the list with removeElement. An empty list gives
    // the element type's empty value without a message.
    template <class T>
    static T RandomElement(std::vector<T>& list, bool removeElement = false) {
        if (list.empty()) return EmptyValue<T>();
        try {
            const int index = Random::Range(0, static_cast<int>(list.size()));
            T element = list[static_cast<size_t>(index)];
            if (removeElement) list.erase(list.begin() + index);
            return element;
        } catch (const std::exception&) {
            Log::Error("Failed to get random element!");
            return EmptyValue<T>();
        }
    }
    // For i from 0 to count − 1, swaps element i with the element at a random index in [i, count).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) Swap(list, i, Random::Range(i, count));
    }

    template <class T>
    static void Swap(std::vector<T>& list, int item1Index, int item2Index) {
        // By value, so lists of bools (whose elements are proxies) swap too.
        T first = list.at(static_cast<size_t>(item1Index));
        list[static_cast<size_t>(item1Index)] = list.at(static_cast<size_t>(item2Index));
        list[static_cast<size_t>(item2Index)] = first;
    }

    template <class T>
    static T RemoveFirst(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty!");
        T element = list.front();
        list.erase(list.begin());
        return element;
    }
    template <class T>
    static T RemoveLast(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty!");
        T element = list.back();
        list.pop_back();
        return element;
    }

    // A new list with every element converted; throws std::invalid_argument (or std::out_of_range)
    // on an element that does not convert.
    template <class To, class From>
    static std::vector<To> ChangeType(const std::vector<From>& list) {
        std::vector<To> result;
        result.reserve(list.size());
        for (const auto& element : list) result.push_back(ConvertValue<To>(element));
        return result;
    }

    template <class T>
    static std::vector<std::string> ToStringList(const std::vector<T>& list) {
        std::vector<std::string> result;
        result.reserve(list.size());
        for (const auto& element : list) {
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                result.push_back(std::to_string(element));
            } else {
                result.push_back(ConvertValue<std::string>(element));
            }
        }
        return result;
    }
};

}  // namespace Orvel::Core
