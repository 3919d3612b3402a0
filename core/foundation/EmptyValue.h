#pragma once
#include "platform/math/Color.h"

namespace Orvel::Core {

// The value a failed look-up or draw returns: null for references and assets, 0, false, an empty
// string, and a zero colour (not the colour type's default of white).
template <class T>
struct EmptyValueOf {
    static T Get() { return T{}; }
};
template <>
struct EmptyValueOf<Color> {
    static Color Get() { return Color::Clear(); }
};

template <class T>
T EmptyValue() {
    return EmptyValueOf<T>::Get();
}

}  // namespace Orvel::Core
