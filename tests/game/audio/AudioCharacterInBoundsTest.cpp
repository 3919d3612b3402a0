// A figure dragged through an area sounds while inside and a moment after it has left.
#include "game/audio/AudioCharacterInBounds.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Game {
namespace {

using Kind = AudioEventKind;

class AudioInBoundsTest : public Core::Testing::CharacterTest {
protected:
    // A towel: a 2 x 2 area at x = 4 with a looping rub.
    AudioCharacterInBounds& Towel(bool requireHit) {
        SceneObject& towel = world.CreateObject("Towel");
        towel.GetTransform().SetPosition({4, 1, 0});
        auto& area = towel.AddComponent<BoxCollider>();
        area.SetSize({2, 2});
        area.SetIsTrigger(true);
        auto& source = towel.AddComponent<AudioSource>();
        source.SetClip(Orvel::Testing::SineClip("Rub", 300, 1.0f));
        source.SetLoop(true);
        auto& sound = towel.AddComponent<AudioCharacterInBounds>();
        sound.requireHit = requireHit;
        return sound;
    }
    AudioSource& Source(AudioCharacterInBounds& s) { return *s.GetObject().GetComponent<AudioSource>(); }
    int Count(Kind kind) { return world.GetModule<AudioEngine>().Record()->Count(kind, "Rub"); }
};

TEST_F(AudioInBoundsTest, DraggingAFigureThroughPlaysAndPausesAMomentAfterItLeaves) {
    Figure("Cat");
    AudioCharacterInBounds& towel = Towel(false);
    Settle();
    Down({0, 1});
    Drag({0, 1}, {4, 1}, 8);
    EXPECT_TRUE(Source(towel).IsPlaying());
    EXPECT_EQ(Count(Kind::Play), 1);
    Drag({4, 1}, {4.5f, 1.2f}, 4);
    EXPECT_EQ(Count(Kind::Play), 1) << "no restart while inside";
    Drag({4.5f, 1.2f}, {9, 1}, 3);
    EXPECT_TRUE(Source(towel).IsPlaying()) << "a moment longer after leaving";
    for (int i = 0; i < 12; ++i) MoveTo({9, 1});
    EXPECT_FALSE(Source(towel).IsPlaying());
    EXPECT_EQ(Count(Kind::Pause), 1);
    // Back in: the paused rub resumes.
    Drag({9, 1}, {4, 1}, 4);
    EXPECT_EQ(Count(Kind::Resume), 1);
}

TEST_F(AudioInBoundsTest, RequiringAHitItSoundsOnlyWhileTheFingerHoldsThisObject) {
    Figure("Cat");
    AudioCharacterInBounds& towel = Towel(true);
    SceneObject& cloth = towel.GetObject();
    Settle();
    // The finger holds something else while the figure stands in the area: silent.
    cloth.GetTransform().SetPosition({0, 1, 0});
    Down({-6, 5});
    for (int i = 0; i < 5; ++i) MoveTo({-6, 5});
    Up();
    EXPECT_EQ(Count(Kind::Play), 0);
    // The towel held and rubbed over the figure.
    cloth.GetTransform().SetPosition({4, 1, 0});
    Down({4, 1});
    for (int i = 0; i <= 8; ++i) {
        const float x = 4 - 0.5f * i;
        cloth.GetTransform().SetPosition({x, 1, 0});
        MoveTo({x, 1});
    }
    EXPECT_TRUE(Source(towel).IsPlaying());
    EXPECT_EQ(Count(Kind::Play), 1);
}

TEST_F(AudioInBoundsTest, LiftingTheFingerInsideLeavesItPlayingUntilTheNextHeldTouch) {
    Core::Character* cat = Figure("Cat");
    AudioCharacterInBounds& towel = Towel(false);
    Settle();
    Down({0, 1});
    Drag({0, 1}, {4, 1}, 8);
    Up();
    cat->GetObject().SetActive(false);  // gone from the area, but no finger is held
    world.StepSeconds(1);
    EXPECT_TRUE(Source(towel).IsPlaying());
    Down({-6, 5});
    for (int i = 0; i < 15; ++i) MoveTo({-6, 5});
    EXPECT_FALSE(Source(towel).IsPlaying()) << "the next held touch finds nobody inside";
    EXPECT_EQ(Count(Kind::Pause), 1);
}

TEST_F(AudioInBoundsTest, DisablingPauses) {
    AudioCharacterInBounds& towel = Towel(false);
    Source(towel).Play();
    towel.SetEnabled(false);
    EXPECT_EQ(Count(Kind::Pause), 1);
}

}  // namespace
}  // namespace Orvel::Game
