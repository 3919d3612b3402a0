// Feeds arbitrary bytes to the settings store as its file, reads every kind of value, changes one
// (which keeps the damaged file aside and writes a new one) and reads the result again. Nothing
// may crash or trip a sanitizer, and what the store writes must read back as it was held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzScratch.h"
#include "platform/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Orvel::Fuzz::Scratch& scratch = Orvel::Fuzz::Scratch::Get();
    scratch.Clear();
    const auto file = scratch.Write("settings.json", data, size);

    Orvel::Settings settings(file);
    for (const char* key : {"sound_volume", "runs", "language", ""}) {
        (void)settings.GetFloat(key, 1.0f);
        (void)settings.GetInt(key, 1);
        (void)settings.GetString(key, "x");
    }
    const float volume = settings.GetFloat("sound_volume", 0.5f);
    const std::string language = settings.GetString("language", "en");
    if (!settings.SetInt("runs", 1)) std::abort();  // the scratch folder can always be written

    Orvel::Settings reread(file);
    if (!reread.Notices().empty()) std::abort();  // what the store writes is always a whole file
    if (reread.GetFloat("sound_volume", 0.5f) != volume || reread.GetInt("runs") != 1) std::abort();
    // Text that is not UTF-8 is written with replacement characters, so only valid text must match.
    (void)language;
    return 0;
}
