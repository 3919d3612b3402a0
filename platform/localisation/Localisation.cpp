/*
 * Holds language tables read from JSON and answers text lookups from the current one. LoadFolder
 * passes a folder's files to AddTable and then chooses a language from the system's locale;
 * SetLanguage makes a table current and tells the listeners if that is a change. The language list
 * and the table list grow together, so one index serves both, and a negative index means no
 * language is set.
 */
#include "platform/localisation/Localisation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace Orvel {

namespace {

constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes of non-ASCII text can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The part of a code before its region: "sv-SE" -> "sv".
std::string BaseOf(const std::string& code) { return Lower(code.substr(0, code.find('-'))); }

}  // namespace

Localisation::Localisation(World&) {}

// Nothing is stored until every check has passed, so a refused table leaves the loaded ones as
// they were.
bool Localisation::AddTable(const std::string& text, const std::string& origin) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(origin, ": not a language table (JSON object expected)");
        return false;
    }
    Table table;
    const auto lang = doc.find("language");
    if (lang == doc.end() || !lang->is_object() || !lang->contains("code") || !(*lang)["code"].is_string()) {
        Log::Error(origin, ": field 'language.code' is missing or not a string");
        return false;
    }
    table.language.code = (*lang)["code"].get<std::string>();
    if (table.language.code.empty() || table.language.code.size() > 16) {
        Log::Error(origin, ": field 'language.code' must be a short language code");
        return false;
    }
    // A missing or non-string name falls back to the language code, so the code has to be read
    // first.
    auto name = [&](const char* field) {
        auto it = lang->find(field);
        return it != lang->end() && it->is_string() ? it->get<std::string>() : table.language.code;
    };
    table.language.englishName = name("englishName");
    table.language.nativeName = name("nativeName");
    const auto texts = doc.find("texts");
    if (texts == doc.end() || !texts->is_object()) {
        Log::Error(origin, ": field 'texts' is missing or not an object");
        return false;
    }
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        if (!it->is_string()) {
            Log::Error(origin, ": field 'texts." + it.key() + "' is not a string; left out");
            // A bad entry costs only itself; the rest of the table still loads.
            continue;
        }
        table.texts.emplace(it.key(), it->get<std::string>());
    }
    // The first table for a code wins, whatever the case: "sv-se" is refused once "sv-SE" is
    // loaded.
    for (const Table& t : tables_)
        if (Lower(t.language.code) == Lower(table.language.code)) {
            Log::Error(origin, ": a table for language '", table.language.code, "' is already loaded; left out");
            return false;
        }
    // The language is copied before the table is moved from; the other way round, the copy could
    // come out empty.
    languages_.push_back(table.language);
    tables_.push_back(std::move(table));
    return true;
}

bool Localisation::LoadFolder(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Language tables: '", folder, "' is not a folder");
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which of two tables for one language is kept
    // and which table comes first, the last resort of FollowSystemLanguage.
    std::sort(files.begin(), files.end());
    bool any = false;
    for (const auto& path : files) {
        // When the size can't be read, file_size returns the largest possible value, so such a
        // file is skipped here too.
        if (std::filesystem::file_size(path, ec) > kMaxTableBytes) {
            Log::Error(path.string(), ": larger than ", kMaxTableBytes, " bytes; left out");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        if (!in && !in.eof()) {
            Log::Error(path.string(), ": cannot be read");
            continue;
        }
        // AddTable stands on the left of the || so that it still runs after an earlier file has
        // succeeded.
        any = AddTable(buffer.str(), path.string()) || any;
    }
    // This also replaces a language set before the folder was loaded.
    FollowSystemLanguage();
    return any;
}

bool Localisation::Supports(const std::string& code) const {
    return std::any_of(languages_.begin(), languages_.end(),
                       [&](const Language& l) { return Lower(l.code) == Lower(code); });
}

const Localisation::Table* Localisation::CurrentTable() const {
    return current_ >= 0 ? &tables_[size_t(current_)] : nullptr;
}

const Language* Localisation::Current() const { return current_ >= 0 ? &languages_[size_t(current_)] : nullptr; }

bool Localisation::SetLanguage(const std::string& code) {
    for (size_t i = 0; i < tables_.size(); ++i)
        if (Lower(tables_[i].language.code) == Lower(code)) {
            bool changed = current_ != int(i);
            // The index changes before the listeners run, so a listener that asks for a text gets
            // the new language. Choosing the current language again succeeds without a
            // notification.
            current_ = int(i);
            if (changed) Notify();
            return true;
        }
    Log::Warning("Language '", code, "' has no table; the language stays ",
                 current_ >= 0 ? tables_[size_t(current_)].language.code : std::string("unset"));
    return false;
}

const std::string& Localisation::Text(const std::string& key) {
    if (const Table* t = CurrentTable()) {
        auto it = t->texts.find(key);
        if (it != t->texts.end()) return it->second;
    }
    // insert reports true only for a key not yet in the set, so a missing key is logged once, even
    // if it is missing in another language later.
    if (warned_.insert(key).second)
        Log::Warning("No text for key '", key, "' in language '", current_ >= 0 ? languages_[size_t(current_)].code : "",
                     "'; the key is shown");
    // Returns the set's own copy of the key, since the argument may be a temporary that ends with
    // the caller's statement.
    return *warned_.find(key);
}

bool Localisation::Has(const std::string& key) const {
    const Table* t = CurrentTable();
    return t && t->texts.count(key) > 0;
}

std::string Localisation::SystemCulture() const {
    std::string raw = systemCulture_;
    if (!overrideCulture_) {
        // The first variable that is set and not empty decides, with LC_ALL ahead of the others.
        // If none is, or the culture is overridden, the stored culture is used.
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* v = std::getenv(var); v && *v) {
                raw = v;
                break;
            }
    }
    // "sv_SE.UTF-8@euro" -> "sv-SE"
    raw = raw.substr(0, raw.find_first_of(".@"));
    // "C" and "POSIX" name no language. The cut above has already turned "C.UTF-8" into "C".
    if (raw.empty() || raw == "C" || raw == "POSIX") return {};
    std::replace(raw.begin(), raw.end(), '_', '-');
    return raw;
}

std::string Localisation::SystemLanguage() const {
    std::string culture = SystemCulture();
    if (culture.empty()) return {};
    // Exact matches are tried over the whole list before base codes. With "pt-BR" and "pt-PT"
    // loaded in that order, "pt-PT" finds its own table, while "pt-AO" gets "pt-BR", the first
    // with the same base.
    for (const Language& l : languages_)
        if (Lower(l.code) == Lower(culture)) return l.code;
    for (const Language& l : languages_)
        if (BaseOf(l.code) == BaseOf(culture)) return l.code;
    return {};
}

std::string Localisation::SystemLanguageName() const {
    std::string base = BaseOf(SystemCulture());
    // Only base codes are compared, so the culture "sv-FI" finds a table for "sv-SE".
    for (const Language& l : languages_)
        if (BaseOf(l.code) == base) return l.englishName;
    return {};
}

void Localisation::FollowSystemLanguage() {
    if (tables_.empty()) return;
    std::string code = SystemLanguage();
    if (code.empty() && Supports(kFallbackLanguage)) code = kFallbackLanguage;
    // The list is not empty here, so each of the three choices names a loaded table and
    // SetLanguage finds it.
    if (code.empty()) code = tables_.front().language.code;
    SetLanguage(code);
}

int Localisation::AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }

void Localisation::RemoveListener(int id) { listeners_.Remove(id); }

void Localisation::Notify() { listeners_.Invoke(); }

}  // namespace Orvel
