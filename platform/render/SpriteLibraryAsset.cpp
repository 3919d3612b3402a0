/*
 * Holds sprites in a two-level list of categories and labels and builds such a list from JSON
 * text. The asset loader reads the file and passes the parser a function that finds sprites
 * through the catalogue. The parser checks each level before descending and stores entries through
 * the same Add that code can call. Look-ups are linear searches, which keeps file order without a
 * second index.
 */
#include "platform/render/SpriteLibraryAsset.h"

#include <nlohmann/json.hpp>

#include "platform/animation/DataText.h"
#include "platform/data/AssetCatalogue.h"

namespace Orvel {

namespace {
// Returned by reference from FirstLabel, so it has to outlive the call.
const std::string kNoLabel;
// Counted over all the categories of a file together; label number 65537 is refused.
constexpr size_t kMaxEntries = 65536;
}  // namespace

// The pointer leads into the vector, so adding a new category may invalidate it.
const SpriteLibraryAsset::Category* SpriteLibraryAsset::FindCategory(std::string_view category) const {
    for (const Category& c : categories_)
        if (c.name == category) return &c;
    return nullptr;
}

// Null also comes back for a label that exists with no sprite; Contains tells the two cases apart.
SpritePtr SpriteLibraryAsset::GetSprite(std::string_view category, std::string_view label) const {
    if (const Category* c = FindCategory(category))
        for (const Entry& e : c->entries)
            if (e.label == label) return e.sprite;
    return nullptr;
}

bool SpriteLibraryAsset::Contains(std::string_view category, std::string_view label) const {
    if (const Category* c = FindCategory(category))
        for (const Entry& e : c->entries)
            if (e.label == label) return true;
    return false;
}

const std::string& SpriteLibraryAsset::FirstLabel(std::string_view category) const {
    const Category* c = FindCategory(category);
    return c && !c->entries.empty() ? c->entries.front().label : kNoLabel;
}

void SpriteLibraryAsset::Add(std::string_view category, std::string_view label, SpritePtr sprite) {
    // The look-up is shared with the const methods. Casting const away is allowed because this
    // method is not const, so the categories are modifiable here.
    Category* c = const_cast<Category*>(FindCategory(category));
    if (!c) c = &categories_.emplace_back(Category{std::string(category), {}});
    // A repeated label takes the new sprite but keeps its place, so the first label does not
    // change.
    for (Entry& e : c->entries)
        if (e.label == label) {
            e.sprite = std::move(sprite);
            return;
        }
    c->entries.push_back({std::string(label), std::move(sprite)});
}

// Stops at the first problem and returns nothing of what was read until then, so a library with
// one missing sprite does not load at all.
SpriteLibraryPtr ParseSpriteLibrary(std::string_view bytes, const std::string& file, const SpriteNameResolver& sprites,
                                    std::string& error) {
    // The ordered type keeps keys as they stand in the file. The plain json type sorts them, which
    // would change what FirstLabel gives.
    nlohmann::ordered_json j;
    if (!ParseDataText(bytes, file, j, error)) return nullptr;
    auto fail = [&](const std::string& where, std::string_view problem) {
        error = DataError(file, where, problem);
        return nullptr;
    };
    if (!j.is_object()) return fail("", "expected an object with \"categories\"");
    auto cats = j.find("categories");
    if (cats == j.end() || !cats->is_object()) return fail("categories", "expected an object of categories");
    auto library = std::make_shared<SpriteLibraryAsset>();
    size_t count = 0;
    for (auto c = cats->begin(); c != cats->end(); ++c) {
        const std::string at = "categories." + c.key();
        if (c.key().empty()) return fail(at, "a category needs a name");
        if (!c.value().is_object()) return fail(at, "expected an object of label: sprite name");
        for (auto l = c.value().begin(); l != c.value().end(); ++l) {
            const std::string lat = at + "." + l.key();
            if (++count > kMaxEntries) return fail(lat, "too many labels");
            if (l.key().empty()) return fail(lat, "a label needs a name");
            if (!l.value().is_string()) return fail(lat, "expected a sprite name");
            std::string name = l.value().get<std::string>(), why;
            SpritePtr sprite;
            // An empty name adds the label with a null sprite and does not ask the resolver.
            if (!name.empty()) {
                // Calling an empty std::function throws, so having no resolver is treated as not
                // finding the sprite.
                sprite = sprites ? sprites(name, why) : nullptr;
                if (!sprite) return fail(lat, "missing Sprite '" + name + "'" + (why.empty() ? "" : ": " + why));
            }
            library->Add(c.key(), l.key(), std::move(sprite));
        }
    }
    return library;
}

// Libraries by name from content/sprites/<name>.spritelib.json, their sprites through the catalogue.
ORVEL_REGISTER_ASSET_KIND(SpriteLibraryAsset, "SpriteLibraryAsset",
                          [](const AssetRequest& request, std::string& error) -> SpriteLibraryPtr {
                              std::string path = request.catalogue.ContentPath("sprites/" + request.name + ".spritelib.json");
                              std::string text;
                              if (!ReadDataFile(path, text, error)) return nullptr;
                              AssetCatalogue& catalogue = request.catalogue;
                              // The catalogue is captured by reference, which is enough because
                              // the resolver is used only during the parse below.
                              SpriteNameResolver sprites = [&catalogue](const std::string& n, std::string& why) {
                                  return catalogue.Get<Sprite>(n, &why).Shared();
                              };
                              return ParseSpriteLibrary(text, path, sprites, error);
                          });

}  // namespace Orvel
