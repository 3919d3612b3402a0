/*
 * Tests what happens when a component callback changes the scene hierarchy while an activation,
 * deactivation or destruction of P is still passing through it. Each probe appends one letter per
 * callback to a shared history, and one chosen probe also runs a one-shot action from the case
 * table. A test arms that action, starts the walk, compares the letters gained since then with the
 * table and checks the final hierarchy as a whole. Arming takes the snapshot the comparison counts
 * from, so it comes right before the walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// Each probe writes its calls into a history by tag: c(reate), e(nable), d(isable), x (destroy).
using Histories = std::map<std::string, std::string>;

enum class When { Enable, Disable, Destroy };

struct Probe : Component {
    Probe(Histories& h, std::string t) : histories(&h), tag(std::move(t)) {}
    Histories* histories;
    std::string tag;
    When when = When::Enable;
    std::function<void()> action;  // runs once, at `when`

    void OnCreate() override { Write('c'); }
    void OnEnable() override {
        Write('e');
        Run(When::Enable);
    }
    void OnDisable() override {
        Write('d');
        Run(When::Disable);
    }
    void OnDestroy() override {
        Write('x');
        Run(When::Destroy);
    }

private:
    void Write(char call) { (*histories)[tag] += call; }
    void Run(When now) {
        if (now != when || !action) return;
        auto run = std::move(action);
        // Cleared by hand because a moved-from std::function has an unspecified value, and cleared
        // before the call because the same callback can come again: in
        // AReactivatesPWhileItIsDisabled A is disabled twice, and the second time finds nothing to
        // run.
        action = nullptr;
        run();
    }
};

// P with children A, B and C in that order, and an unrelated root Out; one probe each.
class HierarchyWalk : public testing::Test {
public:
    HierarchyWalk() {
        for (SceneObject* o : {&p, &a, &b, &c, &out}) AddProbe(*o, o->Name());
    }

    Probe& AddProbe(SceneObject& object, const std::string& tag) {
        return object.AddComponent<Probe>(histories, tag);
    }
    SceneObject& Named(const std::string& name) {
        for (SceneObject* o : {&p, &a, &b, &c, &out})
            if (o->Name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    Probe& ProbeOf(SceneObject& object) { return *object.GetComponent<Probe>(); }

    // What the hierarchy says once the walk is over: every object's state follows its parent's,
    // and a probe is enabled exactly when its object is active.
    void ExpectConsistent() {
        std::vector<SceneObject*> all;
        // Starting from the scenes rather than the fixture's references picks up objects made
        // during the walk, such as D, and keeps clear of destroyed ones.
        for (const auto& scene : world.LoadedScenes())
            for (const auto& root : scene->Roots()) Collect(*root, all);
        for (SceneObject* o : all) {
            const bool parentActive = o->Parent() ? o->Parent()->ActiveInHierarchy() : true;
            EXPECT_EQ(o->ActiveInHierarchy(), parentActive && o->ActiveSelf()) << o->Name();
            // A probe marked by Destroy no longer has to match its object: in ARemovesBsProbe B
            // ends up active while its probe is on the way out.
            for (const auto& component : o->Components())
                if (auto* probe = dynamic_cast<Probe*>(component.get()); probe && !probe->IsDestroyPending()) {
                    const std::string& h = histories[probe->tag];
                    // Only a trailing 'e' means enabled: "ced" and "cedx" are off, and so is a
                    // probe that was never called.
                    const bool enabled = !h.empty() && h.back() == 'e';
                    EXPECT_EQ(enabled, o->ActiveInHierarchy()) << probe->tag << ": " << h;
                    // A doubled call can hide behind a right last letter: "cee" ends in 'e' and
                    // passes the check above.
                    EXPECT_EQ(h.find("ee"), std::string::npos) << probe->tag << " enabled twice: " << h;
                    EXPECT_EQ(h.find("dd"), std::string::npos) << probe->tag << " disabled twice: " << h;
                }
        }
    }
    static void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
        out.push_back(&o);
        for (const auto& child : o.Children()) Collect(*child, out);
    }

    // Public, for the table's actions.

    Histories histories;
    // Declared after the histories, so it is destroyed before them and a callback made while it
    // goes down still has a map to write to.
    TestWorld world;
    SceneObject& p = world.CreateObject("P");
    SceneObject& a = p.CreateChild("A");
    SceneObject& b = p.CreateChild("B");
    SceneObject& c = p.CreateChild("C");
    SceneObject& out = world.CreateObject("Out");
};

struct WalkCase {
    // Doubles as the test's name suffix, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    When when;
    const char* caller;
    std::function<void(HierarchyWalk&)> action;
    // A tag left out is not compared: AMovesToTheRoot, for one, says nothing about P's calls.
    Histories expected;    // the calls since the walk started
    const char* parentOfA;  // "" for a root, null when A is gone
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// The walk under test: P goes active, P goes inactive, or P is destroyed.
class ActivationWalk : public HierarchyWalk, public testing::WithParamInterface<WalkCase> {
protected:
    Histories before;  // at the start of the walk
    // Sets the caller's action; the expected calls count from here.
    void Arm() {
        const WalkCase& c = GetParam();
        Probe& caller = ProbeOf(Named(c.caller));
        caller.when = c.when;
        caller.action = [this, &c] { c.action(*this); };
        before = histories;
    }
    void ExpectOutcome() {
        const WalkCase& c = GetParam();
        // Cuts off what was there before: when activating, A's history goes from "ced" to "cede",
        // and from position 3 on that is "e". A tag first seen during the walk, such as A2, has no
        // earlier history, so its whole "ce" is compared.
        for (const auto& [tag, history] : c.expected)
            EXPECT_EQ(histories[tag].substr(before[tag].size()), history) << tag;
        if (c.parentOfA) {
            SceneObject* parent = a.Parent();
            EXPECT_EQ(parent ? parent->Name() : std::string(), c.parentOfA);
        }
        ExpectConsistent();
    }
};

using H = HierarchyWalk;

class Activating : public ActivationWalk {};

TEST_P(Activating, ReachesEveryChildOnceWhateverTheCallsDo) {
    p.SetActive(false);
    Arm();
    p.SetActive(true);
    ExpectOutcome();
}

// In ADeactivatesItsParent the nested call undoes what the walk has done so far, so P and A each
// read "ed". A child that moves after its enable call keeps a single 'e', wherever it lands.
INSTANTIATE_TEST_SUITE_P(Calls, Activating, testing::Values(
    WalkCase{"AMovesUnderALaterSibling", When::Enable, "A", [](H& t) { t.a.GetTransform().SetParent(&t.c.GetTransform()); },
             {{"P", "e"}, {"A", "e"}, {"B", "e"}, {"C", "e"}}, "C"},
    WalkCase{"AMovesToTheRoot", When::Enable, "A", [](H& t) { t.a.GetTransform().SetParent(nullptr); },
             {{"A", "e"}, {"B", "e"}, {"C", "e"}}, ""},
    WalkCase{"CMovesIntoTheWalkedA", When::Enable, "C", [](H& t) { t.c.GetTransform().SetParent(&t.a.GetTransform()); },
             {{"A", "e"}, {"B", "e"}, {"C", "e"}}, "P"},
    WalkCase{"AMovesUnderOutAndBack", When::Enable, "A",
             [](H& t) {
                 t.a.GetTransform().SetParent(&t.out.GetTransform());
                 t.a.GetTransform().SetParent(&t.p.GetTransform());
             },
             {{"A", "e"}, {"B", "e"}, {"C", "e"}}, "P"},
    WalkCase{"ADeactivatesItsParent", When::Enable, "A", [](H& t) { t.p.SetActive(false); },
             {{"P", "ed"}, {"A", "ed"}, {"B", ""}, {"C", ""}}, "P"},
    WalkCase{"AMovesALiveObjectUnderTheUnwalkedB", When::Enable, "A",
             [](H& t) { t.out.GetTransform().SetParent(&t.b.GetTransform()); },
             {{"Out", ""}, {"B", "e"}, {"C", "e"}}, "P"},
    WalkCase{"AAddsProbesToItselfAndToB", When::Enable, "A",
             [](H& t) {
                 t.AddProbe(t.a, "A2");
                 t.AddProbe(t.b, "B2");
             },
             {{"A", "e"}, {"A2", "ce"}, {"B", "e"}, {"B2", "ce"}, {"C", "e"}}, "P"},
    WalkCase{"ARemovesBsProbe", When::Enable, "A", [](H& t) { t.world.Destroy(t.ProbeOf(t.b)); },
             {{"A", "e"}, {"B", ""}, {"C", "e"}}, "P"},
    WalkCase{"ACreatesAChildOfP", When::Enable, "A", [](H& t) { t.AddProbe(t.p.CreateChild("D"), "D"); },
             {{"A", "e"}, {"B", "e"}, {"C", "e"}, {"D", "ce"}}, "P"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

class Deactivating : public ActivationWalk {};

TEST_P(Deactivating, ReachesEveryChildOnceWhateverTheCallsDo) {
    Arm();
    p.SetActive(false);
    ExpectOutcome();
}

// In AMovesToTheRoot A leaves the inactive P and becomes an active root, hence "de"; under C it
// still hangs below P and stays at "d".
INSTANTIATE_TEST_SUITE_P(Calls, Deactivating, testing::Values(
    WalkCase{"AMovesUnderALaterSibling", When::Disable, "A", [](H& t) { t.a.GetTransform().SetParent(&t.c.GetTransform()); },
             {{"P", "d"}, {"A", "d"}, {"B", "d"}, {"C", "d"}}, "C"},
    WalkCase{"AMovesToTheRoot", When::Disable, "A", [](H& t) { t.a.GetTransform().SetParent(nullptr); },
             {{"A", "de"}, {"B", "d"}, {"C", "d"}}, ""},
    WalkCase{"CMovesIntoTheWalkedA", When::Disable, "C", [](H& t) { t.c.GetTransform().SetParent(&t.a.GetTransform()); },
             {{"A", "d"}, {"B", "d"}, {"C", "d"}}, "P"},
    WalkCase{"AActivatesItsParentAgain", When::Disable, "A", [](H& t) { t.p.SetActive(true); },
             {{"P", "de"}, {"A", "de"}, {"B", ""}, {"C", ""}}, "P"},
    WalkCase{"AAddsAProbeToB", When::Disable, "A", [](H& t) { t.AddProbe(t.b, "B2"); },
             {{"B", "d"}, {"B2", ""}, {"C", "d"}}, "P"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

class Destroying : public ActivationWalk {};

TEST_P(Destroying, CallsEveryComponentThatGoesOnce) {
    Arm();
    world.Destroy(p);
    // Destroy only marks P; the callbacks, and with them the armed action, run when the step ends
    // the frame.
    world.Step();
    ExpectOutcome();
}

// B's "de" in the first case shows the order: B was disabled before A's OnDestroy ran, so the move
// to the root enables it again. A itself reads "dxce" when it moves out: its probe has already had
// its destroy call, so it starts over with a create call.
INSTANTIATE_TEST_SUITE_P(Calls, Destroying, testing::Values(
    WalkCase{"ASavesBByMovingItToTheRoot", When::Destroy, "A", [](H& t) { t.b.GetTransform().SetParent(nullptr); },
             {{"P", "dx"}, {"A", "dx"}, {"B", "de"}, {"C", "dx"}}, nullptr},
    WalkCase{"AMovesItselfOutAndLivesOnAfresh", When::Destroy, "A", [](H& t) { t.a.GetTransform().SetParent(nullptr); },
             {{"A", "dxce"}, {"B", "dx"}, {"C", "dx"}}, ""},
    WalkCase{"AMovesALiveObjectIntoTheDoomedOnes", When::Destroy, "A",
             [](H& t) { t.out.GetTransform().SetParent(&t.c.GetTransform()); },
             {{"A", "dx"}, {"B", "dx"}, {"C", "dx"}, {"Out", "dx"}}, nullptr},
    WalkCase{"AReactivatesPWhileItIsDisabled", When::Disable, "A",
             [](H& t) {
                 // By now the walk has disabled P and A but not B. Switching P back on enables P
                 // and A, and the destruction then disables them a second time, giving "dedx",
                 // while B gets a plain "dx".
                 t.p.SetActive(false);
                 t.p.SetActive(true);
             },
             {{"P", "dedx"}, {"A", "dedx"}, {"B", "dx"}, {"C", "dx"}}, nullptr},
    WalkCase{"ACreatesAChildOfTheDoomedP", When::Destroy, "A", [](H& t) { t.AddProbe(t.p.CreateChild("D"), "D"); },
             {{"A", "dx"}, {"B", "dx"}, {"C", "dx"}, {"D", ""}}, nullptr}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel
