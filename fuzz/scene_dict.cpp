// Prints the scene fuzzer's dictionary: the file format's own words (fuzz/scene.dict, given as the
// first argument) and every name the registry knows in the fuzz target's build, so that mutations
// reach every component's fields, operations and enum names instead of stopping at unknown ones.
// With a folder as second argument it also writes one seed scene per component type there, the
// type with every field at its default, so that the corpus starts from each type's right shape.
// Usage: scene_dict fuzz/scene.dict [seed-folder] > build/fuzz/scene.dict   (scripts/run-fuzz.sh)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Layers.h"

namespace {

// A dictionary entry is a quoted string in which quotes and backslashes are escaped; the words are
// JSON strings, so they go in with their own quotes.
std::string Entry(std::string_view word) {
    std::string out = "\"\\\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\\\"\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::ifstream base(argv[1]);
        if (!base) {
            std::cerr << argv[1] << ": cannot be read\n";
            return 1;
        }
        std::cout << base.rdbuf();
    }
    Orvel::ComponentRegistry& registry = Orvel::ComponentRegistry::Global();
    std::set<std::string> words;
    for (const std::string& type : registry.TypeNames()) {
        words.insert(type);
        const Orvel::ComponentTypeEntry* entry = registry.Find(type);
        if (!entry) continue;
        for (const Orvel::FieldInfo& field : entry->Fields()) {
            words.insert(field.name);
            for (std::string_view name : field.names) words.insert(std::string(name));
        }
        for (const Orvel::OperationInfo& op : entry->Operations()) words.insert(op.name);
    }
    if (argc > 2) {
        std::filesystem::create_directories(argv[2]);
        for (const std::string& type : registry.TypeNames()) {
            const Orvel::ComponentTypeEntry* entry = registry.Find(type);
            if (!entry) continue;
            Orvel::Json fields = Orvel::Json::object();
            for (const Orvel::FieldInfo& field : entry->Fields()) fields[field.name] = field.defaultValue;
            Orvel::Json component = Orvel::Json::object();
            component["type"] = type;
            component["fields"] = std::move(fields);
            Orvel::Json object = Orvel::Json::object();
            object["name"] = type;
            object["components"] = Orvel::Json::array({std::move(component)});
            Orvel::Json scene = Orvel::Json::object();
            scene["objects"] = Orvel::Json::array({std::move(object)});
            std::ofstream(std::string(argv[2]) + "/" + type + ".json") << scene.dump(1) << "\n";
        }
    }
    for (int layer = 0; layer < Orvel::Layers::kCount; ++layer) {
        std::string name = Orvel::Layers::LayerToName(layer);
        if (!name.empty()) words.insert(name);
    }
    // Asset names the fuzz target can find (its content root is content/test).
    std::error_code ec;
    for (const char* folder : {"templates", "sprites"})
        for (const auto& file : std::filesystem::directory_iterator(ORVEL_SOURCE_DIR "/content/test/" + std::string(folder), ec))
            words.insert(file.path().stem().string());
    std::cout << "# registered names\n";
    for (const std::string& word : words) std::cout << Entry(word) << "\n";
    return 0;
}
