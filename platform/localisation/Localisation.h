#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/events/ListenerList.h"
#include "platform/world/World.h"

namespace Orvel {

struct Language {
    std::string code;         // "en", "sv", "pt-BR"
    std::string englishName;  // "Swedish"
    std::string nativeName;   // "Svenska"
};

// The texts of the game per language. Each language is one JSON file,
//   { "language": { "code": "sv", "englishName": "Swedish", "nativeName": "Svenska" },
//     "texts": { "ParentInfo.Button": "Föräldrar", ... } }
// usually content/text/<code>.json. At start the language follows the system locale (LC_ALL,
// LC_MESSAGES, LANG) when a table for it exists, else English, else the first table.
class Localisation : public WorldModule {
public:
    static constexpr const char* kFallbackLanguage = "en";

    explicit Localisation(World& world);
    static Localisation& Of(World& world) { return world.GetModule<Localisation>(); }

    // Reads every *.json of a folder (sorted by name), then chooses the language as at start.
    // Files that cannot be read are reported and left out; false when none could be read.
    bool LoadFolder(const std::string& folder);
    // One table from text; `origin` names it in errors. False (and an error) when it is refused.
    bool AddTable(const std::string& text, const std::string& origin);

    const std::vector<Language>& SupportedLanguages() const { return languages_; }
    bool Supports(const std::string& code) const;
    // The language texts come from now; empty before any table is loaded.
    const Language* Current() const;
    // False (and a warning) for a language without a table; the current one stays.
    bool SetLanguage(const std::string& code);

    // The text of a key in the current language. A missing key gives the key itself and one
    // warning for that key.
    const std::string& Text(const std::string& key);
    bool Has(const std::string& key) const;

    // The system's locale as a language code ("sv_SE.UTF-8" -> "sv-SE"; "C" or none -> empty).
    // Read from the environment unless set (tests).
    std::string SystemCulture() const;
    void SetSystemCulture(std::string culture) { systemCulture_ = std::move(culture); overrideCulture_ = true; }
    // The supported language that the system culture names ("sv-SE" -> "sv"), or empty.
    std::string SystemLanguage() const;
    // The English name of the system's language ("Swedish"), from the tables, or empty.
    std::string SystemLanguageName() const;
    // Chooses the language as at start.
    void FollowSystemLanguage();

    // Called after every change of language (labels refresh their text).
    using Listener = std::function<void()>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    struct Table {
        Language language;
        std::unordered_map<std::string, std::string> texts;
    };
    const Table* CurrentTable() const;
    void Notify();

    std::vector<Language> languages_;
    std::vector<Table> tables_;
    int current_ = -1;
    std::string systemCulture_;
    bool overrideCulture_ = false;
    std::unordered_set<std::string> warned_;
    ListenerList<> listeners_;
};

}  // namespace Orvel
