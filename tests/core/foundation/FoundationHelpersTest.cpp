/*
 * Pins down the conventions of small helpers for bounds, vectors, lists, dictionaries, components,
 * transforms, lines and the camera: which edges count, what empty or degenerate input gives, and
 * which exception a bad call raises. The tests stand alone, but the random generator and the
 * screen size are shared state, so a test that depends on a seed or a view size sets it first.
 */
#include <gtest/gtest.h>

#include "platform/camera/Screen.h"

#include <map>
#include <stdexcept>
#include <string>

#include "core/foundation/BoundsExtensions.h"
#include "core/foundation/CameraHelper.h"
#include "core/foundation/ComponentExtensions.h"
#include "core/foundation/DataMapping.h"
#include "core/foundation/DictionaryExtensions.h"
#include "core/foundation/ListExtensions.h"
#include "core/foundation/MathHelper.h"
#include "core/foundation/TransformExtensions.h"
#include "core/foundation/VectorExtensions.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// A 2 × 2 × 2 box around the origin.
constexpr Bounds kUnit = Bounds({0, 0, 0}, {2, 2, 2});

// One row of the table: a box to hold against kUnit, the mode, and the expected answer.
struct IntersectCase {
    const char* name;
    Bounds other;
    bool is3D;
    bool expected;
    // GoogleTest finds this by its name and prints the row's name in a failure instead of its raw
    // bytes.
    friend void PrintTo(const IntersectCase& c, std::ostream* out) { *out << c.name; }
};

class Intersects2DTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(Intersects2DTest, IsStrictInTheAxesThatCount) {
    const IntersectCase& c = GetParam();
    EXPECT_EQ(BoundsExtensions::Intersects2D(kUnit, c.other, c.is3D), c.expected);
    EXPECT_EQ(BoundsExtensions::Intersects2D(c.other, kUnit, c.is3D), c.expected) << "symmetric";
}

// kUnit runs from -1 to 1 on each axis. A box at x 2 runs from 1 to 3 and shares just an edge,
// which is no overlap. In 3D mode x and z are compared, so a box at y 5 still meets it. The flat
// box has no depth, but its z of 0 lies strictly between -1 and 1, so it counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Intersects2DTest,
    ::testing::Values(IntersectCase{"Overlap", Bounds({1.5f, 0.5f, 0}, {2, 2, 2}), false, true},
                      IntersectCase{"SharedEdgeInX", Bounds({2, 0, 0}, {2, 2, 2}), false, false},
                      IntersectCase{"SharedEdgeInY", Bounds({0, 2, 0}, {2, 2, 2}), false, false},
                      IntersectCase{"ApartInZOnlyCountsIn3D", Bounds({0, 0, 5}, {2, 2, 2}), false, true},
                      IntersectCase{"ApartInZ3D", Bounds({0, 0, 5}, {2, 2, 2}), true, false},
                      IntersectCase{"ApartInYIgnoredIn3D", Bounds({0, 5, 0.5f}, {2, 2, 2}), true, true},
                      IntersectCase{"Inside", Bounds({0.2f, 0.2f, 0}, {0.1f, 0.1f, 0}), false, true},
                      IntersectCase{"FlatBoxesTouchingIn3D", Bounds({0, 0, 0}, {2, 2, 0}), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the overlap test, a point on the edge is inside: x 1 is in, 1.001 is out. The Vec3 and
// Vec2 overloads must agree on this.
TEST(BoundsExtensions, Contains2DIsInclusiveAndIgnoresZ) {
    EXPECT_TRUE(BoundsExtensions::Contains2D(kUnit, Vec3{1, 1, 0}));
    EXPECT_TRUE(BoundsExtensions::Contains2D(kUnit, Vec3{-1, 0.3f, 99}));
    EXPECT_TRUE(BoundsExtensions::Contains2D(kUnit, Vec2{0, -1}));
    EXPECT_FALSE(BoundsExtensions::Contains2D(kUnit, Vec3{1.001f, 0, 0}));
    EXPECT_FALSE(BoundsExtensions::Contains2D(kUnit, Vec2{0, -1.001f}));
}

TEST(VectorExtensions, Conventions) {
    // Without the flag x and y count, with it x and z: both calls add 9 and 16, and the 12 is left
    // out.
    EXPECT_FLOAT_EQ(VectorExtensions::Magnitude2DSqr({3, 4, 12}), 25.0f);
    EXPECT_FLOAT_EQ(VectorExtensions::Magnitude2DSqr({3, 12, 4}, true), 25.0f);
    // The z of -5 plays no part until the flag is set.
    EXPECT_FLOAT_EQ(VectorExtensions::Min({3, 2, -5}), 2.0f);
    EXPECT_FLOAT_EQ(VectorExtensions::Min({3, 2, -5}, true), -5.0f);
    EXPECT_EQ(VectorExtensions::ToVector3(2), (Vec3{2, 2, 2}));
    EXPECT_EQ(VectorExtensions::ToVector3(2, true), (Vec3{2, 0, 2}));
}

TEST(VectorExtensions, RangeClampsItsDelta) {
    struct Case {
        float delta, expected;
    };
    // The delta is held to 0 to 1 before blending: 1.5 gives the end 4, -1 the start 2, and 0.5
    // the middle 3.
    for (Case c : {Case{1.5f, 4}, Case{-1, 2}, Case{0, 2}, Case{1, 4}, Case{0.5f, 3}})
        EXPECT_FLOAT_EQ(VectorExtensions::Range({2, 4}, c.delta), c.expected) << "delta " << c.delta;
    // 4 + (2 - 4) * 0.25 = 3.5, so the ends are not sorted first.
    EXPECT_FLOAT_EQ(VectorExtensions::Range({4, 2}, 0.25f), 3.5f) << "a reversed range runs backwards";
}

TEST(VectorExtensions, RandomStaysInTheRangeAndFollowsTheSeed) {
    Random::Seed(11);
    // Both start beyond the far end of the range, so the first draw replaces them.
    float lo = 10, hi = -10;
    std::vector<float> first;
    for (int i = 0; i < 2000; ++i) {
        float v = VectorExtensions::Random({-1, 1});
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (i < 5) first.push_back(v);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    // Staying inside the range is not enough: 2000 draws must also come close to both ends.
    EXPECT_LT(lo, -0.9f);
    EXPECT_GT(hi, 0.9f);
    // The same seed must repeat the first five draws exactly, so nothing else may draw between
    // here and the loop.
    Random::Seed(11);
    for (float v : first) EXPECT_EQ(VectorExtensions::Random({-1, 1}), v);
    EXPECT_EQ(VectorExtensions::Random({3, 3}), 3.0f);
}

TEST(VectorExtensions, RandomOfARangeGivenHighToLowStillDrawsBetweenItsEnds) {
    Random::Seed(5);
    float lo = 10, hi = -10;
    for (int i = 0; i < 500; ++i) {
        float v = VectorExtensions::Random({4, 2});
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 2.0f);
    EXPECT_LE(hi, 4.0f);
    // Rules out a reversed range that collapses to one end: 500 draws come within 0.1 of each.
    EXPECT_LT(lo, 2.1f);
    EXPECT_GT(hi, 3.9f);
}

// An empty list answers with a neutral value of its type, 0 for int and Color::Clear() for Color,
// whether or not removal is asked for.
TEST(ListExtensions, RandomElement) {
    // Must exist before the calls whose silence it is to prove.
    LogCapture log;
    std::vector<int> empty;
    EXPECT_EQ(ListExtensions::RandomElement(empty), 0);
    EXPECT_EQ(ListExtensions::RandomElement(empty, true), 0);
    EXPECT_TRUE(log.Entries().empty()) << "an empty list is no error";
    std::vector<Color> noColors;
    EXPECT_EQ(ListExtensions::RandomElement(noColors), Color::Clear());

    Random::Seed(5);
    std::vector<int> list{1, 2, 3, 4};
    std::set<int> seen;
    // With 200 draws from four values, a missing one points to a wrong index range rather than bad
    // luck, and the fixed seed makes the result repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(ListExtensions::RandomElement(list));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4})) << "every index in [0, count) can come";
    EXPECT_EQ(list.size(), 4u);
    // The flag takes the drawn element out of the list. The values are distinct, so none equal to
    // it may remain.
    int taken = ListExtensions::RandomElement(list, true);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(std::count(list.begin(), list.end(), taken), 0);
}

TEST(ListExtensions, ShuffleAndSwap) {
    std::vector<int> one{9};
    // One element or none leaves nothing to exchange, and the call must cope with both.
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
    std::vector<int> none;
    ListExtensions::Shuffle(none);

    Random::Seed(3);
    // Three elements have 3 * 2 * 1 = 6 orders, and the set keeps each once. A shuffle that forced
    // every element to move would reach just 2 of them.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u) << "every order of three can come";

    // std::vector<bool> hands out proxy objects instead of bool references, so a swap written for
    // plain references would not compile here.
    std::vector<bool> flags{true, false};
    ListExtensions::Swap(flags, 0, 1);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST(ListExtensions, RemoveFirstAndLast) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(ListExtensions::RemoveFirst(list), "a");
    EXPECT_EQ(ListExtensions::RemoveLast(list), "c");
    EXPECT_EQ(list, std::vector<std::string>{"b"});
    list.clear();
    // Both functions have the same signature, so one loop can check that each throws on the
    // emptied list.
    for (auto remove : {&ListExtensions::RemoveFirst<std::string>, &ListExtensions::RemoveLast<std::string>}) {
        try {
            remove(list);
            // By default FAIL() returns from the test instead of throwing, so the catch below does
            // not swallow it.
            FAIL() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "List is empty!");
        }
    }
}

TEST(ListExtensions, ChangeTypeAndToStringList) {
    const std::vector<std::string> texts{"0", "12", "+3", "-4"};
    // A leading plus is accepted, which std::from_chars alone would refuse.
    EXPECT_EQ(ListExtensions::ChangeType<int>(texts), (std::vector<int>{0, 12, 3, -4}));
    EXPECT_EQ(ListExtensions::ToStringList(std::vector<int>{0, 12, -4}), (std::vector<std::string>{"0", "12", "-4"}));
    // The shortest text is expected; std::to_string would give "0.500000".
    EXPECT_EQ(ListExtensions::ToStringList(std::vector<float>{0.5f}), (std::vector<std::string>{"0.5"}));
    EXPECT_EQ(ListExtensions::ChangeType<double>(std::vector<int>{2}), (std::vector<double>{2.0}));
    // The whole text must be a number that fits: empty text, trailing letters and a leading blank
    // throw, and so does 99999999999, which is above the 32-bit limit of 2147483647.
    for (const char* bad : {"", "x", "1x", " 1", "99999999999"})
        EXPECT_ANY_THROW(ListExtensions::ChangeType<int>(std::vector<std::string>{bad})) << bad;
}

TEST(DictionaryExtensions, ContainsKeys) {
    const std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
    // The flag decides what a partial match does: with some keys present and some not, true throws
    // and false answers false. All present or none present gives a plain answer either way.
    EXPECT_TRUE(DictionaryExtensions::ContainsKeyAll(dict, true, {"a", "b"}));
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyAll(dict, true, {"x", "y"})) << "none present is no partial";
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyAll(dict, false, {"a", "x"}));
    try {
        DictionaryExtensions::ContainsKeyAll(dict, true, {"a", "x"});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Dictionary does not contain ALL keys!");
    }
    EXPECT_TRUE(DictionaryExtensions::ContainsKeyAny(dict, {"x", "b"}));
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyAny(dict, {"x"}));
    const std::vector<std::string> noKeys;
    // Asking for no keys is a caller's error in both functions, with the same message: the first
    // pass tries ContainsKeyAll, the second ContainsKeyAny.
    for (int which = 0; which < 2; ++which) {
        try {
            if (which == 0) DictionaryExtensions::ContainsKeyAll(dict, false, noKeys);
            else DictionaryExtensions::ContainsKeyAny(dict, noKeys);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Must have at least one key set!");
        }
    }
}

TEST(DataMapping, HoldsAKeyAndItsData) {
    DataMapping<std::string, int> m{"privacy", 3};
    EXPECT_EQ(m.key, "privacy");
    EXPECT_EQ(m.data, 3);
}

// A component of another type, which the removals must leave in place.
class Grip : public Component {};
class Spare : public Component {
public:
    // Lets the test see that an immediate removal disables the component within the call, before
    // it is destroyed.
    int disabled = 0;
    int destroyed = 0;
    void OnDisable() override { ++disabled; }
    void OnDestroy() override { ++destroyed; }
};

TEST(ComponentExtensions, RemoveComponentDestroysTheFirstOneAtTheEndOfTheFrame) {
    TestWorld world;
    SceneObject& o = world.CreateObject("Hand");
    o.AddComponent<Grip>();
    // A Ref turns false once its component is destroyed, so it can still be asked afterwards,
    // where a plain pointer would dangle.
    Ref<Spare> first(&o.AddComponent<Spare>());
    Ref<Spare> second(&o.AddComponent<Spare>());

    // An object without such a component answers false and is no error.
    EXPECT_FALSE(ComponentExtensions::RemoveComponent<Spare>(world.CreateObject("Empty")));
    EXPECT_TRUE(ComponentExtensions::RemoveComponent<Spare>(o));
    EXPECT_TRUE(first) << "still there until the frame ends";
    // The end of the frame carries out the removal. The component added first goes, the second
    // stays.
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_NE(o.GetComponent<Grip>(), nullptr);

    // Immediate means disabled and no longer found, but not yet freed: the counter can still be
    // read through the Ref until the next step.
    EXPECT_TRUE(ComponentExtensions::RemoveComponent<Spare>(o, /*immediate=*/true));
    EXPECT_EQ(second->disabled, 1) << "out of the frame at once";
    EXPECT_FALSE(second->IsActiveAndEnabled());
    EXPECT_EQ(o.GetComponent<Spare>(), nullptr) << "and out of the look-ups";
    world.Step();
    EXPECT_FALSE(second);
}

TEST(TransformExtensions, ConfineMovesToTheNearestPointOfTheBoundsKeepingZ) {
    TestWorld world;
    SceneObject& parent = world.CreateObject("Room");
    // Puts local and world positions 10 apart in x, so confining the local position by mistake
    // would fail.
    parent.GetTransform().SetPosition({10, 0, 0});
    Transform& t = parent.CreateChild("Box").GetTransform();
    const Bounds area = Bounds::FromMinMax({0, 0, -1}, {4, 2, 1});
    // x 7 is drawn in to 4 and y -3 to 0, while z stays 5 although the area ends at z 1.
    t.SetPosition({7, -3, 5});
    TransformExtensions::Confine(t, area);
    EXPECT_EQ(t.Position(), (Vec3{4, 0, 5}));
    t.SetPosition({1, 1, -8});
    TransformExtensions::Confine(t, area);
    EXPECT_EQ(t.Position(), (Vec3{1, 1, -8})) << "inside stays";
}

TEST(TransformExtensions, SwapExchangesSiblingPlaces) {
    TestWorld world;
    SceneObject& parent = world.CreateObject("Shelf");
    for (const char* n : {"a", "b", "c", "d"}) parent.CreateChild(n);
    // Joins the children's names in sibling order, so one string shows the whole arrangement.
    auto names = [&] {
        std::string s;
        for (const auto& c : parent.Children()) s += c->Name();
        return s;
    };
    // Places 0 and 2 change hands, then places 3 and 1, so the earlier sibling comes first in one
    // call and second in the other. The siblings between them must not shift.
    TransformExtensions::Swap(parent.Find("a")->GetTransform(), parent.Find("c")->GetTransform());
    EXPECT_EQ(names(), "cbad");
    TransformExtensions::Swap(parent.Find("d")->GetTransform(), parent.Find("b")->GetTransform());
    EXPECT_EQ(names(), "cdab");

    // A root of its own, with no parent in common. The swap must be refused before anything moves,
    // as the unchanged order at the end shows.
    SceneObject& other = world.CreateObject("Other");
    try {
        TransformExtensions::Swap(parent.Find("a")->GetTransform(), other.GetTransform());
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't swap with non-sibling!");
    }
    EXPECT_EQ(names(), "cdab");
}

TEST(MathHelper, FindIntersection) {
    auto p = MathHelper::FindIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 1);
    EXPECT_FLOAT_EQ(p->y, 1);
    // The lines are infinite: segments that do not reach each other still meet.
    p = MathHelper::FindIntersection({0, 0}, {1, 0}, {5, 1}, {5, 2});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 5);
    EXPECT_FLOAT_EQ(p->y, 0);
    EXPECT_FALSE(MathHelper::FindIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2})) << "parallel";
}

TEST(MathHelper, ClosestPoints) {
    // The point is dropped onto the line at x 1, -3 and 9 in turn; the last two lie off the
    // segment and are held to its ends at 0 and 4.
    EXPECT_EQ(MathHelper::GetClosestPointOnFiniteLine(Vec2{1, 5}, Vec2{0, 0}, Vec2{4, 0}), (Vec2{1, 0}));
    EXPECT_EQ(MathHelper::GetClosestPointOnFiniteLine(Vec2{-3, 1}, Vec2{0, 0}, Vec2{4, 0}), (Vec2{0, 0}));
    EXPECT_EQ(MathHelper::GetClosestPointOnFiniteLine(Vec2{9, 1}, Vec2{0, 0}, Vec2{4, 0}), (Vec2{4, 0}));
    // Two equal ends give no direction to project on, so the answer is that point instead of a
    // division by zero.
    EXPECT_EQ(MathHelper::GetClosestPointOnFiniteLine(Vec2{9, 1}, Vec2{2, 2}, Vec2{2, 2}), (Vec2{2, 2}));
    EXPECT_EQ(MathHelper::GetClosestPointOnFiniteLine(Vec3{1, 1, 7}, Vec3{0, 0, 0}, Vec3{0, 0, 4}), (Vec3{0, 0, 4}));
    // The same point as above is not held to the end at 4, since the line runs on to x 9.
    EXPECT_EQ(MathHelper::GetClosestPointOnInfiniteLine(Vec3{9, 1, 0}, Vec3{0, 0, 0}, Vec3{4, 0, 0}), (Vec3{9, 0, 0}));
    EXPECT_EQ(MathHelper::GetClosestPointOnInfiniteLine(Vec3{9, 1, 0}, Vec3{2, 2, 2}, Vec3{2, 2, 2}), (Vec3{2, 2, 2}));
}

TEST(CameraHelper, SizeOfTheView) {
    TestWorld world;
    Screen::SetSize(2048, 1536);
    auto& camera = world.CreateObject("camera").AddComponent<Camera>();
    camera.orthographicSize = 7.68f;
    const Vec2 size = CameraHelper::Size(camera);
    // orthographicSize is half the view's height: 2 * 7.68 = 15.36 high, and 15.36 * 2048 / 1536 =
    // 20.48 wide.
    EXPECT_FLOAT_EQ(size.x, 20.48f);
    EXPECT_FLOAT_EQ(size.y, 15.36f);
}

TEST(CameraHelper, WorldBoundsOfTheMainCameraOncePerFrame) {
    TestWorld world;
    Screen::SetSize(400, 200);
    world.Step();
    // This read also fills the cache for the frame, so the camera added next goes unseen until the
    // world steps.
    EXPECT_EQ(CameraHelper::GetWorldBounds(), Bounds{}) << "no camera: empty bounds at the origin";
    auto& camera = world.CreateObject("camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({3, 1, -10});
    camera.orthographicSize = 5;
    EXPECT_EQ(CameraHelper::GetWorldBounds(), Bounds{}) << "the same frame reads the cache";
    world.Step();
    Bounds b = CameraHelper::GetWorldBounds();
    EXPECT_EQ(b.center, (Vec3{3, 1, 0}));
    // Half the height is 5, half the width 5 * 400 / 200 = 10. The centre takes the camera's x and
    // y, but its z is 0 and not -10.
    EXPECT_EQ(b.extents, (Vec3{10, 5, 0}));
    camera.GetTransform().SetPosition({100, 100, 0});
    EXPECT_EQ(CameraHelper::GetWorldBounds().center, (Vec3{3, 1, 0})) << "the same frame reads the cache";
    // The view ends at x 13. This box starts at 12 and meets it, the next starts at 13.1 and
    // misses. The third spans z 4 to 6, clear of the view's flat z of 0.
    EXPECT_TRUE(CameraHelper::Intersects(Bounds({13, 1, 0}, {2, 2, 2}))) << "touching counts";
    EXPECT_FALSE(CameraHelper::Intersects(Bounds({14.1f, 1, 0}, {2, 2, 2})));
    EXPECT_FALSE(CameraHelper::Intersects(Bounds({3, 1, 5}, {2, 2, 2}))) << "z counts too";
    world.Step();
    EXPECT_EQ(CameraHelper::GetWorldBounds().center, (Vec3{100, 100, 0}));
}

}  // namespace
}  // namespace Orvel::Core
