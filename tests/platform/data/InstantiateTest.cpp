/*
 * Checks that Instantiate makes independent copies, both of template assets and of live objects in
 * a world. References that point inside the copied subtree must lead to the matching part of the
 * copy, while references to objects outside it keep their target. The template tests fetch assets
 * by name; the clone tests share one live subtree built in a constructor, and compare each copy
 * with the pointers kept to the original. The created and enabled counters of DataProbe show when
 * the lifecycle calls run: within the call for an active copy, on activation for an inactive one.
 */
#include <gtest/gtest.h>

#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataFixture.h"

namespace Orvel::DataTest {
namespace {

class InstantiateTest : public DataFixture {};

TEST_F(InstantiateTest, TwoCopiesOfATemplateEachPointIntoThemselves) {
    std::string error;
    Asset<Template> basket = Assets().Get<Template>("Basket", &error);
    ASSERT_TRUE(basket) << error;
    SceneObject& shelf = world.CreateObject("Shelf");
    // A parent away from the origin tells world space from local space: were the pose taken
    // relative to the shelf, b would land at (15, 6, 0) and its handle could not read (5, 7, 0)
    // below.
    shelf.GetTransform().SetPosition({10, 0, 0});

    SceneObject& a = Instantiate(*basket, Vec3(1, 2, 0), 0, &shelf);
    SceneObject& b = Instantiate(*basket, Vec3(5, 6, 0), 0, &shelf);
    ASSERT_NE(&a, &b);
    EXPECT_EQ(a.Parent(), &shelf);
    EXPECT_EQ(b.Parent(), &shelf);

    // Every lookup starts from the copy under test, so a reference left pointing into the template
    // or into the other copy fails for at least one of the two.
    for (SceneObject* copy : {&a, &b}) {
        SceneObject* handle = copy->Find("Handle");
        ASSERT_NE(handle, nullptr);
        DataProbe* probe = copy->GetComponent<DataProbe>();
        DataProbe* handleProbe = handle->GetComponent<DataProbe>();
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(handleProbe, nullptr);
        EXPECT_EQ(probe->target.Get(), handle);
        EXPECT_EQ(probe->buddy.Get(), handleProbe);
        EXPECT_EQ(probe->pivot.Get(), &copy->GetTransform());
        EXPECT_EQ(handleProbe->buddy.Get(), probe);
        EXPECT_EQ(handleProbe->count, 9);
        EXPECT_EQ(probe->onTap.target.Get(), handleProbe);
        // Creation and enabled ran inside the call, with the final pose.
        EXPECT_EQ(probe->created, 1);
        EXPECT_EQ(probe->enabled, 1);
        EXPECT_EQ(handleProbe->created, 1);
    }
    EXPECT_EQ(a.GetComponent<DataProbe>()->positionAtCreate, Vec3(1, 2, 0));
    EXPECT_EQ(b.GetComponent<DataProbe>()->positionAtCreate, Vec3(5, 6, 0));
    // The child follows its copied parent: the handle sits one unit above b, which was placed at
    // (5, 6, 0).
    EXPECT_EQ(b.Find("Handle")->GetTransform().Position(), Vec3(5, 7, 0));
    // Only b's handle may count the ping; a's count staying 0 shows that the copies do not share
    // an action target.
    EXPECT_TRUE(b.GetComponent<DataProbe>()->onTap.Invoke());
    EXPECT_EQ(b.Find("Handle")->GetComponent<DataProbe>()->pings, 1);
    EXPECT_EQ(a.Find("Handle")->GetComponent<DataProbe>()->pings, 0);

    // The template itself never comes alive.
    EXPECT_EQ(basket->Root().GetComponent<DataProbe>()->created, 0);
    EXPECT_FALSE(basket->Root().ActiveInHierarchy());
}

TEST_F(InstantiateTest, ATemplateReferencedByAFieldCanBeInstantiatedFromIt) {
    Asset<Template> crate = Assets().Get<Template>("Crate");
    ASSERT_TRUE(crate);
    SceneObject& copy = Instantiate(*crate);
    DataProbe* probe = copy.GetComponent<DataProbe>();
    ASSERT_TRUE(probe->spawn);
    EXPECT_EQ(probe->spawn.Name(), "Basket");
    // The asset held by the field is dereferenced like one fetched from the catalogue, so one
    // instance can spawn the next without knowing its name.
    SceneObject& basket = Instantiate(*probe->spawn);
    EXPECT_EQ(basket.Name(), "Basket");
    EXPECT_TRUE(basket.ActiveInHierarchy());
}

TEST_F(InstantiateTest, ATemplateThatNamesItselfLoadsWithoutThatField) {
    std::string error;
    // The self-reference costs only the field: the load still succeeds, spawn stays empty and the
    // reason goes to the log.
    Asset<Template> loop = Assets().Get<Template>("Loop", &error);
    ASSERT_TRUE(loop) << error;
    EXPECT_FALSE(loop->Root().GetComponent<DataProbe>()->spawn);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "field 'spawn': missing Template 'Loop': it refers to itself"));
}

// A live subtree: Crate has a probe pointing at its own child and at an object outside.
class CloneTest : public DataFixture {
protected:
    // Sets up one reference of each kind, some inward and some outward, plus plain values that
    // differ from the defaults. The lid and its probe are made before the crate's probe so that
    // there is something to point at.
    CloneTest() {
        outside = &world.CreateObject("Outside");
        outsideProbe = &outside->AddComponent<DataProbe>();
        original = &world.CreateObject("Crate");
        original->GetTransform().SetLocalPosition({2, 3, 0});
        original->SetLayer(5);
        lid = &original->CreateChild("Lid");
        lidProbe = &lid->AddComponent<DataProbe>();
        SceneObject& hidden = original->CreateChild("Hidden");
        hidden.SetActive(false);
        probe = &original->AddComponent<DataProbe>();
        probe->target = lid;
        probe->buddy = lidProbe;
        // One inner and one outer entry in the same list: remapping has to decide per element, not
        // per field.
        probe->targets = {Ref<SceneObject>(lid), Ref<SceneObject>(outside)};
        probe->onTap = Action{Ref<Component>(outsideProbe), "Ping", {}};
        probe->steps = {Action{Ref<Component>(lidProbe), "Add", 2}};
        probe->pivot = &outside->GetTransform();
        probe->count = 41;  // changed at run time: the copy takes the current value
        probe->mood = EMood::Sleepy;
        probe->names = {"x"};
        lidProbe->buddy = outsideProbe;
        lidListener = &lid->AddComponent<OtherProbe>();
        // The field holds an interface pointer, whose address may differ from that of the
        // component, so the tests compare through the same cast.
        probe->listener = static_cast<IListener*>(lidListener);
        // The copy must take over this flag: its lid probe is created (created is 1) but gets no
        // enabled call (enabled stays 0).
        lidProbe->SetEnabled(false);
    }

    // These pointers do not own anything; the objects belong to the world, so they must not be
    // read once a test has destroyed their target.
    SceneObject* outside = nullptr;
    DataProbe* outsideProbe = nullptr;
    SceneObject* original = nullptr;
    SceneObject* lid = nullptr;
    DataProbe* lidProbe = nullptr;
    DataProbe* probe = nullptr;
    OtherProbe* lidListener = nullptr;
};

TEST_F(CloneTest, InnerReferencesAreRemappedAndOuterOnesKept) {
    SceneObject& copy = Instantiate(*original);
    ASSERT_NE(&copy, original);
    SceneObject* copyLid = copy.Find("Lid");
    ASSERT_NE(copyLid, nullptr);
    auto* c = copy.GetComponent<DataProbe>();
    auto* cLid = copyLid->GetComponent<DataProbe>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(cLid, nullptr);

    EXPECT_EQ(c->target.Get(), copyLid);
    EXPECT_EQ(c->buddy.Get(), cLid);
    ASSERT_EQ(c->targets.size(), 2u);
    EXPECT_EQ(c->targets[0].Get(), copyLid);
    EXPECT_EQ(c->targets[1].Get(), outside);
    EXPECT_EQ(c->pivot.Get(), &outside->GetTransform());
    EXPECT_EQ(c->onTap.target.Get(), outsideProbe);
    ASSERT_EQ(c->steps.size(), 1u);
    EXPECT_EQ(c->steps[0].target.Get(), cLid);
    EXPECT_EQ(cLid->buddy.Get(), outsideProbe);
    EXPECT_EQ(c->listener.Get(), static_cast<IListener*>(copyLid->GetComponent<OtherProbe>()));

    EXPECT_EQ(c->count, 41);
    EXPECT_EQ(c->mood, EMood::Sleepy);
    EXPECT_EQ(c->names, std::vector<std::string>{"x"});
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vec3(2, 3, 0));
    EXPECT_FALSE(copy.Find("Hidden")->ActiveSelf());
    EXPECT_FALSE(cLid->Enabled());
    EXPECT_EQ(cLid->enabled, 0);
    EXPECT_EQ(cLid->created, 1);
    EXPECT_EQ(c->created, 1);

    // The original is untouched.
    EXPECT_EQ(probe->target.Get(), lid);
    // Still 1: copying a live object must not run its creation call a second time.
    EXPECT_EQ(probe->created, 1);
}

TEST_F(CloneTest, ACopyOfAnInactiveSubtreeStaysDormant) {
    original->SetActive(false);
    // The pose is applied although the copy is inactive, while the creation call waits until
    // SetActive(true) below.
    SceneObject& copy = Instantiate(*original, Vec3(7, 8, 0), 45);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetComponent<DataProbe>()->created, 0);
    EXPECT_EQ(copy.GetTransform().Position(), Vec3(7, 8, 0));
    EXPECT_FLOAT_EQ(copy.GetTransform().Rotation(), 45);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<DataProbe>()->created, 1);
}

TEST_F(CloneTest, InstantiatingAComponentGivesTheCopysComponent) {
    // Only the lid is copied here, so the buddy on the outside object counts as an outer reference
    // and is kept.
    DataProbe& copyLid = Instantiate(*lidProbe, outside);
    EXPECT_NE(&copyLid, lidProbe);
    // The component's object is copied, under the given parent.
    EXPECT_EQ(copyLid.GetObject().Name(), "Lid");
    EXPECT_EQ(copyLid.GetObject().Parent(), outside);
    EXPECT_EQ(copyLid.buddy.Get(), outsideProbe);
}

TEST_F(CloneTest, ACopyOutlivesTheOriginalAndItsOuterReferencesReadAsGone) {
    SceneObject& copy = Instantiate(*original);
    // A Ref turns false when its object is gone, which makes it fit to ask whether the copy
    // survived; a raw pointer could not tell.
    Ref<SceneObject> copyRef(&copy);
    world.Destroy(*outside);
    world.Destroy(*original);
    world.Step();
    ASSERT_TRUE(copyRef);
    auto* c = copy.GetComponent<DataProbe>();
    EXPECT_TRUE(c->target) << "inner reference points into the copy";
    EXPECT_FALSE(c->onTap.target);
    // Invoking an action whose target is gone returns false and logs a warning instead of calling
    // into a destroyed component.
    EXPECT_FALSE(c->onTap.Invoke());
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "Action target is gone: Ping"));
}

// Can be added from code, but has no entry in the component registry, which copying depends on.
class Unregistered : public Component {};

TEST_F(CloneTest, AComponentWithoutRegistrationIsReportedAndLeftOut) {
    lid->AddComponent<Unregistered>();
    SceneObject& copy = Instantiate(*original);
    // Only the unregistered component is dropped; the lid itself and its registered probe are
    // still copied, and the error gives the path of the original object.
    EXPECT_EQ(copy.Find("Lid")->GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy.Find("Lid")->GetComponent<DataProbe>(), nullptr);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error,
                                   "Instantiate: component 'Unregistered' on 'Crate/Lid' is not registered and is not copied"));
}

}  // namespace
}  // namespace Orvel::DataTest
