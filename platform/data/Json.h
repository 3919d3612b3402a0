#pragma once
// A JSON value: what scene files, templates and sprite settings are read into, and what fields
// write back. Small on purpose, so that every header with a field codec stays cheap to compile;
// the reader behind Json::Read is in Json.cpp.
//
// Objects keep their members sorted by key with no key twice (the last one in the text wins), so
// a file's members are read in the same order whatever order it lists them in, and written data
// compares and prints the same way every time.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Orvel {

class Json;

// Where and why text is not JSON (1-based line and column).
struct JsonError {
    size_t line = 0;
    size_t column = 0;
    std::string reason;
};

class JsonParseError : public std::runtime_error {
public:
    explicit JsonParseError(const JsonError& e);
    JsonError error;
};

class Json {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
    using Array = std::vector<Json>;
    // A pair rather than a struct of our own: a pair of a Json is complete wherever Json is.
    using Object = std::vector<std::pair<std::string, Json>>;
    using const_iterator = const Json*;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool v) : value_(v) {}
    Json(int v) : value_(int64_t{v}) {}
    Json(long v) : value_(int64_t{v}) {}
    Json(long long v) : value_(int64_t{v}) {}
    Json(unsigned v) : value_(uint64_t{v}) {}
    Json(unsigned long v) : value_(uint64_t{v}) {}
    Json(unsigned long long v) : value_(uint64_t{v}) {}
    Json(float v) : value_(double{v}) {}
    Json(double v) : value_(v) {}
    Json(const char* v) : value_(std::string(v)) {}
    Json(std::string_view v) : value_(std::string(v)) {}
    Json(const std::string& v) : value_(v) {}
    Json(std::string&& v) : value_(std::move(v)) {}
    // {{"key", value}, ...} is an object when every element is a pair with a string first, else
    // a list; Json::array({...}) is always a list.
    Json(std::initializer_list<Json> items);

    static Json array(std::initializer_list<Json> items = {});
    static Json object();

    Type type() const { return static_cast<Type>(value_.index()); }
    bool is_null() const { return type() == Type::Null; }
    bool is_boolean() const { return type() == Type::Bool; }
    bool is_number() const { return type() == Type::Integer || type() == Type::Unsigned || type() == Type::Float; }
    bool is_number_integer() const { return type() == Type::Integer || type() == Type::Unsigned; }
    bool is_number_unsigned() const { return type() == Type::Unsigned; }
    bool is_number_float() const { return type() == Type::Float; }
    bool is_string() const { return type() == Type::String; }
    bool is_array() const { return type() == Type::Array; }
    bool is_object() const { return type() == Type::Object; }

    // Numbers convert between kinds; a value out of the target's range is clamped, never UB.
    // A value of another kind gives the target's zero.
    template <class T>
    T get() const;
    template <class R>
        requires std::is_same_v<R, const std::string&>
    R get_ref() const {
        return StringOrEmpty();
    }

    // Members of a list or an object; 0 for null, 1 for any other value.
    size_t size() const;
    bool empty() const { return size() == 0; }

    // A list's elements (nothing for any other value).
    const_iterator begin() const;
    const_iterator end() const;
    const Json& operator[](size_t index) const;
    Json& operator[](size_t index);
    void push_back(Json value);

    // An object's members in key order (none for any other value).
    const Object& items() const;
    bool contains(std::string_view key) const { return Member(key) != nullptr; }
    // The member's value, or end() when there is none.
    const_iterator find(std::string_view key) const;
    // A missing member reads as null.
    const Json& operator[](std::string_view key) const;
    // Makes the member (and null into an object) when missing.
    Json& operator[](std::string_view key);
    const Json* Member(std::string_view key) const;

    // Compact text, or indented by `indent` spaces a level.
    std::string dump(int indent = -1) const;

    // Numbers compare by value whatever their kind; objects whatever the order they were built in.
    friend bool operator==(const Json& a, const Json& b);

    // Reads JSON text. False with where and why when it is not JSON.
    static bool Read(std::string_view text, Json& out, JsonError& error);
    // The same, throwing JsonParseError (tests and code that holds known-good text).
    static Json parse(std::string_view text);

private:
    friend class JsonBuilder;
    const std::string& StringOrEmpty() const;
    void Dump(std::string& out, int indent, int level) const;

    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> value_;
};

using JsonMember = std::pair<std::string, Json>;

std::ostream& operator<<(std::ostream& out, const Json& value);

template <>
inline bool Json::get<bool>() const {
    const bool* b = std::get_if<bool>(&value_);
    return b && *b;
}
template <>
inline std::string Json::get<std::string>() const {
    return StringOrEmpty();
}
template <class T>
T Json::get() const {
    static_assert(std::is_arithmetic_v<T>, "Json::get reads numbers, bools and strings");
    using Limits = std::numeric_limits<T>;
    if (const int64_t* i = std::get_if<int64_t>(&value_)) {
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(*i);
        } else if constexpr (std::is_unsigned_v<T>) {
            if (*i < 0) return T{0};
            return static_cast<uint64_t>(*i) > uint64_t{Limits::max()} ? Limits::max() : static_cast<T>(*i);
        } else {
            if (*i < int64_t{Limits::min()}) return Limits::min();
            if (*i > int64_t{Limits::max()}) return Limits::max();
            return static_cast<T>(*i);
        }
    }
    if (const uint64_t* u = std::get_if<uint64_t>(&value_)) {
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(*u);
        else return *u > static_cast<uint64_t>(Limits::max()) ? Limits::max() : static_cast<T>(*u);
    }
    if (const double* d = std::get_if<double>(&value_)) {
        if (*d != *d) return T{0};
        if (*d <= static_cast<double>(Limits::lowest())) return Limits::lowest();
        if (*d >= static_cast<double>(Limits::max())) return Limits::max();
        return static_cast<T>(*d);
    }
    return T{0};
}

}  // namespace Orvel
