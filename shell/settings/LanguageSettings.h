#pragma once
#include <string>
#include <vector>

#include "platform/localisation/Localisation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"

// The text of a key in the current language.
struct StringExtensions {
    static const std::string& Localize(const std::string& key);
};

// Chooses the language at the first frame: the one the player chose last time (kept in the
// settings under "language"), else the device's culture when there is a table for it, else
// Swedish for a Swedish system, else what the localisation chose at start.
class LanguangeSelector : public Orvel::Component {
public:
    static constexpr const char* kSettingKey = "language";
    void OnFirstFrame() override;
};

namespace Orvel::Core {

// The language button: shows the current language's English name and steps to the next one,
// remembering the choice in the settings.
class LanguageChangeButton : public Component {
public:
    Ref<TextLabel> text;

    void NextLanguage();
    void OnFirstFrame() override;
    const std::string& CurrentCode() const { return current_; }

private:
    void Show();
    std::string current_;
};

}  // namespace Orvel::Core
