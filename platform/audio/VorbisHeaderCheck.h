#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace Orvel {

// True when an Ogg file's first stream starts with the three Vorbis header packets, whole and
// readable; otherwise false with the reason in `error`.
bool VorbisHeadersAreSound(std::span<const uint8_t> bytes, std::string& error);

}  // namespace Orvel
