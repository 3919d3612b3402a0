/*
 * Builds an AnimatorController from JSON: parameters, then layers with their states, then the
 * transitions between those states. Names are turned into indices as they are read, so the order
 * matters: a blend needs its parameter to be known, and a transition needs the states of its
 * layer. Clips come from the caller's resolver or from an object in the file, which goes through
 * ReadAnimationClip, and are collected in one list that states refer to by index. The first
 * problem ends the read with an error text and a null result.
 */
#include "platform/animation/ControllerFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/animation/ClipFile.h"
#include "platform/animation/DataText.h"
#include "platform/data/AssetCatalogue.h"

namespace Orvel {

namespace {

using Json = nlohmann::json;

// The error text in Read spells out this 16, so change both together.
constexpr size_t kMaxLayers = 16;
constexpr size_t kMaxStates = 1024;
constexpr size_t kMaxParameters = 256;

// The file name, resolver and error string are held by reference and must outlive the reader. Read
// creates controller_, so methods that look up parameters or add clips work only from within it.
class ControllerReader {
public:
    ControllerReader(const std::string& file, const ClipResolver& clips, std::string& error)
        : file_(file), resolve_(clips), error_(error) {}

    bool Fail(const std::string& where, std::string_view problem) {
        error_ = DataError(file_, where, problem);
        return false;
    }

    // Both bounds are included. Callers test for an optional field first, so an absent number
    // keeps its default.
    bool Number(const Json& j, const std::string& where, float& out, float lo, float hi) {
        if (!ReadFiniteFloat(j, out) || out < lo || out > hi)
            return Fail(where, "expected a number from " + Format(lo) + " to " + Format(hi));
        return true;
    }
    // std::to_string writes six decimals, which this trims: 0.25 goes from "0.250000" to "0.25",
    // and 100 from "100.000000" to "100." and then "100". The dot stops the trimming before it
    // reaches the zeros of 100.
    static std::string Format(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    // Sets `out` to an index into controller_->clips, adding the clip if it is new there.
    // `fallbackName` serves a clip object that has no name of its own.
    bool Clip(const Json& j, const std::string& where, const std::string& fallbackName, int& out) {
        ClipPtr clip;
        if (j.is_string()) {
            std::string name = j.get<std::string>(), why;
            if (name.empty()) return Fail(where, "expected a clip name");
            // An empty resolver counts as a clip that was not found.
            clip = resolve_ ? resolve_(name, why) : nullptr;
            if (!clip) return Fail(where, "missing AnimationClip '" + name + "'" + (why.empty() ? "" : ": " + why));
        } else if (j.is_object()) {
            std::string name = fallbackName;
            if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
            clip = ReadAnimationClip(j, file_, where, name, error_);
            // ReadAnimationClip has already put the exact position in error_; calling Fail here
            // would overwrite it.
            if (!clip) return false;
        } else {
            return Fail(where, "expected a clip name or a clip object");
        }
        auto& list = controller_->clips;
        // Compares pointers, not contents: states share an entry if the resolver returns the same
        // clip object for them, while each clip written in place gets its own.
        auto it = std::find(list.begin(), list.end(), clip);
        // Taken before the push. For a new clip `it` is end(), so the distance is the old size,
        // the slot that push_back fills: with two clips in the list, the third gets 2.
        out = static_cast<int>(it - list.begin());
        if (it == list.end()) list.push_back(std::move(clip));
        return true;
    }

    // Fills a state except for its transitions, which Layer reads later. Neither clip nor blend is
    // required, so a state without motion is accepted.
    bool State(const Json& j, const std::string& where, AnimatorState& s) {
        if (!j.is_object()) return Fail(where, "expected a state object");
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            return Fail(where + ".name", "expected a state name");
        s.name = name->get<std::string>();
        s.hash = AnimatorHash(s.name);
        if (auto it = j.find("speed"); it != j.end() && !Number(*it, where + ".speed", s.speed, -100, 100)) return false;
        // A null clip counts as no clip, so it may stand next to a blend.
        if (auto it = j.find("clip"); it != j.end() && !it->is_null() && !Clip(*it, where + ".clip", s.name, s.clip))
            return false;
        if (auto it = j.find("blend"); it != j.end()) {
            const std::string at = where + ".blend";
            if (s.clip >= 0) return Fail(at, "a state has a clip or a blend, not both");
            if (!it->is_object()) return Fail(at, "expected an object");
            auto param = it->find("parameter");
            if (param == it->end() || !param->is_string()) return Fail(at + ".parameter", "expected a parameter name");
            // The state keeps the parameter's index, so the order of controller_->parameters must
            // not change after this.
            s.blendParameter = controller_->FindParameter(AnimatorHash(param->get<std::string>()));
            if (s.blendParameter < 0)
                return Fail(at + ".parameter", "no parameter '" + param->get<std::string>() + "'");
            auto motions = it->find("motions");
            if (motions == it->end() || !motions->is_array() || motions->empty() || motions->size() > 64)
                return Fail(at + ".motions", "expected a list of 1 to 64 motions");
            for (size_t m = 0; m < motions->size(); ++m) {
                const std::string mat = at + ".motions[" + std::to_string(m) + "]";
                const Json& mj = (*motions)[m];
                if (!mj.is_object()) return Fail(mat, "expected {\"clip\": ..., \"threshold\": ...}");
                BlendMotion motion;
                auto clip = mj.find("clip");
                if (clip == mj.end()) return Fail(mat + ".clip", "missing");
                if (!Clip(*clip, mat + ".clip", s.name, motion.clip)) return false;
                auto threshold = mj.find("threshold");
                if (threshold == mj.end()) return Fail(mat + ".threshold", "missing");
                if (!Number(*threshold, mat + ".threshold", motion.threshold, -1e6f, 1e6f)) return false;
                s.motions.push_back(motion);
            }
            // The file may list motions in any order: thresholds 1, 0, 0.5 become 0, 0.5, 1. Equal
            // thresholds keep their file order.
            std::stable_sort(s.motions.begin(), s.motions.end(),
                             [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
        }
        return true;
    }

    // `s` is an element of layer.states. Only its own transition list grows here, so the states
    // stay in place and the indices from FindState stay valid. State has already checked that `j`
    // is an object.
    bool Transitions(const Json& j, const std::string& where, const AnimatorLayer& layer, AnimatorState& s) {
        auto list = j.find("transitions");
        if (list == j.end()) return true;
        if (!list->is_array() || list->size() > 64) return Fail(where + ".transitions", "expected a list");
        for (size_t t = 0; t < list->size(); ++t) {
            const std::string at = where + ".transitions[" + std::to_string(t) + "]";
            const Json& tj = (*list)[t];
            if (!tj.is_object()) return Fail(at, "expected an object");
            AnimatorTransition tr;
            auto to = tj.find("to");
            if (to == tj.end() || !to->is_string()) return Fail(at + ".to", "expected a state name");
            // The target may be a state further down the list or the state itself.
            tr.target = layer.FindState(AnimatorHash(to->get<std::string>()));
            if (tr.target < 0) return Fail(at + ".to", "no state '" + to->get<std::string>() + "' in the layer");
            if (auto e = tj.find("exitTime"); e != tj.end() && !Number(*e, at + ".exitTime", tr.exitTime, 0, 1e4f))
                return false;
            if (auto d = tj.find("duration"); d != tj.end() && !Number(*d, at + ".duration", tr.duration, 0, 600))
                return false;
            s.transitions.push_back(tr);
        }
        return true;
    }

    // On failure the half-filled layer is dropped, since Read adds it to the controller only after
    // success.
    bool Layer(const Json& j, const std::string& where, AnimatorLayer& layer) {
        if (!j.is_object()) return Fail(where, "expected a layer object");
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string()) return Fail(where + ".name", "expected a string");
            layer.name = n->get<std::string>();
        }
        auto states = j.find("states");
        if (states == j.end() || !states->is_array() || states->empty())
            return Fail(where + ".states", "expected a list of states");
        if (states->size() > kMaxStates) return Fail(where + ".states", "too many states");
        for (size_t i = 0; i < states->size(); ++i) {
            AnimatorState s;
            const std::string at = where + ".states[" + std::to_string(i) + "]";
            if (!State((*states)[i], at, s)) return false;
            // Looked up before the push, or the state would find itself. The test is on the hash,
            // so two different names with the same hash are refused as well; lookups by hash could
            // not tell them apart.
            if (layer.FindState(s.hash) >= 0) return Fail(at + ".name", "a second state named '" + s.name + "'");
            layer.states.push_back(std::move(s));
        }
        // Transitions name states anywhere in the layer, so they are read once all states are known.
        for (size_t i = 0; i < states->size(); ++i)
            if (!Transitions((*states)[i], where + ".states[" + std::to_string(i) + "]", layer, layer.states[i]))
                return false;
        // Needs the full state list, so it comes after the loops. Without "default" the layer
        // keeps its initial defaultState.
        if (auto d = j.find("default"); d != j.end()) {
            if (!d->is_string()) return Fail(where + ".default", "expected a state name");
            layer.defaultState = layer.FindState(AnimatorHash(d->get<std::string>()));
            if (layer.defaultState < 0) return Fail(where + ".default", "no state '" + d->get<std::string>() + "'");
        }
        return true;
    }

    // On failure the caller gets null, and the partly filled controller goes away with the reader.
    ControllerPtr Read(const Json& j, const std::string& name) {
        if (!j.is_object()) return Fail("", "expected a controller object"), nullptr;
        controller_ = std::make_shared<AnimatorController>();
        controller_->name = name;
        if (auto params = j.find("parameters"); params != j.end()) {
            if (!params->is_array() || params->size() > kMaxParameters)
                return Fail("parameters", "expected a list"), nullptr;
            for (size_t i = 0; i < params->size(); ++i) {
                const std::string at = "parameters[" + std::to_string(i) + "]";
                const Json& pj = (*params)[i];
                // For a value that is not an object pn is end(), and the test below refuses it
                // before pn is dereferenced.
                auto pn = pj.is_object() ? pj.find("name") : pj.end();
                if (!pj.is_object() || pn == pj.end() || !pn->is_string() || pn->get<std::string>().empty())
                    return Fail(at + ".name", "expected a parameter name"), nullptr;
                AnimatorParameter p{pn->get<std::string>(), AnimatorHash(pn->get<std::string>()), 0};
                // The same range as for motion thresholds, so a default can reach any threshold a
                // blend may use.
                if (auto d = pj.find("default"); d != pj.end() && !Number(*d, at + ".default", p.defaultValue, -1e6f, 1e6f))
                    return nullptr;
                if (controller_->FindParameter(p.hash) >= 0) return Fail(at + ".name", "a second parameter '" + p.name + "'"), nullptr;
                controller_->parameters.push_back(std::move(p));
            }
        }
        auto layers = j.find("layers");
        if (layers == j.end() || !layers->is_array() || layers->empty() || layers->size() > kMaxLayers)
            return Fail("layers", "expected a list of 1 to 16 layers"), nullptr;
        for (size_t i = 0; i < layers->size(); ++i) {
            AnimatorLayer layer;
            if (!Layer((*layers)[i], "layers[" + std::to_string(i) + "]", layer)) return nullptr;
            controller_->layers.push_back(std::move(layer));
        }
        return controller_;
    }

private:
    const std::string& file_;
    const ClipResolver& resolve_;
    std::string& error_;
    std::shared_ptr<AnimatorController> controller_;
};

}  // namespace

ControllerPtr ParseAnimatorController(std::string_view bytes, const std::string& file, const std::string& name,
                                      const ClipResolver& clips, std::string& error) {
    nlohmann::json j;
    if (!ParseDataText(bytes, file, j, error)) return nullptr;
    // The reader lives for this statement only, so `clips` is not called after the return.
    return ControllerReader(file, clips, error).Read(j, name);
}

// Controllers by name from content/animators/<name>.json; the clips they name come through the catalogue.
ORVEL_REGISTER_ASSET_KIND(AnimatorController, "AnimatorController",
                          [](const AssetRequest& request, std::string& error) -> ControllerPtr {
                              std::string path = request.catalogue.ContentPath("animators/" + request.name + ".json");
                              std::string text;
                              if (!ReadDataFile(path, text, error)) return nullptr;
                              AssetCatalogue& catalogue = request.catalogue;
                              // Capturing by reference is enough because the resolver is used only
                              // during the ParseAnimatorController call below. `why` carries the
                              // reason into the "missing AnimationClip" message.
                              ClipResolver clips = [&catalogue](const std::string& clip, std::string& why) -> ClipPtr {
                                  return catalogue.Get<AnimationClip>(clip, &why).Shared();
                              };
                              return ParseAnimatorController(text, path, request.name, clips, error);
                          });

}  // namespace Orvel
