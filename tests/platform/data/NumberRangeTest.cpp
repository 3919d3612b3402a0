/*
 * Checks the limits that scene loading puts on numbers, at and beyond their edges. Each row of a
 * table supplies part of the JSON for one object, a piece of the expected error and a function
 * that checks the default; the shared test loads the text, looks at the errors and the object,
 * then steps the world. A separate test loads values that lie exactly on the limits and expects no
 * error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataFixture.h"

namespace Orvel::DataTest {
namespace {

// A number from data outside its field's range is refused at load with one error naming file,
// object, component and field; the value keeps its default and the world runs on, physics
// included (finite but huge sizes and scales used to abort inside Box2D).
struct RangeCase {
    // Used unchanged as the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    const char* object;  // the members of object "Thing" besides its name
    // Searched for within the error, so a row may give the whole message or only the part that
    // matters to it.
    const char* expected;
    // A function per row, because each row reads a different component or transform value; it
    // receives the loaded object.
    std::function<void(SceneObject&)> keptDefault;
};

// DataFixture already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class NumberRangeTest : public DataFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NumberRangeTest, RefusesTheValueNamingTheFieldAndKeepsTheDefault) {
    const RangeCase& c = GetParam();
    // The row's text is spliced in after the name, so it must be complete members without a
    // trailing comma; the tail closes the object, the list and the file.
    std::string text = std::string(R"({"objects": [{"name": "Thing", )") + c.object + "}]}";
    std::vector<std::string> errors;
    // A refused number does not refuse the file: the load still reports success.
    ASSERT_TRUE(LoadSceneText(world, text, "range.json", nullptr, &errors));
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " / " + errors.back());
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    SceneObject* thing = Root("Thing");
    ASSERT_NE(thing, nullptr);
    c.keptDefault(*thing);
    // A bad size or scale that slipped past the loader would show up here, once physics works with
    // it, rather than at load.
    world.Step(10);
}

// A vector is refused as a whole: offset [1, 18446744073709551615] leaves (0.5, -0.5), not (1,
// -0.5). An action with a bad argument likewise stays unset altogether. The box width 3e38 still
// fits in a float, so only the range check can catch it, not the conversion. In the messages the
// limits of int appear rounded, as 2.14748e+09, while a value given as an integer is printed in
// full.
const RangeCase kRangeCases[] = {
    {"HugeBoxSize", R"("components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [3e38, 1]}}])",
     "range.json: object 'Thing', component 'BoxCollider', field 'size': a 2-vector component 3e+38 is out of range "
     "(from 0 to 10000)",
     [](SceneObject& o) { EXPECT_EQ(o.GetComponent<BoxCollider>()->Size(), Vec2(1, 1)); }},
    {"NegativeBoxSize", R"("components": [{"type": "BoxCollider", "fields": {"size": [1, -2]}}])",
     "field 'size': a 2-vector component -2 is out of range (from 0 to 10000)",
     [](SceneObject& o) { EXPECT_EQ(o.GetComponent<BoxCollider>()->Size(), Vec2(1, 1)); }},
    {"HugeRadius", R"("components": [{"type": "Rigidbody"}, {"type": "CircleCollider", "fields": {"radius": 1e38}}])",
     "component 'CircleCollider', field 'radius': 1e+38 is out of range (from 0 to 10000)",
     [](SceneObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<CircleCollider>()->Radius(), 0.5f); }},
    {"HugeScale", R"("transform": {"scale": 1e30}, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}])",
     "range.json: object 'Thing', field 'transform.scale': 1e+30 is out of range (from -1000 to 1000)",
     [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalScale(), Vec3::One()); }},
    {"FarPosition", R"("transform": {"position": [0, 2e7]})",
     "field 'transform.position': a 2- or 3-vector component 2e+07 is out of range (from -1e+06 to 1e+06)",
     [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3{}); }},
    {"HugeTiledSpriteSize",
     R"("components": [{"type": "SpriteRenderer", "fields": {"drawMode": "Tiled", "size": [1e30, 1]}}])",
     "component 'SpriteRenderer', field 'size': a 2-vector component 1e+30 is out of range (from 0 to 10000)",
     [](SceneObject& o) { EXPECT_EQ(o.GetComponent<SpriteRenderer>()->size, Vec2(1, 1)); }},
    {"NegativeMass", R"("components": [{"type": "Rigidbody", "fields": {"mass": -1}}])",
     "component 'Rigidbody', field 'mass': -1 is out of range (from 0 to 1e+06)",
     [](SceneObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Rigidbody>()->FixedMass(), 0); }},
    {"FloatBeyondTheDefaultLimit", R"("components": [{"type": "DataProbe", "fields": {"speed": 2e6}}])",
     "component 'DataProbe', field 'speed': 2e+06 is out of range (from -1e+06 to 1e+06)",
     [](SceneObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<DataProbe>()->speed, 1.5f); }},
    {"IntegerBeyondInt", R"("components": [{"type": "DataProbe", "fields": {"count": 3000000000}}])",
     "component 'DataProbe', field 'count': 3000000000 is out of range (from -2.14748e+09 to 2.14748e+09)",
     [](SceneObject& o) { EXPECT_EQ(o.GetComponent<DataProbe>()->count, 3); }},
    {"WholeFloatBeyondInt", R"("components": [{"type": "DataProbe", "fields": {"count": -1e10}}])",
     "field 'count': -1e+10 is out of range",
     [](SceneObject& o) { EXPECT_EQ(o.GetComponent<DataProbe>()->count, 3); }},
    {"IntegerInAListBeyondInt", R"("components": [{"type": "DataProbe", "fields": {"offset": [1, 18446744073709551615]}}])",
     "field 'offset': a 2-vector component 18446744073709551615 is out of range",
     [](SceneObject& o) { EXPECT_EQ(o.GetComponent<DataProbe>()->offset, Vec2(0.5f, -0.5f)); }},
    {"HugeActionArgument",
     R"("components": [{"type": "DataProbe", "fields": {"onTap": {"target": "Thing", "operation": "Add", "argument": 1e30}}}])",
     "field 'onTap': an action's argument 1e+30 is out of range",
     [](SceneObject& o) { EXPECT_FALSE(o.GetComponent<DataProbe>()->onTap.IsSet()); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumberRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.what; });

class NumberEdgeTest : public DataFixture {};

// The limits themselves are allowed: box size takes both 0 and 10000, position and speed reach 1e6
// in magnitude, and count may be the lowest int.
TEST_F(NumberEdgeTest, ValuesAtTheEdgesOfTheirRangesLoad) {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Edge", "transform": {"scale": -1000, "position": [1e6, -1e6]},
        "components": [{"type": "BoxCollider", "fields": {"size": [0, 10000]}},
                       {"type": "DataProbe", "fields": {"count": -2147483648, "speed": -1e6}}]}]})",
                              "edge.json", nullptr, &errors));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* edge = Root("Edge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetComponent<BoxCollider>()->Size(), Vec2(0, 10000));
    EXPECT_EQ(edge->GetComponent<DataProbe>()->count, INT_MIN);
    EXPECT_FLOAT_EQ(edge->GetComponent<DataProbe>()->speed, -1e6f);
    // A single number scales x and y and leaves z at 1.
    EXPECT_EQ(edge->GetTransform().LocalScale(), Vec3(-1000, -1000, 1));
}

}  // namespace
}  // namespace Orvel::DataTest
