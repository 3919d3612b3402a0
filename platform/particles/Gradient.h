#pragma once
// Colour gradients and float curves over [0, 1], as particle data uses them.
// In data a gradient is one colour [r, g, b, a] or {"mode": "Blend" | "Fixed", "keys": [[t, [r, g, b, a]], ...]}
// ("Fixed" holds each key's colour until the next: stepped); a curve is one number or [[t, v], ...].
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/math/Color.h"

namespace Orvel {

struct Gradient {
    enum class Mode { Blend, Fixed };
    struct Key {
        float time;
        Color color;
    };
    Mode mode = Mode::Blend;
    std::vector<Key> keys;  // by time; none reads as white

    Gradient() = default;
    Gradient(Color c) : keys{{0.0f, c}} {}
    Color Evaluate(float t) const;
    bool IsConstant() const { return keys.size() <= 1; }
};

struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // by time; none reads as 1

    Curve() = default;
    Curve(float constant) : keys{{0.0f, constant}} {}
    float Evaluate(float t) const;
};

template <>
struct FieldCodec<Gradient> {
    static constexpr FieldKind kKind = FieldKind::Color;
    static bool Read(const Json& j, Gradient& out, FieldReader& r);
    static Json Write(const Gradient& v);
    static void Copy(const Gradient& s, Gradient& d, FieldCopier&) { d = s; }
};

template <>
struct FieldCodec<Curve> {
    static constexpr FieldKind kKind = FieldKind::List;
    static bool Read(const Json& j, Curve& out, FieldReader& r);
    static Json Write(const Curve& v);
    static void Copy(const Curve& s, Curve& d, FieldCopier&) { d = s; }
};

}  // namespace Orvel
