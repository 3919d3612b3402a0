// Json values: building, comparing, printing, and reading text.
//
// Text is read by simdjson, an order of magnitude faster than a DOM of nlohmann-json on scene
// files. simdjson says why text is refused but not where, so refused text is read a second time by
// nlohmann-json, which gives the line and column (and reads the rare text simdjson refuses that is
// still JSON, such as integers beyond 64 bits, which become numbers with a fraction).
#include "platform/data/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace Orvel {

namespace {

// One shared null for const look-ups that find nothing, so they can return a reference. As a
// function static it is made on first use, whatever the order of static initialisation.
const Json& Null() {
    static const Json null;
    return null;
}

// Orders keys by their bytes. Member and the inserting operator[] search with the same comparison;
// if the two differed, binary search would miss keys that are present.
bool KeyLess(const JsonMember& a, const JsonMember& b) { return std::string_view(a.first) < std::string_view(b.first); }

// Sorts members by key, stably, and keeps the last of members with the same key.
void Normalise(Json::Object& members) {
    // Insertion sort for small objects. Swapping only on strictly less leaves equal keys in their
    // original order, which the pass below relies on to keep the last one.
    if (members.size() <= 32) {
        for (size_t i = 1; i < members.size(); ++i)
            for (size_t j = i; j > 0 && KeyLess(members[j], members[j - 1]); --j) std::swap(members[j], members[j - 1]);
    } else {
        std::stable_sort(members.begin(), members.end(), KeyLess);
    }
    size_t out = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        // Equal keys are now neighbours, and each one followed by its equal is dropped. With a=1,
        // a=2, b=3 the first is skipped, a=2 moves to slot 0, b=3 to slot 1, and the size becomes
        // 2.
        if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
        if (out != i) members[out] = std::move(members[i]);
        ++out;
    }
    members.resize(out);
}

// simdjson's own limit; deeper than this nobody writes by hand, and it would only cost stack.
constexpr size_t kMaxNesting = simdjson::DEFAULT_MAX_DEPTH;

void LineAndColumn(std::string_view text, size_t offset, JsonError& e) {
    offset = std::min(offset, text.size());
    e.line = 1;
    e.column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++e.line;
            e.column = 1;
        } else {
            ++e.column;
        }
    }
}

// The offset of the bracket that opens one level too many, or npos.
size_t TooDeep(std::string_view text) {
    // A rough scan of text that may be malformed: it counts brackets without checking that their
    // kinds match. Brackets inside strings do not count.
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts first and compares afterwards, so exactly kMaxNesting open brackets still
            // pass.
            if (++depth > kMaxNesting) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// "parse error at line 3, column 7: syntax error while parsing value - invalid literal; last read: 'tru,'"
// keeps only the part after the position, which is given apart.
std::string ParseReason(const std::string& what) {
    // The search starts at "column", which skips any ": " before the position. In a message
    // without "column" the inner find gives npos, the outer one then finds nothing, and the whole
    // message is kept.
    size_t colon = what.find(": ", what.find("column"));
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    // Bytes of the input may be echoed back; keep it printable.
    for (char& c : reason)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return reason;
}

}  // namespace

// Sets value_ directly, so it has to keep the rule for objects itself: members sorted by key,
// without duplicates.
class JsonBuilder {
public:
    // The switch has already established the type, which is what makes the value_unsafe calls
    // valid. Strings and keys are copied because the element only refers to memory of the parser,
    // which is gone once Read leaves its block.
    static Json From(simdjson::dom::element e) {
        Json j;
        switch (e.type()) {
            case simdjson::dom::element_type::ARRAY: {
                simdjson::dom::array a = e.get_array().value_unsafe();
                Json::Array items;
                items.reserve(a.size());
                for (simdjson::dom::element v : a) items.push_back(From(v));
                j.value_ = std::move(items);
                break;
            }
            case simdjson::dom::element_type::OBJECT: {
                simdjson::dom::object o = e.get_object().value_unsafe();
                Json::Object members;
                members.reserve(o.size());
                for (simdjson::dom::key_value_pair kv : o) members.push_back({std::string(kv.key), From(kv.value)});
                // simdjson hands over members in text order, duplicates included. This makes the
                // last duplicate win and puts the keys in the order Member searches.
                Normalise(members);
                j.value_ = std::move(members);
                break;
            }
            case simdjson::dom::element_type::INT64: {
                int64_t v = e.get_int64().value_unsafe();
                // Like the text it came from: a number without a sign is unsigned.
                if (v >= 0) j.value_ = static_cast<uint64_t>(v);
                else j.value_ = v;
                break;
            }
            case simdjson::dom::element_type::UINT64: j.value_ = e.get_uint64().value_unsafe(); break;
            case simdjson::dom::element_type::DOUBLE: j.value_ = e.get_double().value_unsafe(); break;
            case simdjson::dom::element_type::STRING: j.value_ = std::string(e.get_string().value_unsafe()); break;
            case simdjson::dom::element_type::BOOL: j.value_ = e.get_bool().value_unsafe(); break;
            // Nothing to set: a default-constructed Json is null already.
            case simdjson::dom::element_type::NULL_VALUE: break;
        }
        return j;
    }

    // Recurses once per level of nesting. Read gets here only after TooDeep has found the text
    // within the limit, which bounds the stack used.
    static Json From(const nlohmann::json& n) {
        Json j;
        switch (n.type()) {
            case nlohmann::json::value_t::array: {
                Json::Array items;
                items.reserve(n.size());
                for (const auto& v : n) items.push_back(From(v));
                j.value_ = std::move(items);
                break;
            }
            case nlohmann::json::value_t::object: {
                Json::Object members;
                for (const auto& [key, value] : n.items()) members.push_back({key, From(value)});
                Normalise(members);
                j.value_ = std::move(members);
                break;
            }
            // The parser of nlohmann-json uses this type for negative numbers and the unsigned one
            // for the rest, so both readers give the same type for the same text.
            case nlohmann::json::value_t::number_integer: j.value_ = n.get<int64_t>(); break;
            case nlohmann::json::value_t::number_unsigned: j.value_ = n.get<uint64_t>(); break;
            case nlohmann::json::value_t::number_float: j.value_ = n.get<double>(); break;
            case nlohmann::json::value_t::string: j.value_ = n.get<std::string>(); break;
            case nlohmann::json::value_t::boolean: j.value_ = n.get<bool>(); break;
            default: break;
        }
        return j;
    }
};

JsonParseError::JsonParseError(const JsonError& e)
    : std::runtime_error("line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ": " + e.reason),
      error(e) {}

Json::Json(std::initializer_list<Json> items) {
    // A braced list is an object when every item is a two-element list starting with a string.
    // {{"a", 1}, {"b", 2}} becomes an object, {{"a", 1}, 3} a list. A list of string pairs such as
    // {{"a", "b"}} therefore becomes an object too; Json::array is the way to get a list. No items
    // give an empty list.
    bool isObject = items.size() > 0 && std::all_of(items.begin(), items.end(), [](const Json& item) {
                        return item.is_array() && item.size() == 2 && item[0].is_string();
                    });
    if (isObject) {
        Object members;
        members.reserve(items.size());
        for (const Json& item : items) members.push_back({item[0].get<std::string>(), item[1]});
        Normalise(members);
        value_ = std::move(members);
    } else {
        value_ = Array(items);
    }
}

// Skips the guess made by the constructor: the result is a list whatever the items look like.
Json Json::array(std::initializer_list<Json> items) {
    Json j;
    j.value_ = Array(items);
    return j;
}

Json Json::object() {
    Json j;
    j.value_ = Object{};
    return j;
}

// The reference lives as long as this value keeps its string; for any other type it is to a static
// empty string.
const std::string& Json::StringOrEmpty() const {
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&value_);
    return s ? *s : empty;
}

// Elements of a list or members of an object. Null counts 0 and any other single value 1, so a
// string gives 1 and not its length.
size_t Json::size() const {
    if (const Array* a = std::get_if<Array>(&value_)) return a->size();
    if (const Object* o = std::get_if<Object>(&value_)) return o->size();
    return is_null() ? 0 : 1;
}

// Iteration covers lists. For other types begin and end are both null, so a range-for does
// nothing; members of an object are reached through items().
Json::const_iterator Json::begin() const {
    const Array* a = std::get_if<Array>(&value_);
    return a ? a->data() : nullptr;
}

Json::const_iterator Json::end() const {
    const Array* a = std::get_if<Array>(&value_);
    return a ? a->data() + a->size() : nullptr;
}

// A wrong type or an index past the end reads as null instead of throwing, so look-ups can be
// chained through absent values.
const Json& Json::operator[](size_t index) const {
    const Array* a = std::get_if<Array>(&value_);
    return a && index < a->size() ? (*a)[index] : Null();
}

Json& Json::operator[](size_t index) {
    if (is_null()) value_ = Array{};
    Array* a = std::get_if<Array>(&value_);
    if (!a) throw std::logic_error("Json: an index into a value that is not a list");
    // Writing past the end fills the gap with nulls: index 3 on a list of one element leaves four,
    // of which 1 to 3 are null. Growing may move the elements, so references taken earlier can
    // become invalid.
    if (index >= a->size()) a->resize(index + 1);
    return (*a)[index];
}

// Taking the value by value lets a list append one of its own elements: the copy exists before the
// storage can move.
void Json::push_back(Json value) {
    if (is_null()) value_ = Array{};
    Array* a = std::get_if<Array>(&value_);
    if (!a) throw std::logic_error("Json: push_back on a value that is not a list");
    a->push_back(std::move(value));
}

const Json::Object& Json::items() const {
    static const Object none;
    const Object* o = std::get_if<Object>(&value_);
    return o ? *o : none;
}

const Json* Json::Member(std::string_view key) const {
    const Object* o = std::get_if<Object>(&value_);
    if (!o) return nullptr;
    // Relies on the members being sorted. lower_bound gives the first key not less than the wanted
    // one, which may be a larger key or the end, hence the test for equality.
    auto it = std::lower_bound(o->begin(), o->end(), key,
                               [](const JsonMember& m, std::string_view k) { return std::string_view(m.first) < k; });
    return it != o->end() && it->first == key ? &it->second : nullptr;
}

// For an object end() is null, so a miss still compares equal to end(). A found member is a single
// value inside a key-value pair: dereference it, but do not advance it.
Json::const_iterator Json::find(std::string_view key) const {
    const Json* member = Member(key);
    return member ? member : end();
}

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Member(key);
    return member ? *member : Null();
}

Json& Json::operator[](std::string_view key) {
    if (is_null()) value_ = Object{};
    Object* o = std::get_if<Object>(&value_);
    if (!o) throw std::logic_error("Json: a key into a value that is not an object");
    // Inserting at the lower bound keeps the keys sorted: with a and c present, b goes in before
    // c. An absent key is added as null even if the caller only reads the result, and the
    // insertion can invalidate references to other members.
    auto it = std::lower_bound(o->begin(), o->end(), key,
                               [](const JsonMember& m, std::string_view k) { return std::string_view(m.first) < k; });
    if (it == o->end() || it->first != key) it = o->insert(it, JsonMember{std::string(key), Json()});
    return it->second;
}

bool operator==(const Json& a, const Json& b) {
    using T = Json::Type;
    if (a.is_number() && b.is_number()) {
        // Both sides are compared as doubles, so an integer beyond 2^53 is rounded first: 2^53 + 1
        // equals the float 2^53.
        if (a.is_number_float() || b.is_number_float()) return a.get<double>() == b.get<double>();
        if (a.type() == b.type())
            return a.type() == T::Integer ? std::get<int64_t>(a.value_) == std::get<int64_t>(b.value_)
                                          : std::get<uint64_t>(a.value_) == std::get<uint64_t>(b.value_);
        // One signed, one unsigned: equal only when the signed one is not negative.
        const Json& s = a.type() == T::Integer ? a : b;
        const Json& u = a.type() == T::Integer ? b : a;
        int64_t sv = std::get<int64_t>(s.value_);
        // The sign is tested before the cast, as -1 would otherwise turn into 2^64 - 1 and equal
        // that unsigned number.
        return sv >= 0 && static_cast<uint64_t>(sv) == std::get<uint64_t>(u.value_);
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case T::Null: return true;
        case T::Bool: return std::get<bool>(a.value_) == std::get<bool>(b.value_);
        case T::String: return std::get<std::string>(a.value_) == std::get<std::string>(b.value_);
        case T::Array: return std::get<Json::Array>(a.value_) == std::get<Json::Array>(b.value_);
        case T::Object: {
            const Json::Object& x = std::get<Json::Object>(a.value_);
            const Json::Object& y = std::get<Json::Object>(b.value_);
            if (x.size() != y.size()) return false;
            // Members can be compared position by position because both objects are sorted and
            // free of duplicates; the order in which they were written plays no part.
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !(x[i].second == y[i].second)) return false;
            return true;
        }
        default: return false;  // numbers are above
    }
}

namespace {

void DumpString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xf];
                    out += hex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

template <class N>
void DumpNumber(std::string& out, N value) {
    // to_chars writes the shortest text that reads back as the same value, regardless of locale.
    // The longest double takes 24 characters and a 64-bit integer 20, so 32 are enough.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc{} ? end : buffer);
}

void NewLine(std::string& out, int indent, int level) {
    // A negative indent means everything on one line. An indent of 0 still breaks lines, but
    // without leading spaces.
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
}

}  // namespace

// Appends to `out`, with the caller having already written whatever precedes the value on its
// line. `level` is the depth of this value: its contents go one level deeper, and its closing
// bracket returns to `level`.
void Json::Dump(std::string& out, int indent, int level) const {
    switch (type()) {
        case Type::Null: out += "null"; break;
        case Type::Bool: out += std::get<bool>(value_) ? "true" : "false"; break;
        case Type::Integer: DumpNumber(out, std::get<int64_t>(value_)); break;
        case Type::Unsigned: DumpNumber(out, std::get<uint64_t>(value_)); break;
        case Type::Float: {
            double d = std::get<double>(value_);
            if (!std::isfinite(d)) {
                out += "null";  // JSON has no such number
                break;
            }
            // `out` already holds the text written before, so the search for a point or exponent
            // has to begin at this number. 3.0 is printed as "3" and gets ".0", while "1e+22" is
            // left as it is.
            size_t start = out.size();
            DumpNumber(out, d);
            // Keeps a whole number a number with a fraction when it is read back.
            if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
            break;
        }
        case Type::String: DumpString(out, std::get<std::string>(value_)); break;
        case Type::Array: {
            const Array& a = std::get<Array>(value_);
            out += '[';
            for (size_t i = 0; i < a.size(); ++i) {
                if (i > 0) out += ',';
                NewLine(out, indent, level + 1);
                a[i].Dump(out, indent, level + 1);
            }
            // An empty list stays "[]", without a line break between the brackets.
            if (!a.empty()) NewLine(out, indent, level);
            out += ']';
            break;
        }
        case Type::Object: {
            const Object& o = std::get<Object>(value_);
            out += '{';
            for (size_t i = 0; i < o.size(); ++i) {
                if (i > 0) out += ',';
                NewLine(out, indent, level + 1);
                DumpString(out, o[i].first);
                out += indent < 0 ? ":" : ": ";
                o[i].second.Dump(out, indent, level + 1);
            }
            if (!o.empty()) NewLine(out, indent, level);
            out += '}';
            break;
        }
    }
}

std::string Json::dump(int indent) const {
    std::string out;
    Dump(out, indent, 0);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Json& value) { return out << value.dump(); }

bool Json::Read(std::string_view text, Json& out, JsonError& error) {
    {
        // The parser owns the memory that `root` refers to, so the conversion has to finish inside
        // this block. Called this way, parse makes its own padded copy where needed, so `text`
        // needs no spare bytes after its end.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS) {
            out = JsonBuilder::From(root);
            return true;
        }
    }
    // Has to come before the second reader, which has no nesting limit of its own: it would accept
    // such text, and the conversion would then recurse as deep as the text goes.
    if (size_t deep = TooDeep(text); deep != std::string_view::npos) {
        LineAndColumn(text, deep, error);
        error.reason = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    try {
        out = JsonBuilder::From(nlohmann::json::parse(text.begin(), text.end()));
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann-json gives the 1-based index of the byte it stopped at.
        LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1, error);
        error.reason = ParseReason(e.what());
    } catch (const nlohmann::json::exception& e) {
        // Other exceptions carry no byte position, for instance the one for a number too large for
        // a double such as 1e999, so the start of the text is reported.
        error.line = 1;
        error.column = 1;
        error.reason = ParseReason(e.what());
    }
    return false;
}

// The throwing form of Read, for callers that do not handle a JsonError themselves.
Json Json::parse(std::string_view text) {
    Json out;
    JsonError error;
    if (!Read(text, out, error)) throw JsonParseError(error);
    return out;
}

}  // namespace Orvel
