/*
 * Turns an event's JSON text into a checked, read-only SoundEventDescription, or into one error
 * that names the file and the spot. ParseSoundEvent reads the JSON and hands it to an EventReader,
 * which walks it from the top and stops at the first problem. Parameters are read before curves,
 * because a curve names its parameter and takes its key range from it. The event is returned only
 * when whole. Playback relies on what is checked here: a clip, ordered keys, and curve indexes
 * that exist.
 */
#include "platform/audio/SoundEventFile.h"

#include <cmath>
#include <initializer_list>

#include "platform/animation/DataText.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Json.h"

namespace Orvel {
namespace {

// Matches SoundEventEmitter::kMaxParameters, the size of its value array. Raised here alone,
// parameters past the 16th would keep their initial value, since the emitter refuses their
// indexes. The limits here also stand as digits in the error messages, so change both together.
constexpr size_t kMaxParameters = 16;
constexpr size_t kMaxCurves = 64;
constexpr size_t kMaxKeys = 256;
constexpr size_t kMaxNameLength = 64;

constexpr NumberRange kVolumeRange = NumberRange::From(0, 1);
constexpr NumberRange kPitchRange = NumberRange::Above(0, 4);
constexpr NumberRange kBoundRange = NumberRange::From(-NumberRange::kLimit, NumberRange::kLimit);
constexpr NumberRange kGainRange = NumberRange::From(0, 1);

struct PropertyName {
    std::string_view name;
    SoundEventProperty property;
    NumberRange range;
};
// A new property needs a row here, a case in SoundEventDescription::Evaluate and its name in
// ReadCurve's message. The range bounds the settings in a curve's keys.
constexpr PropertyName kProperties[] = {
    {"pitch", SoundEventProperty::Pitch, kPitchRange},
    {"volume", SoundEventProperty::Volume, kVolumeRange},
    {"lowPass", SoundEventProperty::LowPass, kGainRange},
};

// Its methods give false or null once the error is set, so callers only pass the failure up. It
// holds references to the file name and the error text, which must outlive it.
class EventReader {
public:
    EventReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool Fail(const std::string& where, std::string_view problem) {
        error_ = DataError(file_, where, problem);
        return false;
    }

    // Run before the members are read, so a misspelt optional one such as "intial" is an error and
    // does not leave the default in place unnoticed. The message gives the full path: in the
    // second parameter it reads "parameters[1].intial".
    bool OnlyMembers(const Json& j, const std::string& where, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : j.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) return Fail(where.empty() ? key : where + "." + key, "unknown member");
        }
        return true;
    }

    bool ReadNumber(const Json& j, const std::string& where, const NumberRange& range, float& out) {
        if (!j.is_number() || !range.Contains(j.get<double>()))
            return Fail(where, "expected a number " + range.Describe());
        out = j.get<float>();
        return true;
    }

    bool ReadName(const Json& j, const std::string& where, std::string& out) {
        if (!j.is_string() || j.get_ref<const std::string&>().empty() ||
            j.get_ref<const std::string&>().size() > kMaxNameLength)
            return Fail(where, "expected a name of 1 to 64 characters");
        out = j.get<std::string>();
        return true;
    }

    bool ReadParameter(const Json& j, const std::string& where, SoundEventDescription& event) {
        if (!j.is_object()) return Fail(where, "expected an object");
        if (!OnlyMembers(j, where, {"name", "min", "max", "initial"})) return false;
        SoundEventParameter p;
        if (!ReadName(j["name"], where + ".name", p.name)) return false;
        // Curves and emitters look parameters up by name and would find only the first of two.
        if (event.FindParameter(p.name) >= 0) return Fail(where + ".name", "a second parameter '" + p.name + "'");
        if (const Json* v = j.Member("min"); v && !ReadNumber(*v, where + ".min", kBoundRange, p.minimum)) return false;
        if (const Json* v = j.Member("max"); v && !ReadNumber(*v, where + ".max", kBoundRange, p.maximum)) return false;
        // Absent bounds keep the defaults 0 and 1, so a "min" of 2 without a "max" fails here. The
        // clamp in SetParameter needs this order.
        if (!(p.minimum < p.maximum)) return Fail(where, "min must be below max");
        // Without an "initial" the start is the minimum, not 0: a range of -1 to 1 starts at -1.
        p.initial = p.minimum;
        if (const Json* v = j.Member("initial")) {
            if (!ReadNumber(*v, where + ".initial", NumberRange::From(p.minimum, p.maximum), p.initial)) return false;
        }
        event.parameters.push_back(std::move(p));
        return true;
    }

    bool ReadCurve(const Json& j, const std::string& where, SoundEventDescription& event) {
        if (!j.is_object()) return Fail(where, "expected an object");
        if (!OnlyMembers(j, where, {"parameter", "property", "keys"})) return false;
        SoundEventCurve curve;
        std::string parameter;
        if (!ReadName(j["parameter"], where + ".parameter", parameter)) return false;
        curve.parameter = event.FindParameter(parameter);
        if (curve.parameter < 0) return Fail(where + ".parameter", "no parameter '" + parameter + "' in this event");
        // The reference stays good because nothing in this method adds to event.parameters.
        const SoundEventParameter& p = event.parameters[static_cast<size_t>(curve.parameter)];
        const Json& prop = j["property"];
        const PropertyName* found = nullptr;
        if (prop.is_string())
            for (const auto& k : kProperties)
                if (k.name == prop.get_ref<const std::string&>()) found = &k;
        if (!found) return Fail(where + ".property", "expected pitch, volume or lowPass");
        curve.property = found->property;
        const Json& keys = j["keys"];
        if (!keys.is_array() || keys.empty()) return Fail(where + ".keys", "expected a list of [value, setting] keys");
        if (keys.size() > kMaxKeys) return Fail(where + ".keys", "at most 256 keys");
        // Emitters clamp their values to this range, so no value could reach a key outside it.
        const NumberRange xRange = NumberRange::From(p.minimum, p.maximum);
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string at = where + ".keys[" + std::to_string(k) + "]";
            const Json& key = keys[k];
            if (!key.is_array() || key.size() != 2) return Fail(at, "expected [value, setting]");
            SoundEventCurve::Key out;
            if (!ReadNumber(key[0], at + "[0]", xRange, out.x)) return false;
            // Evaluate's binary search needs the keys in order. Equal values are allowed and make
            // a step: with [0, 0.2], [0.5, 0.2], [0.5, 1], [1, 1] a value just below 0.5 gives 0.2
            // and 0.5 itself gives 1, since the search starts from the last key at or below the
            // value.
            if (!curve.keys.empty() && out.x < curve.keys.back().x) return Fail(at, "key values must not go back");
            if (!ReadNumber(key[1], at + "[1]", found->range, out.y)) return false;
            curve.keys.push_back(out);
        }
        event.curves.push_back(std::move(curve));
        return true;
    }

    SoundEventDescriptionPtr Read(const Json& j, const std::string& name, const SoundClipResolver& clips) {
        // The comma runs Fail for its error text, drops its false and yields the null pointer.
        if (!j.is_object()) return Fail("", "expected an event object"), nullptr;
        if (!OnlyMembers(j, "", {"clip", "loop", "bus", "volume", "pitch", "parameters", "curves"})) return nullptr;
        auto event = std::make_shared<SoundEventDescription>();
        // The name comes from the caller; a "name" member in the file is refused above as unknown.
        event->name = name;
        if (!ReadName(j["clip"], "clip", event->clipName)) return nullptr;
        std::string why;
        event->clip = clips ? clips(event->clipName, why) : nullptr;
        // A missing clip fails the whole event, so each event that is returned has one to give its
        // voice. An empty resolver ends here too.
        if (!event->clip) return Fail("clip", "missing AudioClip '" + event->clipName + "': " + why), nullptr;
        if (const Json* v = j.Member("loop")) {
            if (!v->is_boolean()) return Fail("loop", "expected true or false"), nullptr;
            event->loop = v->get<bool>();
        }
        if (const Json* v = j.Member("bus")) {
            if (!v->is_string() || !IsValidBusPath(v->get_ref<const std::string&>()))
                return Fail("bus", "expected a bus path like \"bus:/train\""), nullptr;
            event->bus = v->get<std::string>();
        }
        if (const Json* v = j.Member("volume"); v && !ReadNumber(*v, "volume", kVolumeRange, event->volume))
            return nullptr;
        if (const Json* v = j.Member("pitch"); v && !ReadNumber(*v, "pitch", kPitchRange, event->pitch))
            return nullptr;
        if (const Json* list = j.Member("parameters")) {
            if (!list->is_array()) return Fail("parameters", "expected a list"), nullptr;
            if (list->size() > kMaxParameters) return Fail("parameters", "at most 16 parameters"), nullptr;
            for (size_t i = 0; i < list->size(); ++i)
                if (!ReadParameter((*list)[i], "parameters[" + std::to_string(i) + "]", *event)) return nullptr;
        }
        if (const Json* list = j.Member("curves")) {
            if (!list->is_array()) return Fail("curves", "expected a list"), nullptr;
            if (list->size() > kMaxCurves) return Fail("curves", "at most 64 curves"), nullptr;
            for (size_t i = 0; i < list->size(); ++i)
                if (!ReadCurve((*list)[i], "curves[" + std::to_string(i) + "]", *event)) return nullptr;
        }
        return event;
    }

private:
    const std::string& file_;
    std::string& error_;
};

}  // namespace

bool IsValidBusPath(std::string_view path) {
    constexpr std::string_view kRoot = "bus:/";
    if (path.substr(0, kRoot.size()) != kRoot) return false;
    // The prefix test has to come first, because substr throws when its start lies past the end,
    // as it would for "bus".
    std::string_view rest = path.substr(kRoot.size());
    if (rest.empty()) return true;
    // The 256 are counted without the "bus:/" in front.
    if (rest.size() > 256) return false;
    size_t segment = 0;
    for (char c : rest) {
        if (c == '/') {
            if (segment == 0) return false;
            segment = 0;
            continue;
        }
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
        ++segment;
    }
    return segment > 0;
}

SoundEventDescriptionPtr ParseSoundEvent(std::string_view bytes, const std::string& file, const std::string& name,
                                         const SoundClipResolver& clips, std::string& error) {
    Json j;
    JsonError parseError;
    if (!Json::Read(bytes, j, parseError)) {
        // Text that is not JSON has no member to name, so the place is given as line:column
        // instead.
        error = DataError(file, std::to_string(parseError.line) + ":" + std::to_string(parseError.column),
                          "not valid JSON (" + parseError.reason + ")");
        return nullptr;
    }
    return EventReader(file, error).Read(j, name, clips);
}

}  // namespace Orvel
