#pragma once
// OpenAL Soft and ALSA print their own diagnostics on stderr: nine lines on a machine without a
// sound card. The app says in one line of its own when sound is off, so theirs are kept quiet.

namespace Orvel {

// Before OpenAL is first used: its log is switched off unless ALSOFT_LOGLEVEL asks otherwise.
void QuietOpenAlLog();

// While one lives, ALSA's error printer says nothing (it is put back afterwards, so later
// faults of a device that did open are still printed).
class QuietAlsaErrors {
public:
    QuietAlsaErrors();
    ~QuietAlsaErrors();
    QuietAlsaErrors(const QuietAlsaErrors&) = delete;
    QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;
};

}  // namespace Orvel
