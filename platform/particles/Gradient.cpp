/*
 * Evaluates colour gradients and float curves by time, and converts both to and from JSON.
 * Evaluation relies on keys sorted by time, which the readers enforce, and holds the end values
 * outside the key range. Reading builds a local value and hands it over only when everything has
 * passed, so a refused input leaves the target as it was. Writing picks the shortest form that
 * evaluates the same.
 */
#include "platform/particles/Gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvel {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    // A NaN fails every comparison and would send the search before the first key.
    if (!(t > keys.front().time)) return keys.front().color;
    // With both ends handled, the search below finds a key that is neither the first nor past the
    // last, so both neighbours exist.
    if (t >= keys.back().time) return keys.back().color;
    // Finds the first key strictly later than t. Where two keys share a time, the later one
    // applies from that time on, which gives a hard step.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // The time check also prevents a division by zero should keys set in code be out of order.
    if (mode == Mode::Fixed || b.time <= a.time) return a.color;
    // With keys at 0.25 and 0.75, t = 0.5 gives (0.5 - 0.25) / 0.5 = 0.5, an even mix.
    return Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
}

float Curve::Evaluate(float t) const {
    // 1 is neutral for a curve used as a multiplier, as sizeOverLifetime is when drawing.
    if (keys.empty()) return 1.0f;
    if (!(t > keys.front().time)) return keys.front().value;  // NaN reads as the start
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    if (b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
}

namespace {

constexpr size_t kMaxKeys = 256;

bool Finite(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // The range is checked as a double, before narrowing: 1e39 is a finite double but does not fit
    // a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadColor(const Json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    // Alpha stays 1 when only three numbers are given.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i)
        if (!Finite(j[i], v[i]) || v[i] < 0 || v[i] > 1) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Key times in [0, 1] that do not decrease.
bool ReadTime(const Json& j, float last, float& out) { return Finite(j, out) && out >= 0 && out <= 1 && out >= last; }

}  // namespace

// An array is taken as one constant colour and an object as a keyed gradient; without "mode" the
// gradient blends.
bool FieldCodec<Gradient>::Read(const Json& j, Gradient& out, FieldReader& r) {
    Color single;
    if (j.is_array()) {
        if (!ReadColor(j, single)) {
            r.Error("expected a colour of 3 or 4 numbers from 0 to 1");
            return false;
        }
        out = Gradient(single);
        return true;
    }
    if (!j.is_object()) {
        r.Error(std::string("expected a colour or a gradient object, got ") + JsonTypeName(j));
        return false;
    }
    Gradient g;
    if (auto m = j.find("mode"); m != j.end()) {
        if (*m == "Blend") g.mode = Gradient::Mode::Blend;
        else if (*m == "Fixed") g.mode = Gradient::Mode::Fixed;
        else {
            r.Error("\"mode\" must be Blend or Fixed");
            return false;
        }
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty() || keys->size() > kMaxKeys) {
        r.Error("\"keys\" must be a list of 1 to 256 [time, colour] keys");
        return false;
    }
    // Starting at 0 lets the first key have any time in the range; after that equal times pass and
    // earlier ones are refused.
    float last = 0;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        Gradient::Key key{};
        if (!k.is_array() || k.size() != 2 || !ReadTime(k[0], last, key.time) || !ReadColor(k[1], key.color)) {
            r.Error("keys[" + std::to_string(i) + "]: expected [time from 0 to 1, not before the last, colour]");
            return false;
        }
        last = key.time;
        g.keys.push_back(key);
    }
    out = std::move(g);
    return true;
}

// A single key is written as a bare colour. Its time and mode are lost, but one key gives the same
// colour at every t, so the result reads back equivalent.
Json FieldCodec<Gradient>::Write(const Gradient& v) {
    auto color = [](const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); };
    if (v.keys.empty()) return color(Color::White());
    if (v.keys.size() == 1) return color(v.keys[0].color);
    Json keys = Json::array();
    for (const auto& k : v.keys) keys.push_back(Json::array({k.time, color(k.color)}));
    return Json{{"mode", v.mode == Gradient::Mode::Fixed ? "Fixed" : "Blend"}, {"keys", keys}};
}

bool FieldCodec<Curve>::Read(const Json& j, Curve& out, FieldReader& r) {
    float constant = 0;
    if (j.is_number()) {
        // A number too large for a float is refused here rather than becoming infinite.
        if (!Finite(j, constant)) {
            r.Error("number out of range");
            return false;
        }
        out = Curve(constant);
        return true;
    }
    if (!j.is_array() || j.empty() || j.size() > kMaxKeys) {
        r.Error("expected a number or a list of 1 to 256 [time, value] keys");
        return false;
    }
    Curve c;
    float last = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        // Unlike colour components, curve values may be negative or above 1; only the times are
        // limited.
        Curve::Key key{};
        if (!k.is_array() || k.size() != 2 || !ReadTime(k[0], last, key.time) || !Finite(k[1], key.value)) {
            r.Error("[" + std::to_string(i) + "]: expected [time from 0 to 1, not before the last, value]");
            return false;
        }
        last = key.time;
        c.keys.push_back(key);
    }
    out = std::move(c);
    return true;
}

// Mirrors the gradient form: no keys become 1, the value Evaluate returns for them, and one key
// becomes a plain number.
Json FieldCodec<Curve>::Write(const Curve& v) {
    if (v.keys.empty()) return 1.0f;
    if (v.keys.size() == 1) return v.keys[0].value;
    Json out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, k.value}));
    return out;
}

}  // namespace Orvel
