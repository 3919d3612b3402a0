#pragma once
// Assets by name. Each kind (sprites, audio clips, animation controllers, templates) has one
// loader, registered once by the module that owns the kind:
//
//     ORVEL_REGISTER_ASSET_KIND(AudioClip, "AudioClip",
//         [](const AssetRequest& request, std::string& error) -> std::shared_ptr<const AudioClip> {
//             return LoadClip(request.catalogue.ContentPath("sounds/" + request.name + ".wav"), error);
//         });
//
// A world's catalogue loads each asset once, on first request, and keeps it (a failure too,
// so a missing asset is looked for only once).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/data/Asset.h"
#include "platform/data/FieldCodec.h"
#include "platform/world/World.h"

namespace Orvel {

class AssetCatalogue;

struct AssetRequest {
    const std::string& name;
    AssetCatalogue& catalogue;
    World& world;
};

template <class T>
using AssetLoader = std::function<std::shared_ptr<const T>(const AssetRequest&, std::string& error)>;

class AssetKinds {
public:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const AssetRequest&, std::string& error)>;
    struct Kind {
        std::string name;
        ErasedLoader load;
    };

    template <class T>
    static bool Register(std::string kindName, AssetLoader<T> loader) {
        Kinds()[typeid(T)] = Kind{std::move(kindName),
                                  [loader = std::move(loader)](const AssetRequest& r, std::string& error) {
                                      return std::static_pointer_cast<const void>(loader(r, error));
                                  }};
        return true;
    }
    static const Kind* Find(std::type_index type);

private:
    static std::map<std::type_index, Kind>& Kinds();
};

class AssetCatalogue : public WorldModule {
public:
    explicit AssetCatalogue(World& world);
    ~AssetCatalogue() override;

    // Folder that asset names are looked up in; by default $ORVEL_CONTENT_DIR, else "content".
    void SetContentRoot(std::string root) { root_ = std::move(root); }
    const std::string& ContentRoot() const { return root_; }
    std::string ContentPath(std::string_view relative) const;

    // The asset of this name, loading it on first request. Empty with a reason when it cannot be had.
    template <class T>
    Asset<T> Get(const std::string& name, std::string* error = nullptr) {
        std::string why;
        auto value = std::static_pointer_cast<const T>(GetErased(typeid(T), name, why));
        if (!value && error) *error = why;
        return value ? Asset<T>(name, std::move(value)) : Asset<T>();
    }
    // The asset named after an enumeration value (an EAudio value names its clip).
    template <class T, class E>
        requires std::is_enum_v<E>
    Asset<T> Get(E value, std::string* error = nullptr) {
        return Get<T>(std::string(EnumToName(value)), error);
    }
    // Puts an asset in by hand (made in code or in a test); it wins over the kind's loader.
    template <class T>
    void Add(const std::string& name, std::shared_ptr<const T> value) {
        entries_[{std::type_index(typeid(T)), name}] = Entry{std::static_pointer_cast<const void>(std::move(value)), {}};
    }
    // Forgets what was loaded (or failed), so the next request loads again.
    void Clear() { entries_.clear(); }

    template <class T>
    static std::string KindName() {
        const AssetKinds::Kind* kind = AssetKinds::Find(typeid(T));
        return kind ? kind->name : ShortTypeName(typeid(T));
    }

private:
    struct Entry {
        std::shared_ptr<const void> value;
        std::string error;
        bool loading = false;
    };
    std::shared_ptr<const void> GetErased(std::type_index type, const std::string& name, std::string& error);

    World& world_;
    std::string root_;
    std::map<std::pair<std::type_index, std::string>, Entry> entries_;
};

template <class T>
bool FieldCodec<Asset<T>>::Read(const Json& j, Asset<T>& out, FieldReader& r) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        r.Error(std::string("expected an asset name, got ") + JsonTypeName(j));
        return false;
    }
    const std::string& name = j.get_ref<const std::string&>();
    if (name.empty()) {
        out = {};
        return true;
    }
    std::string why;
    out = r.Assets().template Get<T>(name, &why);
    if (!out) {
        r.Error("missing " + AssetCatalogue::KindName<T>() + " '" + name + "': " + why);
        return false;
    }
    return true;
}

}  // namespace Orvel

// Registers the loader of an asset kind at start-up.
#define ORVEL_REGISTER_ASSET_KIND(Type, kindName, loader)                                           \
    [[maybe_unused]] static const bool ORVEL_DATA_CONCAT(orvelAssetKind_, __LINE__) =               \
        ::Orvel::AssetKinds::Register<Type>(kindName, ::Orvel::AssetLoader<Type>(loader))
