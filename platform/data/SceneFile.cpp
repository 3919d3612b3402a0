/*
 * Turns scene JSON into trees of scene objects and writes such trees back as JSON. A FileReader
 * walks the parsed document depth first, tracks which object, component and field it is in so that
 * errors can say where, and puts references aside until the whole tree exists to be searched.
 * Mistakes inside an object are reported and reading goes on; broken JSON, a missing "objects"
 * list or an escaped exception refuses the whole file. Parsed roots stay detached until
 * LoadSceneText attaches them to the world, so a refused file attaches nothing. Writing leaves out
 * values that equal their defaults, which keeps files short.
 */
#include "platform/data/SceneFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"

namespace Orvel {
namespace {

// Deeper nesting than this is surely broken data, and would only cost stack.
constexpr int kMaxDepth = 64;

// The transform's own numbers. Positions and angles take the defaults; a scale stays within a
// thousand, so that a scaled shape of the largest size is still well inside float range.
constexpr NumberRange kScaleRange = NumberRange::From(-1e3, 1e3);

// Where in the file a value is being read: enough to name it in an error, kept cheap because one
// is stored for every reference, and spelled out only when there is an error to report.
struct Place {
    // Up to four indices fit without allocating. A fifth moves the whole list into deepIndices,
    // and indexCount then stays 0.
    static constexpr size_t kInlineIndices = 4;

    Ref<SceneObject> object;      // empty at the top level
    // This and the two views below own nothing. They point at registry names, literals or keys of
    // the parsed document, so a stored Place is good only while that document lives.
    std::string_view component;   // the type name, from the registry or the text
    std::string_view fieldPrefix; // "transform." for the transform's keys
    std::string_view field;
    std::array<uint32_t, kInlineIndices> indices{};
    uint8_t indexCount = 0;
    std::string deepIndices;  // "[1][2][3][4][5]" when there are more than fit inline
};

// Holds the state of one read. The position members (object_, component_, fieldPrefix_, field_,
// indices_) must be set before a codec runs, because codecs report errors and defer references
// through this class without saying where they are.
class FileReader final : public FieldReader {
public:
    FileReader(World& world, std::string fileName, std::vector<std::string>* errors)
        : world_(world), file_(std::move(fileName)), errors_(errors) {}

    bool Read(std::string_view text, std::vector<std::unique_ptr<SceneObject>>& roots);

    void Error(std::string_view message) override { Report(Prefix(Here()) + std::string(message)); }
    // The place is captured now, since by the time the reference is resolved the reader has moved
    // on to other objects and fields.
    void Defer(std::string path, std::function<std::string(SceneObject&)> resolve) override {
        deferred_.push_back(Deferred{Here(), std::move(path), std::move(resolve)});
    }
    AssetCatalogue& Assets() override { return world_.GetModule<AssetCatalogue>(); }
    void PushIndex(size_t index) override { indices_.push_back(index); }
    void PopIndex() override {
        if (!indices_.empty()) indices_.pop_back();
    }
    // Null when the value being read has no range of its own. ReadFields and the scale branch of
    // ReadTransform set it just around their codec calls.
    const NumberRange* Range() const override { return range_; }

private:
    struct Deferred {
        Place place;
        std::string path;
        // Receives the object the path led to and returns an empty string on success, or the text
        // of the problem to report.
        std::function<std::string(SceneObject&)> resolve;
    };

    // Each problem goes to the log; the caller's list gets a copy only when one was passed in, so
    // errors_ may be null.
    void Report(std::string line) {
        Log::Error(line);
        if (errors_) errors_->push_back(std::move(line));
    }
    Place Here() const;
    std::string Prefix(const Place& place) const;
    std::string Prefix() const { return Prefix(Here()); }

    void ReadObject(const Json& j, SceneObject* parent, int depth);
    void ReadTransform(const Json& j, SceneObject& object);
    void ReadComponent(const Json& j, SceneObject& object);
    void ReadFields(const Json& j, Component& component, const ComponentTypeEntry& entry);
    void IndexNames();
    SceneObject* Resolve(std::string_view path);
    void ResolveDeferred();

    World& world_;
    std::string file_;
    std::vector<std::string>* errors_;
    SceneObject* object_ = nullptr;  // the object being read; its parent while one is refused
    std::string_view component_;
    std::string_view fieldPrefix_;
    std::string_view field_;
    const NumberRange* range_ = nullptr;
    std::vector<size_t> indices_;
    std::vector<Deferred> deferred_;
    std::vector<std::unique_ptr<SceneObject>> roots_;

    // References resolve by name through these: a child by its parent and name, a root by name.
    struct NameKey {
        // Null for a root. Including the parent lets the same name appear under different parents
        // without clashing.
        const SceneObject* parent;
        // A view, not a copy, so the index holds only while the objects keep their names.
        // ResolveDeferred builds it just before use and clears it afterwards.
        std::string_view name;
        bool operator==(const NameKey&) const = default;
    };
    struct NameKeyHash {
        size_t operator()(const NameKey& k) const {
            return std::hash<std::string_view>{}(k.name) ^ (std::hash<const void*>{}(k.parent) * 31);
        }
    };
    std::unordered_map<NameKey, SceneObject*, NameKeyHash> byName_;
    // Set by IndexNames when two roots share a name, whichever name that is. While false, Resolve
    // can give up after one root instead of scanning them all.
    bool rootNamesRepeat_ = false;
};

// Snapshots the current position. Indices 2 and 0 are stored inline with indexCount 2; indices 1
// to 5 become the string "[1][2][3][4][5]" instead.
Place FileReader::Here() const {
    Place p;
    if (object_) p.object = Ref<SceneObject>(object_);
    p.component = component_;
    p.fieldPrefix = fieldPrefix_;
    p.field = field_;
    if (indices_.size() <= Place::kInlineIndices) {
        for (size_t i : indices_) p.indices[p.indexCount++] = static_cast<uint32_t>(i);
    } else {
        for (size_t i : indices_) p.deepIndices += "[" + std::to_string(i) + "]";
    }
    return p;
}

// Builds the start of an error line, leaving out the parts that are empty. Component Door, field
// points and indices 2 and 0 end it with ", component 'Door', field 'points[2][0]': ". Indices
// appear only together with a field, and the object is left out if its Ref no longer yields one.
std::string FileReader::Prefix(const Place& place) const {
    std::string p = file_;
    if (SceneObject* object = place.object.Get()) p += ": object '" + ObjectPath(*object) + "'";
    if (!place.component.empty()) p += ", component '" + std::string(place.component) + "'";
    if (!place.field.empty()) {
        p += ", field '" + std::string(place.fieldPrefix) + std::string(place.field);
        for (uint8_t i = 0; i < place.indexCount; ++i) p += "[" + std::to_string(place.indices[i]) + "]";
        p += place.deepIndices + "'";
    }
    return p + ": ";
}

// Appends to roots only as its last step, so a false return leaves the caller's list as it was.
// True means the file was usable, not that it was free of reported mistakes.
bool FileReader::Read(std::string_view text, std::vector<std::unique_ptr<SceneObject>>& roots) {
    // Must outlive ResolveDeferred: the places stored with deferred references hold views of this
    // document's keys.
    Json doc;
    JsonError error;
    if (!Json::Read(text, doc, error)) {
        Report(file_ + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": not valid JSON (" +
               error.reason + "); the file is not loaded");
        return false;
    }
    const Json* objects = doc.Member("objects");
    if (!objects || !objects->is_array()) {
        Report(file_ + ": expected an object with a list of \"objects\"; the file is not loaded");
        return false;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects") Report(file_ + ": unknown key '" + key + "'");
    roots_.reserve(objects->size());
    for (const Json& object : *objects) ReadObject(object, nullptr, 0);
    object_ = nullptr;
    // Has to come after all objects are read, so that a reference may name an object further down
    // the file, and before the roots are moved out, since the lookup walks roots_.
    ResolveDeferred();
    for (auto& root : roots_) roots.push_back(std::move(root));
    roots_.clear();
    return true;
}

// Builds one object and, by recursion, its children. object_ first points at the parent, so a
// refused entry is reported against the object that contains it, and is put back to the parent on
// the way out.
void FileReader::ReadObject(const Json& j, SceneObject* parent, int depth) {
    object_ = parent;
    if (!j.is_object()) {
        Report(Prefix() + "an object must be a JSON object, got " + JsonTypeName(j) + "; skipped");
        return;
    }
    // Roots have depth 0, so depths 0 to 63 are built and an object at depth 64 is refused along
    // with everything below it.
    if (depth >= kMaxDepth) {
        Report(Prefix() + "objects nested deeper than " + std::to_string(kMaxDepth) + "; the rest is skipped");
        return;
    }
    // The name is looked up ahead of the loop because the object is created with it. A missing
    // name quietly gives 'Object'; one of the wrong kind gives the same with a report.
    std::string name = "Object";
    if (const Json* n = j.Member("name")) {
        if (n->is_string()) name = n->get_ref<const std::string&>();
        else Report(Prefix() + "an object's \"name\" must be a string; named 'Object'");
    }

    SceneObject* object = nullptr;
    if (parent) {
        object = &parent->CreateChild(std::move(name));
    } else {
        // A root is owned by roots_ until Read hands it over, while a child belongs to its parent
        // from the start. The raw pointer stays good when roots_ grows, as only the unique_ptr
        // moves.
        roots_.push_back(world_.CreateDetached(std::move(name)));
        object = roots_.back().get();
    }
    object_ = object;

    // Members come in key order whatever the file's order: active, children, components, layer,
    // transform. Children are therefore built before their parent's components, layer and
    // transform are read.
    for (const auto& [key, value] : j.items()) {
        if (key == "name") continue;
        if (key == "layer") {
            int layer = 0;
            // Signed and unsigned integers are separate kinds in Json, so each is checked in its
            // own type before narrowing to int. 31 passes; -1, 32 and 3.0 reach the last branch,
            // which reports them and leaves the layer untouched.
            if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= 0 &&
                value.get<int64_t>() <= 31)
                layer = static_cast<int>(value.get<int64_t>());
            else if (value.is_number_unsigned() && value.get<uint64_t>() <= 31)
                layer = static_cast<int>(value.get<uint64_t>());
            else if (value.is_string()) {
                // The project's layer names ("Ground") read the same as their numbers.
                layer = Layers::NameToLayer(value.get_ref<const std::string&>());
                if (layer < 0) {
                    Report(Prefix() + "no layer is named '" + value.get<std::string>() + "'; layer 0 used");
                    continue;
                }
            } else {
                Report(Prefix() + "\"layer\" must be an integer from 0 to 31 or a layer name; layer 0 used");
                continue;
            }
            object->SetLayer(layer);
        } else if (key == "active") {
            if (value.is_boolean()) object->SetActive(value.get<bool>());
            else Report(Prefix() + "\"active\" must be a bool; left active");
        } else if (key == "transform") {
            ReadTransform(value, *object);
        } else if (key == "components") {
            if (!value.is_array()) {
                Report(Prefix() + "\"components\" must be a list");
                continue;
            }
            for (const Json& c : value) ReadComponent(c, *object);
        } else if (key == "children") {
            if (!value.is_array()) {
                Report(Prefix() + "\"children\" must be a list");
                continue;
            }
            for (const Json& child : value) ReadObject(child, object, depth + 1);
            object_ = object;
        } else {
            Report(Prefix() + "unknown key '" + key + "'");
        }
    }
    // Errors the caller reports after this object must name the parent again.
    object_ = parent;
}

// Applies the keys that are present. Each setter runs only when its value was read successfully,
// so a bad position leaves the position alone and does not stop the scale from being read.
void FileReader::ReadTransform(const Json& j, SceneObject& object) {
    if (!j.is_object()) {
        Report(Prefix() + "\"transform\" must be an object");
        return;
    }
    Transform& t = object.GetTransform();
    // Makes codec errors name the field as 'transform.position' rather than plain 'position'.
    fieldPrefix_ = "transform.";
    for (const auto& [key, value] : j.items()) {
        field_ = key;
        static const char* const xyz[] = {"x", "y", "z"};
        if (key == "position") {
            // The starting zeros stand for what a 2-vector leaves out: [4, 5] places the object at
            // (4, 5, 0).
            float v[3] = {0, 0, 0};
            if (detail::ReadFloats(value, v, 2, xyz, "a 2- or 3-vector", *this)) t.SetLocalPosition({v[0], v[1], v[2]});
        } else if (key == "rotation") {
            // A number turns about z; [x, y, z] sets all three angles (x and y flip sprites).
            if (value.is_number()) {
                float z = 0;
                if (FieldCodec<float>::Read(value, z, *this)) t.SetLocalRotation(z);
            } else {
                float v[3] = {0, 0, 0};
                if (detail::ReadFloats(value, v, 3, xyz, "an angle or 3 angles", *this))
                    t.SetLocalEulerAngles({v[0], v[1], v[2]});
            }
        } else if (key == "scale") {
            // Offered to the codecs through Range() for both forms of scale, and reset below so
            // that it does not carry over to the next value read.
            range_ = &kScaleRange;
            // Starts at 1, not 0, so that a 2-vector such as [2, 3] gives (2, 3, 1) and does not
            // flatten z.
            float v[3] = {1, 1, 1};
            if (value.is_number()) {
                float s = 1;
                // A single number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1).
                if (FieldCodec<float>::Read(value, s, *this)) t.SetLocalScale({s, s, 1});
            } else if (detail::ReadFloats(value, v, 2, xyz, "a 2- or 3-vector", *this)) {
                t.SetLocalScale({v[0], v[1], v[2]});
            }
            range_ = nullptr;
        } else {
            // An unknown key is not a field, so the field part is dropped from the prefix for this
            // one message, which spells out the key itself.
            field_ = {};
            fieldPrefix_ = {};
            Report(Prefix() + "unknown key '" + key + "' in \"transform\"");
            fieldPrefix_ = "transform.";
        }
    }
    field_ = {};
    fieldPrefix_ = {};
}

// Makes one component, adds it to the object and then fills it in. A bad type or a failed creation
// costs that component alone. Every way out after component_ is set clears it, or later errors
// about the object would blame this component.
void FileReader::ReadComponent(const Json& j, SceneObject& object) {
    if (!j.is_object()) {
        Report(Prefix() + "a component must be a JSON object, got " + JsonTypeName(j) + "; skipped");
        return;
    }
    const Json* type = j.Member("type");
    if (!type || !type->is_string()) {
        Report(Prefix() + "a component needs a \"type\" name; skipped");
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    // Set from the text before the lookup, so that the report of an unknown type can name it.
    component_ = typeName;
    const ComponentTypeEntry* entry = ComponentRegistry::Global().Find(typeName);
    if (!entry) {
        Report(Prefix() + "unknown component type; skipped");
        component_ = {};
        return;
    }
    component_ = entry->Name();
    std::unique_ptr<Component> made;
    // Catches a failing creation here so that the rest of the object still loads; left to escape,
    // it would reach SceneFile::Parse and refuse the whole file.
    try {
        made = entry->Create();
    } catch (const std::exception& e) {
        Report(Prefix() + "could not be made: " + e.what() + "; skipped");
        component_ = {};
        return;
    }
    // Ownership passes on here, before any key is read, so made must not be used below. Work
    // continues through the returned reference.
    Component& component = object.AddComponent(std::move(made), entry->Info());
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (value.is_boolean()) component.SetEnabled(value.get<bool>());
            else Report(Prefix() + "\"enabled\" must be a bool; left enabled");
        } else if (key == "fields") {
            ReadFields(value, component, *entry);
        } else {
            Report(Prefix() + "unknown key '" + key + "' (fields go under \"fields\")");
        }
    }
    component_ = {};
}

// Goes through the keys in the file, not the fields of the type, so a field the file does not
// mention keeps the value the component was created with.
void FileReader::ReadFields(const Json& j, Component& component, const ComponentTypeEntry& entry) {
    if (!j.is_object()) {
        Report(Prefix() + "\"fields\" must be an object");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        field_ = key;
        // A codec that threw between PushIndex and PopIndex leaves indices behind, which would
        // otherwise show up in the next field's errors.
        indices_.clear();
        const FieldInfo* field = entry.FindField(key);
        if (!field) {
            Report(Prefix() + "unknown field; ignored");
        } else {
            // Points into the registry's FieldInfo, or is null when the field declares no range.
            // Must be set before the codec runs, as that is when Range() is asked.
            range_ = field->range ? &*field->range : nullptr;
            try {
                field->read(component, value, *this);
            } catch (const std::exception& e) {
                // Only a codec's own fault lands here; the field keeps what it had.
                Report(Prefix() + "could not be read: " + e.what());
            }
            range_ = nullptr;
        }
    }
    field_ = {};
    indices_.clear();
}

// Maps each (parent, name) pair to an object, using an explicit stack instead of recursion.
// emplace never replaces an entry, so the first of several siblings of one name is kept; the order
// in which parents are visited does not matter, as the parent is part of the key.
void FileReader::IndexNames() {
    byName_.clear();
    std::vector<const SceneObject*> stack;
    for (const auto& root : roots_) {
        // The first of several roots of one name is tried first, as a scan would.
        if (!byName_.emplace(NameKey{nullptr, root->Name()}, root.get()).second) rootNamesRepeat_ = true;
        stack.push_back(root.get());
    }
    while (!stack.empty()) {
        const SceneObject* parent = stack.back();
        stack.pop_back();
        for (const auto& child : parent->Children()) {
            byName_.emplace(NameKey{parent, child->Name()}, child.get());  // the first child of a name wins
            stack.push_back(child.get());
        }
    }
}

// Finds the object a path names among this file's roots, or returns null. "/Level/Door/Handle"
// loses its leading slash, picks root Level, then looks up Door under Level and Handle under Door.
// One trailing slash makes no difference: "Level/" is Level itself.
SceneObject* FileReader::Resolve(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // Below the root a name path takes the first child of each name, as SceneObject::Find does.
    auto below = [&](SceneObject* root) -> SceneObject* {
        // No slash means the path was the root's name alone.
        if (slash == std::string_view::npos) return root;
        std::string_view rest = path.substr(slash + 1);
        SceneObject* current = root;
        while (!rest.empty()) {
            size_t next = rest.find('/');
            auto it = byName_.find(NameKey{current, rest.substr(0, next)});
            if (it == byName_.end()) return nullptr;
            current = it->second;
            if (next == std::string_view::npos) break;
            rest = rest.substr(next + 1);
        }
        return current;
    };
    auto it = byName_.find(NameKey{nullptr, rootName});
    if (it == byName_.end()) return nullptr;
    if (SceneObject* found = below(it->second)) return found;
    // With unique root names there is no second candidate. Otherwise the other roots of that name
    // are tried in file order: if the first Level has no Door but the second does, "Level/Door"
    // finds the second's.
    if (!rootNamesRepeat_) return nullptr;
    for (const auto& root : roots_)
        if (root.get() != it->second && root->Name() == rootName)
            if (SceneObject* found = below(root.get())) return found;
    return nullptr;
}

// Resolves the references put aside during reading. A path that finds nothing, or a target the
// callback turns down, is reported at the place recorded for it, and the load still succeeds.
void FileReader::ResolveDeferred() {
    // A file without references never pays for building the index.
    if (deferred_.empty()) return;
    IndexNames();
    for (Deferred& d : deferred_) {
        SceneObject* target = Resolve(d.path);
        if (!target) {
            Report(Prefix(d.place) + "reference '" + d.path + "' resolves to nothing");
            continue;
        }
        std::string problem = d.resolve(*target);
        if (!problem.empty()) Report(Prefix(d.place) + "reference '" + d.path + "': " + problem);
    }
    deferred_.clear();
    byName_.clear();
}

}  // namespace

// The entry point for text, and the last stop for exceptions. An ordinary refusal leaves roots
// untouched, but an exception clears the list, including anything the caller already had in it, so
// pass an empty one.
bool SceneFile::Parse(World& world, std::string_view text, const std::string& fileName,
                      std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<std::string>* errors) {
    FileReader reader(world, fileName, errors);
    try {
        return reader.Read(text, roots);
    } catch (const std::exception& e) {
        // A fault of ours, not of the data: refuse the file rather than hand out half of it.
        std::string line = fileName + ": could not be loaded: " + e.what();
        Log::Error(line);
        if (errors) errors->push_back(line);
        roots.clear();
        return false;
    }
}

// Reads a whole file as bytes. On false, error holds the reason and text is unchanged.
bool SceneFile::ReadText(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // Checked first because on some platforms a stream opens on a folder and fails only when read.
    // The error_code form reports a bad path by returning false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::ostringstream buffer;
    // For an empty file this sets the stream's fail bit, which str() ignores, so the result is
    // empty text and true; the JSON reader then decides.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Writes an object and its children in the form ReadObject takes. The name is written even when it
// is the default; layer, active state, transform parts, components and children appear only when
// they differ from a plain new object.
Json SceneFile::Write(const SceneObject& object) {
    Json j = Json::object();
    j["name"] = object.Name();
    if (object.Layer() != 0) j["layer"] = object.Layer();
    if (!object.ActiveSelf()) j["active"] = false;
    const Transform& t = object.GetTransform();
    Json transform = Json::object();
    if (t.LocalPosition() != Vec3{}) transform["position"] = FieldCodec<Vec3>::Write(t.LocalPosition());
    Vec3 euler = t.LocalEulerAngles();
    // Mirrors the two forms ReadTransform accepts: a turn about z alone becomes a number, so (0,
    // 0, 90) is written as 90, while any x or y angle needs all three.
    if (euler.x != 0 || euler.y != 0) transform["rotation"] = FieldCodec<Vec3>::Write(euler);
    else if (euler.z != 0) transform["rotation"] = euler.z;
    if (t.LocalScale() != Vec3::One()) transform["scale"] = FieldCodec<Vec3>::Write(t.LocalScale());
    if (!transform.empty()) j["transform"] = std::move(transform);

    Json components = Json::array();
    ComponentRegistry& registry = ComponentRegistry::Global();
    for (const auto& c : object.Components()) {
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        if (!c->Enabled()) cj["enabled"] = false;
        // A component whose type is not registered is still written with its type name and enabled
        // state, but without fields, since the entry is what knows how to write them.
        if (const ComponentTypeEntry* entry = registry.Find(c->Type())) {
            Json fields = Json::object();
            for (const FieldInfo& f : entry->Fields()) {
                Json value = f.write(*c);
                // Json compares numbers by value across kinds, so an integer 1 equals a default of
                // 1.0 and is left out.
                if (value != f.defaultValue) fields[f.name] = std::move(value);
            }
            if (!fields.empty()) cj["fields"] = std::move(fields);
        }
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);

    Json children = Json::array();
    for (const auto& child : object.Children()) children.push_back(Write(*child));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// Wraps the roots in the top-level object that Read expects. The pointers are dereferenced
// unchecked, so none may be null.
Json SceneFile::Write(const std::vector<const SceneObject*>& roots) {
    Json objects = Json::array();
    for (const SceneObject* root : roots) objects.push_back(Write(*root));
    // One pair with a string first makes this an object with the single member "objects", not a
    // list.
    return Json{{"objects", std::move(objects)}};
}

// Attaches the roots, in file order, only after the whole text was parsed. True may still come
// with entries in errors for parts that were skipped.
bool LoadSceneText(World& world, std::string_view text, const std::string& fileName, Scene* scene,
                   std::vector<std::string>* errors) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!SceneFile::Parse(world, text, fileName, roots, errors)) return false;
    for (auto& root : roots) world.Attach(std::move(root), nullptr, scene);
    return true;
}

bool LoadSceneFile(World& world, const std::string& path, Scene* scene, std::vector<std::string>* errors) {
    std::string text;
    std::string why;
    if (!SceneFile::ReadText(path, text, why)) {
        std::string line = path + ": " + why;
        Log::Error(line);
        if (errors) errors->push_back(line);
        return false;
    }
    return LoadSceneText(world, text, path, scene, errors);
}

// The file is read when the scene's loader runs, not here, so a missing file goes unnoticed until
// then and is reported only in the log. The path is captured by value because the loader can run
// after the caller's string is gone.
int RegisterSceneFile(World& world, const std::string& sceneName, const std::string& path) {
    return world.RegisterScene(sceneName, [path](Scene& scene) { LoadSceneFile(scene.GetWorld(), path, &scene); });
}

// Registers each .json file directly inside the folder under its name without the extension:
// "levels/Intro.json" becomes scene "Intro". Subfolders are not searched. Returns how many files
// were found, which is 0 when the folder cannot be opened.
int RegisterSceneFolder(World& world, const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) Log::Error(folder, ": scene folder cannot be read: ", ec.message());
    // Directory order is unspecified, so sorting makes the scenes register in the same order on
    // each run and machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) RegisterSceneFile(world, file.stem().string(), file.string());
    return static_cast<int>(files.size());
}

}  // namespace Orvel
