#include "platform/audio/QuietAudioLibraries.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace Orvel {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietOpenAlLog() {
    // OpenAL Soft reads the level once, at its first call; an existing setting is the user's.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

QuietAlsaErrors::QuietAlsaErrors() { snd_lib_error_set_handler(IgnoreAlsaError); }

QuietAlsaErrors::~QuietAlsaErrors() { snd_lib_error_set_handler(nullptr); }

}  // namespace Orvel
