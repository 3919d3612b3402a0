/*
 * Checks the order and timing of a teleport: the wait, the hide with a puff, the hidden time, the
 * move and the show. The fixture builds a figure and a spot for each test, and the tests step the
 * world's time to just before or after each moment. One test runs the whole sequence, the others
 * the show, or the hide and the show, on their own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/content/Teleport.h"
#include "core/physics/PhysicsObject.h"
#include "platform/data/Instantiate.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/core/content/ContentFixture.h"

namespace Orvel::Core::testing {
namespace {

// A plain physics toy stands in for a figure: the teleport hides it with a puff at the spot's
// source point, keeps it hidden for its hidden duration and shows it at the target point.
class TeleportTest : public ContentTest {
protected:
    TeleportTest() {
        figure = &Instantiate(*Find("Templates/Ball"), {-3, -6, 0}, 0);
        figure->SetName("Figure");
        figure->SetActive(true);
        SceneObject& spot = world.CreateObject("Spot");
        // Kept inactive until the target, source and timings are set, so that the teleport starts
        // fully wired.
        spot.SetActive(false);
        SceneObject& source = spot.CreateChild("Source");
        source.GetTransform().SetPosition({-3, -5, 0});
        SceneObject& puff = spot.CreateChild("Puff");
        particles = &puff.AddComponent<ParticleSystem>();
        // Particles played at the start would blur the later count of 12.
        particles->playOnAwake = false;
        teleport = &spot.AddComponent<Teleport>();
        teleport->target = figure;
        teleport->emitSource = &source.GetTransform();
        teleport->particles = particles;
        teleport->emitCount = 12;
        teleport->hiddenDuration = 0.5f;
        spot.SetActive(true);
        world.StepSeconds(0.5f);
    }
    Vec3 PuffAt() const { return particles->GetTransform().Position(); }

    SceneObject* figure = nullptr;
    ParticleSystem* particles = nullptr;
    Teleport* teleport = nullptr;
};

TEST_F(TeleportTest, HidesWithAPuffStaysHiddenForItsDurationAndShowsAtTheTarget) {
    bool done = false;
    teleport->Perform(Vec3{4, -6.5f, 0}, 0.1f, false, [&] { done = true; });
    // The delay ends at 0.1 s: this looks at 0.05 s, the next step at 0.15 s.
    world.StepSeconds(0.05f);
    EXPECT_TRUE(figure->ActiveSelf()) << "waits for the delay";
    world.StepSeconds(0.1f);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_GE(particles->ParticleCount(), 12) << "a puff where it vanished";
    EXPECT_NEAR(PuffAt().x, -3, 1e-4f);
    EXPECT_NEAR(PuffAt().y, -5, 1e-4f);

    // Now 0.55 s; hidden since about 0.1 s for 0.5 s, so the move is due at about 0.6 s.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(figure->ActiveSelf()) << "hidden for its hidden duration";
    EXPECT_NEAR(figure->GetTransform().Position().x, -3, 0.01f);
    // Now 0.63 s: moved, but the show takes another 0.1 s and is due at about 0.7 s.
    world.StepSeconds(0.08f);
    EXPECT_NEAR(figure->GetTransform().Position().x, 4, 0.01f) << "moved to the target before showing";
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_FALSE(done);
    world.StepSeconds(0.15f);
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_TRUE(done);
    EXPECT_NEAR(figure->GetTransform().Position().y, -6.5f, 0.05f);
}

TEST_F(TeleportTest, OnlyShowSkipsTheHideAndShowsAfterAPuffAndATenthOfASecond) {
    figure->SetActive(false);
    teleport->Perform(true);
    world.StepSeconds(0.15f);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_GE(particles->ParticleCount(), 12);
    // Still hidden at 0.15 s and visible by 0.25 s, so the show falls between the two.
    world.StepSeconds(0.1f);
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_NEAR(figure->GetTransform().Position().x, -3, 0.01f) << "shown where it was";
}

TEST_F(TeleportTest, HideAndShowAloneAnswerHowLongTheyTake) {
    EXPECT_FLOAT_EQ(teleport->PerformHide(), 0.5f);
    EXPECT_FALSE(figure->ActiveSelf()) << "at once";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(figure->ActiveSelf()) << "stays hidden until shown";
    // The move happens within the call, the showing only after the returned 0.1 s.
    EXPECT_FLOAT_EQ(teleport->PerformShow(Vec3{1, -6, 0}), 0.1f);
    EXPECT_NEAR(figure->GetTransform().Position().x, 1, 0.01f);
    world.StepSeconds(0.15f);
    EXPECT_TRUE(figure->ActiveSelf());
}

}  // namespace
}  // namespace Orvel::Core::testing
