#pragma once
// Clip fields in scene data: a clip is named by its asset name ("GenericGrab" for
// content/audio/GenericGrab.wav); null or "" is no clip.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static constexpr FieldKind kKind = FieldKind::Asset;
    static bool Read(const Json& j, std::shared_ptr<const AudioClip>& out, FieldReader& r);
    static Json Write(const std::shared_ptr<const AudioClip>& v) { return v ? Json(v->Name()) : Json(nullptr); }
    static void Copy(const std::shared_ptr<const AudioClip>& s, std::shared_ptr<const AudioClip>& d, FieldCopier&) {
        d = s;
    }
};

}  // namespace Orvel
