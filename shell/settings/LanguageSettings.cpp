/*
 * Picks the language at the first frame and lets a button step through the supported ones. The two
 * share the choice through one key in the main settings: NextLanguage writes it and the selector
 * reads it at its next first frame. The button also keeps its own code in current_, from which it
 * finds both the next language and its label.
 */
#include "shell/settings/LanguageSettings.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/Settings.h"
#include "platform/world/World.h"

using namespace Orvel;

namespace {
Localisation* LocalisationOf(const Component& c) {
    World* world = c.GetObject().GetWorld();
    return world ? &Localisation::Of(*world) : nullptr;
}
}  // namespace

const std::string& StringExtensions::Localize(const std::string& key) {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no world.
    static const std::string none;
    World* world = World::Current();
    return world ? Localisation::Of(*world).Text(key) : none;
}

void LanguangeSelector::OnFirstFrame() {
    Localisation* l = LocalisationOf(*this);
    if (!l) return;
    try {
        const std::string chosen = Settings::Main().GetString(kSettingKey);
        // A remembered code that is no longer supported falls through to the system's language
        // instead of being set.
        if (!chosen.empty() && l->Supports(chosen)) {
            l->SetLanguage(chosen);
            return;
        }
        if (std::string code = l->SystemLanguage(); !code.empty()) {
            l->SetLanguage(code);
            return;
        }
        std::string name = l->SystemLanguageName();
        // Lower case lets the comparison below ignore how the system writes the name. The lambda
        // takes an unsigned char because tolower is undefined for negative values other than EOF.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "swedish") l->SetLanguage("sv");
    } catch (const std::exception& e) {
        Log::Error("Exception in LanguangeSelector.OnFirstFrame on '", GetObject().Name(), "': ", e.what());
    }
}

namespace Orvel::Core {

void LanguageChangeButton::OnFirstFrame() {
    Localisation* l = LocalisationOf(*this);
    if (!l) return;
    // With no current language the code stays as it was; while it is empty and matches no
    // language, the first step goes to the front of the list.
    if (const Language* lang = l->Current()) current_ = lang->code;
    Show();
}

void LanguageChangeButton::NextLanguage() {
    Localisation* l = LocalisationOf(*this);
    if (!l || l->SupportedLanguages().empty()) return;
    const auto& all = l->SupportedLanguages();
    auto it = std::find_if(all.begin(), all.end(), [&](const Language& lang) { return lang.code == current_; });
    // Wraps around: with en, sv and de, the step from de leads to en. A code that is not in the
    // list also leads to the first language.
    const Language& next = (it == all.end() || std::next(it) == all.end()) ? all.front() : *std::next(it);
    current_ = next.code;
    l->SetLanguage(current_);
    // Stored under the selector's key, so that its first frame finds this choice before it asks
    // the system.
    Settings::Main().SetString(LanguangeSelector::kSettingKey, current_);
    Show();
}

void LanguageChangeButton::Show() {
    Localisation* l = LocalisationOf(*this);
    TextLabel* label = text.Get();
    if (!l || !label) return;
    // If no language has the current code, the label keeps the text it had.
    for (const Language& lang : l->SupportedLanguages())
        if (lang.code == current_) label->SetText(lang.englishName);
}

ORVEL_REGISTER_COMPONENT(LanguageChangeButton) {
    type.Field("text", &LanguageChangeButton::text).Operation("NextLanguage", &LanguageChangeButton::NextLanguage);
}

}  // namespace Orvel::Core

ORVEL_REGISTER_COMPONENT(LanguangeSelector) {}
