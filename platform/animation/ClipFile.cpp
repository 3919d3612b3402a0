/*
 * Turns JSON into an AnimationClip and evaluates the finished curves at a given time. An asset
 * request loads the text, parses it and hands the JSON to a reader, which checks values as it
 * copies them into the clip; controllers enter at the JSON step for clips written in place. The
 * first problem stops the read: its position and reason go into the caller's error string and the
 * result is null, so a half-read clip is not handed out. Sampling relies on the key order that the
 * reader enforces.
 */
#include "platform/animation/ClipFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "platform/animation/DataText.h"
#include "platform/data/AssetCatalogue.h"

namespace Orvel {

namespace {

using Json = nlohmann::json;

// Counts entries in the file, not finished curves: one "color" entry becomes four curves.
constexpr size_t kMaxCurves = 4096;
constexpr size_t kMaxKeys = 65536;
constexpr size_t kMaxEvents = 4096;
// In seconds. ReadTime's error text spells out this number, so change both together.
constexpr float kMaxTime = 3600.0f;

struct PropertyName {
    std::string_view name;
    ClipProperty first;
    int channels;  // how many channels an array value fills, from `first` on
};

// An array value fills consecutive ClipProperty values, so this table depends on the enum keeping
// X, Y, Z and R, G, B, A next to each other in that order.
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::PositionX, 3}, {"position.x", ClipProperty::PositionX, 1},
    {"position.y", ClipProperty::PositionY, 1}, {"position.z", ClipProperty::PositionZ, 1},
    {"rotation", ClipProperty::Rotation, 1},    {"scale", ClipProperty::ScaleX, 3},
    {"scale.x", ClipProperty::ScaleX, 1},       {"scale.y", ClipProperty::ScaleY, 1},
    {"scale.z", ClipProperty::ScaleZ, 1},       {"color", ClipProperty::ColorR, 4},
    {"color.r", ClipProperty::ColorR, 1},       {"color.g", ClipProperty::ColorG, 1},
    {"color.b", ClipProperty::ColorB, 1},       {"color.a", ClipProperty::ColorA, 1},
    {"active", ClipProperty::Active, 1},        {"sprite", ClipProperty::Sprite, 1},
};

// Holds references to the file name and the error string, so both must outlive it;
// ReadAnimationClip uses it as a temporary within one statement.
class ClipReader {
public:
    ClipReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool Fail(const std::string& where, std::string_view problem) {
        error_ = DataError(file_, where, problem);
        return false;
    }

    // On a range failure `out` has already been overwritten, so callers must give up when this
    // returns false.
    bool ReadTime(const Json& j, const std::string& where, float& out) {
        if (!ReadFiniteFloat(j, out) || out < 0 || out > kMaxTime)
            return Fail(where, "a time must be a number from 0 to 3600 seconds");
        return true;
    }

    // Appends one to four curves to `out` for one entry. They are built in `made` and moved over
    // once the last key has passed, so a bad entry adds nothing.
    bool ReadCurve(const Json& j, const std::string& where, std::vector<ClipCurve>& out) {
        if (!j.is_object()) return Fail(where, "expected an object");
        ClipCurve base;
        if (auto it = j.find("path"); it != j.end()) {
            if (!it->is_string()) return Fail(where + ".path", "expected a string");
            base.path = it->get<std::string>();
        }
        auto prop = j.find("property");
        if (prop == j.end() || !prop->is_string()) return Fail(where + ".property", "expected a property name");
        const std::string propName = prop->get<std::string>();
        int channels = 1;
        // With a component the property is a free field name and kProperties is not consulted, so
        // "position" here means a field called position.
        if (auto comp = j.find("component"); comp != j.end()) {
            if (!comp->is_string() || comp->get<std::string>().empty())
                return Fail(where + ".component", "expected a component type name");
            base.property = ClipProperty::ComponentFloat;
            base.componentType = comp->get<std::string>();
            base.field = propName;
        } else {
            const PropertyName* found = nullptr;
            for (const auto& p : kProperties)
                if (p.name == propName) found = &p;
            if (!found) return Fail(where + ".property", "unknown property '" + propName + "'");
            base.property = found->first;
            channels = found->channels;
        }
        if (auto it = j.find("interpolation"); it != j.end()) {
            std::string v = it->is_string() ? it->get<std::string>() : std::string();
            if (v == "Linear") base.interpolation = KeyInterpolation::Linear;
            else if (v == "Step") base.interpolation = KeyInterpolation::Step;
            else if (v == "Smooth") base.interpolation = KeyInterpolation::Smooth;
            else return Fail(where + ".interpolation", "expected Linear, Step or Smooth");
        }
        // Comes after the interpolation is read, so that it overrides "Linear" or "Smooth" for a
        // discrete property.
        if (IsDiscrete(base.property)) base.interpolation = KeyInterpolation::Step;
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty())
            return Fail(where + ".keys", "expected a list of [time, value] keys");
        if (keys->size() > kMaxKeys) return Fail(where + ".keys", "too many keys");

        // Each channel starts as a copy of the shared settings and then gets its own property:
        // "scale" gives ScaleX, ScaleX + 1 and ScaleX + 2.
        std::vector<ClipCurve> made(size_t(channels), base);
        for (int c = 0; c < channels; ++c) made[size_t(c)].property = ClipProperty(int(base.property) + c);
        // Below the lowest legal time, so the first key passes the order test even at 0.
        float last = -1;
        int arrayWidth = -1;
        for (size_t k = 0; k < keys->size(); ++k) {
            const std::string at = where + ".keys[" + std::to_string(k) + "]";
            const Json& key = (*keys)[k];
            if (!key.is_array() || key.size() != 2) return Fail(at, "expected [time, value]");
            float time = 0;
            if (!ReadTime(key[0], at, time)) return false;
            // Equal times are allowed and make a jump in value. The binary searches in Sample and
            // SampleLabel need this order.
            if (time < last) return Fail(at, "key times must not decrease");
            last = time;
            const Json& v = key[1];
            if (base.property == ClipProperty::Sprite) {
                // A value that is not a string becomes empty text and fails the slash test. The
                // split is at the first slash, so "a/b/c" gives "a" and "b/c".
                std::string text = v.is_string() ? v.get<std::string>() : std::string();
                size_t slash = text.find('/');
                if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
                    return Fail(at, "a sprite key is \"category/label\"");
                made[0].labels.push_back({time, text.substr(0, slash), text.substr(slash + 1)});
            } else if (base.property == ClipProperty::Active) {
                if (!v.is_boolean()) return Fail(at, "an active key is true or false");
                made[0].keys.push_back({time, v.get<bool>() ? 1.0f : 0.0f});
            } else if (channels > 1) {
                // [x, y] leaves z out; a colour needs all four.
                const int minimum = base.property == ClipProperty::ColorR ? 4 : 2;
                if (!v.is_array() || int(v.size()) < minimum || int(v.size()) > channels)
                    return Fail(at, "expected " + std::to_string(minimum) + " to " + std::to_string(channels) + " numbers");
                // The first key sets the width. Without this rule, [1, 2] followed by [1, 2, 3]
                // would leave the z curve with fewer keys than x and y.
                if (arrayWidth >= 0 && int(v.size()) != arrayWidth) return Fail(at, "every key needs as many numbers");
                arrayWidth = int(v.size());
                for (size_t c = 0; c < v.size(); ++c) {
                    float f = 0;
                    if (!ReadFiniteFloat(v[c], f)) return Fail(at, "values must be finite numbers");
                    made[c].keys.push_back({time, f});
                }
            } else {
                float f = 0;
                if (!ReadFiniteFloat(v, f)) return Fail(at, "the value must be a finite number");
                made[0].keys.push_back({time, f});
            }
        }
        // Drops the channels that no key filled: with [x, y] keys for "position" the width is 2,
        // so the z curve goes.
        if (arrayWidth > 0) made.resize(size_t(arrayWidth));
        for (auto& c : made) out.push_back(std::move(c));
        return true;
    }

    bool ReadEvent(const Json& j, const std::string& where, ClipEvent& out) {
        if (!j.is_object()) return Fail(where, "expected an object");
        auto time = j.find("time");
        if (time == j.end()) return Fail(where + ".time", "missing");
        if (!ReadTime(*time, where + ".time", out.time)) return false;
        auto fn = j.find("function");
        if (fn == j.end() || !fn->is_string() || fn->get<std::string>().empty())
            return Fail(where + ".function", "expected an operation name");
        out.function = fn->get<std::string>();
        if (auto arg = j.find("argument"); arg != j.end()) {
            // The JSON type picks the argument's type: 3 becomes an int, 3.0 a float. nlohmann
            // counts unsigned numbers as integers too, so signed and unsigned values get separate
            // range tests. An integer outside the int range, such as 3000000000, matches no branch
            // and is refused at the end; null leaves the default.
            if (arg->is_boolean()) out.argument = arg->get<bool>();
            else if (arg->is_number_integer() && arg->get<int64_t>() >= INT32_MIN && arg->get<int64_t>() <= INT32_MAX &&
                     !arg->is_number_unsigned())
                out.argument = static_cast<int>(arg->get<int64_t>());
            else if (arg->is_number_unsigned() && arg->get<uint64_t>() <= INT32_MAX)
                out.argument = static_cast<int>(arg->get<uint64_t>());
            else if (arg->is_number_float()) {
                float f = 0;
                if (!ReadFiniteFloat(*arg, f)) return Fail(where + ".argument", "a number argument must be finite");
                out.argument = f;
            } else if (arg->is_string()) out.argument = arg->get<std::string>();
            else if (!arg->is_null()) return Fail(where + ".argument", "expected a bool, int, float or string");
        }
        return true;
    }

    // The length comes last because it needs the curves and events. Both lists may be absent, and
    // the length is then 0 unless the file gives one.
    ClipPtr Read(const Json& j, const std::string& where, const std::string& name) {
        // Avoids a leading dot: an empty prefix gives "loop", a clip inside a controller
        // "layers[0].states[0].clip.loop".
        auto in = [&](const std::string& part) { return where.empty() ? part : where + "." + part; };
        if (!j.is_object()) {
            Fail(where, "expected a clip object");
            return nullptr;
        }
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        if (auto it = j.find("loop"); it != j.end()) {
            // The comma operator records the problem first and then yields nullptr as the return
            // value.
            if (!it->is_boolean()) return Fail(in("loop"), "expected true or false"), nullptr;
            clip->loop = it->get<bool>();
        }
        if (auto it = j.find("curves"); it != j.end()) {
            if (!it->is_array()) return Fail(in("curves"), "expected a list"), nullptr;
            if (it->size() > kMaxCurves) return Fail(in("curves"), "too many curves"), nullptr;
            for (size_t i = 0; i < it->size(); ++i)
                if (!ReadCurve((*it)[i], in("curves[" + std::to_string(i) + "]"), clip->curves)) return nullptr;
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) return Fail(in("events"), "expected a list"), nullptr;
            if (it->size() > kMaxEvents) return Fail(in("events"), "too many events"), nullptr;
            for (size_t i = 0; i < it->size(); ++i) {
                ClipEvent e;
                if (!ReadEvent((*it)[i], in("events[" + std::to_string(i) + "]"), e)) return nullptr;
                clip->events.push_back(std::move(e));
            }
            // Files may list events in any order. The stable sort keeps events at the same time in
            // file order.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        float last = 0;
        for (const auto& c : clip->curves) {
            // Keys are in time order, so back() is the latest. Sprite curves fill `labels` and the
            // others `keys`, hence the two tests.
            if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
            if (!c.labels.empty()) last = std::max(last, c.labels.back().time);
        }
        for (const auto& e : clip->events) last = std::max(last, e.time);
        clip->length = last;
        // A stated length may add time after the last key but not cut keys off: with a last key at
        // 0.5, a length of 1 is accepted and 0.25 refused.
        if (auto it = j.find("length"); it != j.end()) {
            if (!ReadTime(*it, in("length"), clip->length)) return nullptr;
            if (clip->length < last) return Fail(in("length"), "shorter than its last key or event"), nullptr;
        }
        return clip;
    }

private:
    const std::string& file_;
    std::string& error_;
};

}  // namespace

ClipPtr ReadAnimationClip(const nlohmann::json& j, const std::string& file, const std::string& where, const std::string& name,
                          std::string& error) {
    return ClipReader(file, error).Read(j, where, name);
}

ClipPtr ParseAnimationClip(std::string_view bytes, const std::string& file, const std::string& name,
                           std::string& error) {
    nlohmann::json j;
    if (!ParseDataText(bytes, file, j, error)) return nullptr;
    return ReadAnimationClip(j, file, "", name, error);
}

// Holds the first value before the first key and the last value after the last one; a curve
// without keys gives 0. With keys [0, 0] and [0.5, 30], time 0.125 gives u = 0.25: Linear returns
// 7.5, Smooth turns u into 0.15625 and returns 4.6875, and Step returns 0.
float ClipCurve::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. The returns above rule out both ends, so
    // `next` and the key before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const FloatKey& k) { return t < k.time; });
    const FloatKey& b = *next;
    const FloatKey& a = *(next - 1);
    if (interpolation == KeyInterpolation::Step || b.time <= a.time) return a.value;
    float u = (time - a.time) / (b.time - a.time);
    if (interpolation == KeyInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

// Labels switch and do not blend: the latest one at or before `time` wins, and the first also
// covers the time before it. The pointer leads into `labels`, so it holds only while that list is
// unchanged.
const LabelKey* ClipCurve::SampleLabel(float time) const {
    if (labels.empty()) return nullptr;
    auto next = std::upper_bound(labels.begin(), labels.end(), time, [](float t, const LabelKey& k) { return t < k.time; });
    return next == labels.begin() ? &labels.front() : &*(next - 1);
}

// Clips by name from content/animations/<name>.json.
ORVEL_REGISTER_ASSET_KIND(AnimationClip, "AnimationClip",
                          [](const AssetRequest& request, std::string& error) -> ClipPtr {
                              std::string path = request.catalogue.ContentPath("animations/" + request.name + ".json");
                              std::string text;
                              if (!ReadDataFile(path, text, error)) return nullptr;
                              return ParseAnimationClip(text, path, request.name, error);
                          });

}  // namespace Orvel
