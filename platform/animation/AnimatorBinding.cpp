// How an animator's clips reach the scene: each curve is bound once (when the controller is
// set) to a slot naming its target; an evaluation blends the weighted samples into the slots
// and writes each slot's value, then calls the events that came due.
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/CodeFieldReader.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {

// Resolves curve targets into index tables up front, so an evaluation needs no search by path.
// Bind gives each distinct target one slot; Contribute goes from a clip through `clipBase_` and
// `curveSlot_` to that slot and adds its weighted sample. Sample calls it for the current and the
// outgoing state of each layer and settles one value per slot, which ApplySlots writes. FireEvents
// then works through `fired_`, filled earlier in the same evaluation. The tables fit only the
// controller in `bound_`, so they are rebuilt together with it.
bool IsTransformChannel(ClipProperty p) { return p <= ClipProperty::ScaleZ; }
// Both tests are ranges, so they depend on the order of ClipProperty: transform channels first, up
// to ScaleZ, and the colour channels in one run.
bool IsColorChannel(ClipProperty p) { return p >= ClipProperty::ColorR && p <= ClipProperty::ColorA; }

}  // namespace

// Needs a controller to be set; EnsureBound checks that before calling.
void Animator::Bind() {
    bound_ = controller.Get();
    slots_.clear();
    clipBase_.clear();
    curveSlot_.clear();
    // Points at strings inside the controller's clips, which outlive this local list.
    struct Key {
        const std::string* path;
        ClipProperty property;
        const std::string* type;
        const std::string* field;
    };
    std::vector<Key> keys;
    for (const ClipPtr& clip : bound_->clips) {
        // With clips of 3 and 2 curves the bases are 0 and 3, so curve 1 of the second clip is
        // entry 4 of `curveSlot_`.
        clipBase_.push_back(static_cast<int>(curveSlot_.size()));
        for (const ClipCurve& curve : clip->curves) {
            int found = -1;
            for (size_t i = 0; i < keys.size(); ++i)
                if (*keys[i].path == curve.path && keys[i].property == curve.property && *keys[i].type == curve.componentType &&
                    *keys[i].field == curve.field)
                    found = static_cast<int>(i);
            if (found >= 0) {
                // Curves of different clips that drive the same target share a slot, which is what
                // lets them blend. If that target was not found, samples still gather in the slot,
                // but ApplySlots finds no transform there and writes nothing.
                curveSlot_.push_back(found);
                continue;
            }
            // A new target: resolve it once.
            Slot slot;
            slot.property = curve.property;
            // An empty path means the animator's own object.
            SceneObject* target = curve.path.empty() ? &GetObject() : GetObject().Find(curve.path);
            std::string problem;
            if (!target) {
                problem = "no object '" + curve.path + "'";
            } else if (IsTransformChannel(curve.property)) {
                slot.transform.Reset(&target->GetTransform());
            } else if (IsColorChannel(curve.property)) {
                slot.renderer.Reset(target->GetComponent<SpriteRenderer>());
                if (!slot.renderer) problem = "no SpriteRenderer on '" + target->Name() + "'";
            } else if (curve.property == ClipProperty::Active) {
                slot.object.Reset(target);
            } else if (curve.property == ClipProperty::Sprite) {
                slot.resolver.Reset(target->GetComponent<SpriteResolver>());
                if (!slot.resolver) problem = "no SpriteResolver on '" + target->Name() + "'";
            } else {
                // The field is looked up in the registry entry of the component actually found,
                // and only float fields are accepted.
                Component* component = FindComponentByTypeName(*target, curve.componentType);
                const ComponentTypeEntry* type = component ? ComponentRegistry::Global().Find(component->Type()) : nullptr;
                const FieldInfo* field = type ? type->FindField(curve.field) : nullptr;
                if (!component) problem = "no " + curve.componentType + " on '" + target->Name() + "'";
                else if (!field || field->kind != FieldKind::Float)
                    problem = curve.componentType + " has no float field '" + curve.field + "'";
                slot.component.Reset(component);
                slot.field = field;
            }
            // Unresolved keys still take a place in `keys` (past the slots), so they are reported once.
            keys.push_back({&curve.path, curve.property, &curve.componentType, &curve.field});
            if (!problem.empty()) {
                Log::Warning("Animator on '", GetObject().Name(), "': clip '", clip->name, "' animates what is not there: ",
                             problem);
                // Keep `keys` and `slots_` index-aligned: an unbound slot that nothing writes.
                slot.property = ClipProperty::PositionX;
                slot.transform.Reset();
            }
            slots_.push_back(std::move(slot));
            // Every curve adds exactly one entry, bound or not, or the entries after it would
            // shift away from their curves.
            curveSlot_.push_back(problem.empty() ? static_cast<int>(slots_.size()) - 1 : -1);
        }
    }
    fired_.reserve(16);
}

// `weight` is the state's share in a fade. A clip's share is its blend weight times that: 0.25 in
// a state at 0.4 counts 0.1.
void Animator::Contribute(int layer, int state, float normalizedTime, float weight) {
    if (weight <= 0) return;
    ClipInfo motions[64];
    const int n = Motions(layer, state, motions, 64);
    for (int m = 0; m < n; ++m) {
        const float w = motions[m].weight * weight;
        if (w <= 0) continue;
        const AnimationClip& clip = *motions[m].clip;
        const float t = ClipTime(clip, normalizedTime);
        // The clip's index in the controller: a short search, clips per controller are few.
        size_t index = 0;
        while (index < bound_->clips.size() && bound_->clips[index].get() != &clip) ++index;
        // The search finds its clip because Motions takes its pointers from this same list.
        const int base = clipBase_[index];
        for (size_t c = 0; c < clip.curves.size(); ++c) {
            const int s = curveSlot_[size_t(base) + c];
            if (s < 0) continue;
            Slot& slot = slots_[size_t(s)];
            const ClipCurve& curve = clip.curves[c];
            if (curve.property == ClipProperty::Sprite) {
                // A label cannot be averaged, so the heaviest clip decides. On a tie the first one
                // stays, and Sample contributes the current state before the outgoing one.
                if (w > slot.best) {
                    slot.best = w;
                    slot.label = curve.SampleLabel(t);
                }
            } else if (curve.property == ClipProperty::Active) {
                if (w > slot.best) {
                    slot.best = w;
                    slot.discrete = curve.Sample(t);
                }
            } else {
                // The weights are summed as well, because a clip without this curve adds nothing
                // and the total may be below 1.
                slot.accum += w * curve.Sample(t);
                slot.weight += w;
            }
        }
    }
}

void Animator::Sample() {
    // Results are cleared once per evaluation, while the sums below are cleared for each layer;
    // that lets a value from an earlier layer survive a later one that does not animate it.
    for (Slot& s : slots_) {
        s.has = false;
        s.finalLabel = nullptr;
    }
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRun& run = layers_[size_t(l)];
        if (run.state < 0) continue;
        for (Slot& s : slots_) {
            s.accum = s.weight = 0;
            s.best = -1;
            s.label = nullptr;
        }
        // After 0.1 s of a 0.4 s fade the current state counts 0.25 and the outgoing one 0.75. The
        // test on `fadeDuration` avoids dividing by 0.
        const float fade = run.previous >= 0 && run.fadeDuration > 0 ? std::min(1.0f, run.fade / run.fadeDuration) : 1.0f;
        Contribute(l, run.state, run.time, fade);
        if (run.previous >= 0) Contribute(l, run.previous, run.previousTime, 1.0f - fade);
        // A later layer overrides what the earlier ones set.
        for (Slot& s : slots_) {
            // Dividing by the summed weight keeps a curve that only one clip has at full value: 10
            // at weight 0.75 gives 7.5 / 0.75 = 10, not 7.5. With 20 at weight 0.25 added, the
            // result is 12.5.
            if (s.weight > 0) {
                s.value = s.accum / s.weight;
                s.has = true;
            } else if (s.best >= 0) {
                // `best` starts at -1 and only positive weights are compared with it, so 0 or more
                // means that a clip contributed. For sprites the label carries the result, for
                // Active the number.
                s.value = s.discrete;
                s.finalLabel = s.label;
                s.has = true;
            }
        }
    }
}

void Animator::ApplySlots() {
    for (Slot& s : slots_) {
        // A target that no clip animated in this evaluation is left as it stands; nothing puts
        // back the value it had before.
        if (!s.has) continue;
        const float v = s.value;
        switch (s.property) {
            case ClipProperty::PositionX: case ClipProperty::PositionY: case ClipProperty::PositionZ: {
                Transform* t = s.transform.Get();
                if (!t) break;
                // A slot owns one channel, so the vector is read afresh and the other channels
                // keep what other slots or code set.
                Vec3 p = t->LocalPosition();
                float& channel = s.property == ClipProperty::PositionX ? p.x : s.property == ClipProperty::PositionY ? p.y : p.z;
                // Skips the setter when nothing changed.
                if (channel != v) {
                    channel = v;
                    t->SetLocalPosition(p);
                }
                break;
            }
            case ClipProperty::Rotation:
                if (Transform* t = s.transform.Get(); t && t->LocalRotation() != v) t->SetLocalRotation(v);
                break;
            case ClipProperty::ScaleX: case ClipProperty::ScaleY: case ClipProperty::ScaleZ: {
                Transform* t = s.transform.Get();
                if (!t) break;
                Vec3 k = t->LocalScale();
                float& channel = s.property == ClipProperty::ScaleX ? k.x : s.property == ClipProperty::ScaleY ? k.y : k.z;
                if (channel != v) {
                    channel = v;
                    t->SetLocalScale(k);
                }
                break;
            }
            case ClipProperty::ColorR: case ClipProperty::ColorG: case ClipProperty::ColorB: case ClipProperty::ColorA:
                if (SpriteRenderer* r = s.renderer.Get()) {
                    // Indexed by distance from ColorR, so this order must match the enum's.
                    float* c[] = {&r->color.r, &r->color.g, &r->color.b, &r->color.a};
                    *c[int(s.property) - int(ClipProperty::ColorR)] = v;
                }
                break;
            case ClipProperty::Active:
                // The sampled number is read as a switch: 0.5 and above is on. SetActive is called
                // only when that changes the object's own flag.
                if (SceneObject* o = s.object.Get(); o && o->ActiveSelf() != (v >= 0.5f)) o->SetActive(v >= 0.5f);
                break;
            case ClipProperty::Sprite:
                // Without a label the sprite stays as it was.
                if (SpriteResolver* r = s.resolver.Get(); r && s.finalLabel)
                    r->SetCategoryAndLabel(s.finalLabel->category, s.finalLabel->label);
                break;
            case ClipProperty::ComponentFloat:
                if (Component* c = s.component.Get(); c && s.field) {
                    // The number goes through the field's registered read function as Json, and is
                    // written at every evaluation without comparing. The animator's object must be
                    // in a world here.
                    CodeFieldReader reader(*GetObject().GetWorld(), "Animated field refused: ");
                    s.field->read(*c, Json(v), reader);
                }
                break;
        }
    }
}

void Animator::FireEvents() {
    if (fired_.empty()) return;
    ComponentRegistry& registry = ComponentRegistry::Global();
    // Uses an index and copies the entry, so no iterator or reference into `fired_` is held while
    // the called operations run.
    for (size_t i = 0; i < fired_.size(); ++i) {
        const Fired f = fired_[i];
        const ClipEvent& e = f.clip->events[size_t(f.event)];
        // The components as they are now, by checked reference: a call may add or destroy some.
        receivers_.clear();
        // Rebuilt for each event: a component added by one call is not called for that same event,
        // but can receive the next one.
        for (const auto& c : GetObject().Components()) receivers_.emplace_back(c.get());
        bool listed = false;
        for (const Ref<Component>& ref : receivers_) {
            Component* c = ref.Get();
            if (!c) continue;
            const ComponentTypeEntry* type = registry.Find(c->Type());
            // Every component that lists the operation is called, and the others are passed over
            // in silence.
            if (!type || !type->FindOperation(e.function)) continue;
            listed = true;
            std::string why;
            // A refused call still counts as listed, so one event does not give both warnings. The
            // key holds only the function name, so further clips with the same failure stay quiet.
            if (!registry.Invoke(*c, e.function, e.argument, &why))
                WarnOnce("#call" + e.function, "Animation event '" + e.function + "' of clip '" + f.clip->name + "' on '" +
                                                   GetObject().Name() + "' refused: " + why);
        }
        if (!listed)
            WarnOnce("#event" + e.function, "Animation event '" + e.function + "' of clip '" + f.clip->name + "' on '" +
                                                GetObject().Name() + "': no component here lists that operation");
    }
    fired_.clear();
}

}  // namespace Orvel
