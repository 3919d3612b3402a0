#include "platform/data/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"

namespace Orvel {
namespace {

// Deeper nesting than this is surely broken data, and would only cost stack.
constexpr int kMaxDepth = 64;

class FileReader final : public FieldReader {
public:
    FileReader(World& world, std::string fileName, std::vector<std::string>* errors)
        : world_(world), file_(std::move(fileName)), errors_(errors) {}

    bool Read(std::string_view text, std::vector<std::unique_ptr<SceneObject>>& roots);

    void Error(std::string_view message) override { Report(Prefix() + std::string(message)); }
    void Defer(std::string path, std::function<std::string(SceneObject&)> resolve) override {
        deferred_.push_back(Deferred{Prefix(), std::move(path), std::move(resolve)});
    }
    AssetCatalogue& Assets() override { return world_.GetModule<AssetCatalogue>(); }
    void PushIndex(size_t index) override { indices_.push_back(index); }
    void PopIndex() override {
        if (!indices_.empty()) indices_.pop_back();
    }

private:
    struct Deferred {
        std::string prefix;
        std::string path;
        std::function<std::string(SceneObject&)> resolve;
    };

    void Report(std::string line) {
        Log::Error(line);
        if (errors_) errors_->push_back(std::move(line));
    }
    std::string Prefix() const {
        std::string p = file_;
        if (!objectPath_.empty()) p += ": object '" + objectPath_ + "'";
        if (!component_.empty()) p += ", component '" + component_ + "'";
        if (!field_.empty()) {
            p += ", field '" + field_;
            for (size_t i : indices_) p += "[" + std::to_string(i) + "]";
            p += "'";
        }
        return p + ": ";
    }

    void ReadObject(const Json& j, SceneObject* parent, int depth);
    void ReadTransform(const Json& j, SceneObject& object);
    void ReadComponent(const Json& j, SceneObject& object);
    void ReadFields(const Json& j, Component& component, const ComponentTypeEntry& entry);
    SceneObject* Resolve(std::string_view path) const;
    void ResolveDeferred();

    World& world_;
    std::string file_;
    std::vector<std::string>* errors_;
    std::string objectPath_;
    std::string component_;
    std::string field_;
    std::vector<size_t> indices_;
    std::vector<Deferred> deferred_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// "parse error at line 3, column 7: syntax error while parsing value - invalid literal; last read: 'tru,'"
// keeps only the part after the position, which we state ourselves.
std::string ParseReason(const std::string& what) {
    size_t colon = what.find(": ", what.find("column"));
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    // Bytes of the input may be echoed back; keep the log line printable.
    for (char& c : reason)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return reason;
}

void LineAndColumn(std::string_view text, size_t byte, size_t& line, size_t& column) {
    // nlohmann reports the 1-based index of the byte it stopped at.
    size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    line = 1;
    column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

bool FileReader::Read(std::string_view text, std::vector<std::unique_ptr<SceneObject>>& roots) {
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        size_t line = 0, column = 0;
        LineAndColumn(text, e.byte, line, column);
        Report(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not valid JSON (" +
               ParseReason(e.what()) + "); the file is not loaded");
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Report(file_ + ": expected an object with a list of \"objects\"; the file is not loaded");
        return false;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects") Report(file_ + ": unknown key '" + key + "'");
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) ReadObject(objects[i], nullptr, 0);
    objectPath_.clear();
    ResolveDeferred();
    for (auto& root : roots_) roots.push_back(std::move(root));
    roots_.clear();
    return true;
}

void FileReader::ReadObject(const Json& j, SceneObject* parent, int depth) {
    std::string parentPath = objectPath_;
    if (!j.is_object()) {
        Report(Prefix() + "an object must be a JSON object, got " + JsonTypeName(j) + "; skipped");
        return;
    }
    if (depth >= kMaxDepth) {
        Report(Prefix() + "objects nested deeper than " + std::to_string(kMaxDepth) + "; the rest is skipped");
        return;
    }
    std::string name = "Object";
    if (j.contains("name")) {
        if (j["name"].is_string()) name = j["name"].get<std::string>();
        else Report(Prefix() + "an object's \"name\" must be a string; named 'Object'");
    }
    objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;

    SceneObject* object = nullptr;
    if (parent) {
        object = &parent->CreateChild(name);
    } else {
        roots_.push_back(world_.CreateDetached(name));
        object = roots_.back().get();
    }

    for (const auto& [key, value] : j.items()) {
        if (key == "name") continue;
        if (key == "layer") {
            int layer = 0;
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
            objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;
        } else {
            Report(Prefix() + "unknown key '" + key + "'");
        }
    }
    objectPath_ = parentPath;
}

void FileReader::ReadTransform(const Json& j, SceneObject& object) {
    if (!j.is_object()) {
        Report(Prefix() + "\"transform\" must be an object");
        return;
    }
    Transform& t = object.GetTransform();
    for (const auto& [key, value] : j.items()) {
        field_ = "transform." + key;
        static const char* const xyz[] = {"x", "y", "z"};
        if (key == "position") {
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
            float v[3] = {1, 1, 1};
            if (value.is_number()) {
                float s = 1;
                if (FieldCodec<float>::Read(value, s, *this)) t.SetLocalScale({s, s, 1});
            } else if (detail::ReadFloats(value, v, 2, xyz, "a 2- or 3-vector", *this)) {
                t.SetLocalScale({v[0], v[1], v[2]});
            }
        } else {
            field_.clear();
            Report(Prefix() + "unknown key '" + key + "' in \"transform\"");
        }
        field_.clear();
    }
}

void FileReader::ReadComponent(const Json& j, SceneObject& object) {
    if (!j.is_object()) {
        Report(Prefix() + "a component must be a JSON object, got " + JsonTypeName(j) + "; skipped");
        return;
    }
    if (!j.contains("type") || !j["type"].is_string()) {
        Report(Prefix() + "a component needs a \"type\" name; skipped");
        return;
    }
    const std::string& typeName = j["type"].get_ref<const std::string&>();
    component_ = typeName;
    const ComponentTypeEntry* entry = ComponentRegistry::Global().Find(typeName);
    if (!entry) {
        Report(Prefix() + "unknown component type; skipped");
        component_.clear();
        return;
    }
    std::unique_ptr<Component> made;
    try {
        made = entry->Create();
    } catch (const std::exception& e) {
        Report(Prefix() + "could not be made: " + e.what() + "; skipped");
        component_.clear();
        return;
    }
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
    component_.clear();
}

void FileReader::ReadFields(const Json& j, Component& component, const ComponentTypeEntry& entry) {
    if (!j.is_object()) {
        Report(Prefix() + "\"fields\" must be an object");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        field_ = key;
        indices_.clear();
        const FieldInfo* field = entry.FindField(key);
        if (!field) {
            Report(Prefix() + "unknown field; ignored");
        } else {
            try {
                field->read(component, value, *this);
            } catch (const std::exception& e) {
                // Only a codec's own fault lands here; the field keeps what it had.
                Report(Prefix() + "could not be read: " + e.what());
            }
        }
    }
    field_.clear();
    indices_.clear();
}

SceneObject* FileReader::Resolve(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void FileReader::ResolveDeferred() {
    for (Deferred& d : deferred_) {
        SceneObject* target = Resolve(d.path);
        if (!target) {
            Report(d.prefix + "reference '" + d.path + "' resolves to nothing");
            continue;
        }
        std::string problem = d.resolve(*target);
        if (!problem.empty()) Report(d.prefix + "reference '" + d.path + "': " + problem);
    }
    deferred_.clear();
}

}  // namespace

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

bool SceneFile::ReadText(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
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
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

Json SceneFile::Write(const SceneObject& object) {
    Json j = Json::object();
    j["name"] = object.Name();
    if (object.Layer() != 0) j["layer"] = object.Layer();
    if (!object.ActiveSelf()) j["active"] = false;
    const Transform& t = object.GetTransform();
    Json transform = Json::object();
    if (t.LocalPosition() != Vec3{}) transform["position"] = FieldCodec<Vec3>::Write(t.LocalPosition());
    Vec3 euler = t.LocalEulerAngles();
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
        if (const ComponentTypeEntry* entry = registry.Find(c->Type())) {
            Json fields = Json::object();
            for (const FieldInfo& f : entry->Fields()) {
                Json value = f.write(*c);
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

Json SceneFile::Write(const std::vector<const SceneObject*>& roots) {
    Json objects = Json::array();
    for (const SceneObject* root : roots) objects.push_back(Write(*root));
    return Json{{"objects", std::move(objects)}};
}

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

int RegisterSceneFile(World& world, const std::string& sceneName, const std::string& path) {
    return world.RegisterScene(sceneName, [path](Scene& scene) { LoadSceneFile(scene.GetWorld(), path, &scene); });
}

int RegisterSceneFolder(World& world, const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) Log::Error(folder, ": scene folder cannot be read: ", ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) RegisterSceneFile(world, file.stem().string(), file.string());
    return static_cast<int>(files.size());
}

}  // namespace Orvel
