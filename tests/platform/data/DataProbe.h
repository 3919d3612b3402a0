#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Action.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Template.h"
#include "platform/math/Color.h"
#include "platform/world/World.h"

namespace Orvel::DataTest {

enum class EMood { Calm, Happy, Sleepy };
inline constexpr EnumName<EMood> kMoodNames[] = {{"Calm", EMood::Calm}, {"Happy", EMood::Happy}, {"Sleepy", EMood::Sleepy}};
constexpr std::span<const EnumName<EMood>> EnumNames(EMood) { return kMoodNames; }

// A stand-in for a sprite: the kind whose loader the drawing module plugs in.
struct FakeSprite {
    std::string name;
    static int loads;  // how often the loader ran
};

// An interface that data can reference: the first component implementing it is taken.
class IListener {
public:
    virtual ~IListener() = default;
    virtual void Heard() = 0;
};

// A component with a field of every kind data can set, and operations for actions.
class DataProbe : public Component {
public:
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    Vec2 offset{0.5f, -0.5f};
    Vec3 point{};
    Color tint = Color::White();
    EMood mood = EMood::Calm;
    Ref<SceneObject> target;
    Ref<DataProbe> buddy;
    Ref<Transform> pivot;
    Ref<IListener> listener;
    Asset<FakeSprite> sprite;
    Asset<Template> spawn;
    std::vector<std::string> names;
    std::vector<Ref<SceneObject>> targets;
    std::vector<EMood> moods;
    Action onTap;
    std::vector<Action> steps;

    // What the component saw of itself when the engine called it.
    int created = 0;
    int enabled = 0;
    bool buddySetAtCreate = false;
    Vec3 positionAtCreate{};
    int pings = 0;
    int added = 0;
    std::string lastLabel;

    void OnCreate() override {
        ++created;
        buddySetAtCreate = static_cast<bool>(buddy);
        positionAtCreate = GetTransform().Position();
    }
    void OnEnable() override { ++enabled; }

    void Ping() { ++pings; }
    void Add(int amount) { added += amount; }
    void SetLabel(const std::string& text) { lastLabel = text; }
};

// A second registered type, for references that ask for a component the object lacks.
class OtherProbe : public Component, public IListener {
public:
    float weight = 2.0f;
    int heard = 0;
    void Heard() override { ++heard; }
};

// Registered fields include an inherited one.
class DerivedProbe : public OtherProbe {
public:
    int extra = 0;
};

// Its constructor fails while `fail` is set, as one that runs out of something might.
class FragileProbe : public Component {
public:
    static inline bool fail = false;
    FragileProbe() {
        if (fail) throw std::runtime_error("out of glue");
    }
};

}  // namespace Orvel::DataTest
