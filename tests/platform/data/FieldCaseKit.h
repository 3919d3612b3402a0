#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Testing {

// One registered field set from data to a value other than its default.
struct FieldCase {
    const char* type;
    const char* field;
    const char* value;  // JSON
    // Components the type needs beside it on the object, as JSON list items ("" for none).
    const char* with = "";
    // An extra look at the component after loading; null when reading the field back is enough.
    std::function<void(Component&)> check = nullptr;
    // The value written back when the data's form is not the stored one (names for numbers, say).
    const char* written = nullptr;
};

inline std::string FieldCaseName(const FieldCase& c) { return std::string(c.type) + "_" + c.field; }

// Loads one object, named after the case, carrying the case's component with the one field set, and checks
// that the load was clean, that the value differs from the default, and that the component
// now holds it (written back it gives the same JSON).
inline void ExpectFieldLoads(TestWorld& world, const FieldCase& c) {
    SCOPED_TRACE(FieldCaseName(c));
    const ComponentTypeEntry* entry = ComponentRegistry::Global().Find(c.type);
    ASSERT_NE(entry, nullptr) << c.type << " is not registered";
    const FieldInfo* field = entry->FindField(c.field);
    ASSERT_NE(field, nullptr) << c.field << " is not a field of " << c.type;
    const Json value = Json::parse(c.value);
    EXPECT_NE(value, field->defaultValue) << "the case must set a value other than the default";

    std::string components = std::string(c.with) + (*c.with ? ", " : "") + R"({"type": ")" + c.type +
                             R"(", "fields": {")" + c.field + R"(": )" + c.value + "}}";
    const std::string name = FieldCaseName(c);
    std::string text = R"({"objects": [{"name": ")" + name + R"(", "components": [)" + components + "]}]}";
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, text, "case.json", nullptr, &errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
    SceneObject* thing = world.ActiveScene()->FindRoot(name);
    ASSERT_NE(thing, nullptr);
    Component* component = nullptr;
    for (const auto& candidate : thing->Components())
        if (candidate->TypeName() == c.type) component = candidate.get();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(field->write(*component), c.written ? Json::parse(c.written) : value);
    if (c.check) c.check(*component);
    world.Destroy(*thing);
}

// Every field the given types register has a case, so a field added later without data coverage shows.
inline void ExpectEveryFieldHasACase(std::span<const FieldCase> cases, std::initializer_list<const char*> types) {
    for (const char* type : types) {
        const ComponentTypeEntry* entry = ComponentRegistry::Global().Find(type);
        ASSERT_NE(entry, nullptr) << type << " is not registered";
        std::set<std::string> covered;
        for (const FieldCase& c : cases)
            if (std::string(c.type) == type) covered.insert(c.field);
        for (const FieldInfo& f : entry->Fields())
            EXPECT_TRUE(covered.count(f.name)) << type << "." << f.name << " has no case";
    }
}

}  // namespace Orvel::Testing
