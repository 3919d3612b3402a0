#pragma once
// Sound events from data: content/audio/events/<name>.json.
//
//     { "clip": "TrainEngine", "loop": true, "bus": "bus:/train", "volume": 0.8, "pitch": 1,
//       "parameters": [ { "name": "rpm", "min": 0, "max": 1, "initial": 0 },
//                       { "name": "tunnel", "min": 0, "max": 1 } ],
//       "curves": [ { "parameter": "rpm", "property": "pitch", "keys": [[0, 0.6], [1, 1.5]] },
//                   { "parameter": "rpm", "property": "volume", "keys": [[0, 0.5], [1, 1]] },
//                   { "parameter": "tunnel", "property": "lowPass", "keys": [[0, 1], [1, 0.1]] } ] }
//
// Every member is optional but "clip"; a member the format does not know is refused, so a typing
// mistake in a name is found at once. Numbers are checked finite and in range: volume 0..1, pitch
// above 0 up to 4, parameter bounds within ±1e6 with min below max, curve keys inside their
// parameter's bounds and never going back, pitch keys above 0 up to 4, volume and lowPass keys 0..1.
// A bus path is "bus:/" (the master) or "bus:/name/name..." of letters, digits, '_' and '-'.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/SoundEventDescription.h"

namespace Orvel {

using SoundClipResolver =
    std::function<std::shared_ptr<const AudioClip>(const std::string& name, std::string& error)>;

// The event in the text, or null with "file: where: problem" in error. Safe on any bytes.
SoundEventDescriptionPtr ParseSoundEvent(std::string_view bytes, const std::string& file, const std::string& name,
                                         const SoundClipResolver& clips, std::string& error);

bool IsValidBusPath(std::string_view path);

}  // namespace Orvel
