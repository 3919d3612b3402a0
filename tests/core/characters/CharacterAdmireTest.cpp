/*
 * Checks how a figure answers new clothes: a changed event, or a direct call to ReactToClothing,
 * takes the next entry of admireQueue and after a delay brings a sound, an animation, both or
 * nothing. The parameterised fixture builds one figure with fake clothing, and the tests step the
 * world to either side of the delay and then read the audio record and the animation state. Two
 * plain tests reuse that setup for the order of the queue and for a figure whose component is
 * gone.
 */
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

// One kind of reaction and what it must bring. The name becomes the test's suffix, so it has to be
// unique and made of letters, digits or underscores.
struct AdmireCase {
    const char* name;
    EAdmire admire;
    bool sound;
    bool reaction;
};

// A figure dressed through clothing slots on its own object, with two admiring sounds.
class AdmireTest : public CharacterTest, public ::testing::WithParamInterface<AdmireCase> {
protected:
    void SetUp() override {
        figure = Figure("Bird1", {.extend = [&](SceneObject& o) {
                                      clothing = &o.AddComponent<FakeClothing>();
                                      auto& c = *o.GetComponent<Character>();
                                      // Both ends are equal, so the delay is exactly 0.5 s and the
                                      // frame counts in the tests can rely on it.
                                      c.admireDelayRange = {0.5f, 0.5f};
                                      // The range leaves out the normal pitch of 1, so a pitch
                                      // that was not applied fails the check.
                                      c.admirePitchRange = {1.2f, 1.3f};
                                      c.admireAudioQueue.data = {
                                          Asset<AudioClip>("Ooh", Orvel::Testing::SineClip("Ooh", 600, 0.2f)),
                                          Asset<AudioClip>("Wow", Orvel::Testing::SineClip("Wow", 700, 0.2f))};
                                  }});
        Settle();
    }
    AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }
    // Either clip may be drawn, so the tests count the two together.
    int AdmireSounds() { return Record().Plays("Ooh") + Record().Plays("Wow"); }

    Character* figure = nullptr;
    FakeClothing* clothing = nullptr;
};

TEST_P(AdmireTest, NewClothesBringWhatTheQueueSaysAfterTheDelay) {
    const AdmireCase& c = GetParam();
    figure->admireQueue.data = {c.admire};
    clothing->changed.Invoke();
    // At 60 frames a second the 0.5 s delay ends at frame 30. 27 frames are just short of it, and
    // the six below reach 33, 0.55 s.
    world.Step(27);  // 0.45 s
    EXPECT_EQ(AdmireSounds(), 0);
    EXPECT_EQ(State(*figure), "Default");
    world.Step(6);
    EXPECT_EQ(AdmireSounds(), c.sound ? 1 : 0);
    EXPECT_EQ(State(*figure) != "Default", c.reaction) << State(*figure);
    if (c.sound) {
        const AudioEvent* played = Record().Last(AudioEventKind::Play);
        ASSERT_NE(played, nullptr);
        EXPECT_GE(played->pitch, 1.2f);
        EXPECT_LE(played->pitch, 1.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdmireTest,
                         ::testing::Values(AdmireCase{"None", EAdmire::None, false, false},
                                           AdmireCase{"Sound", EAdmire::Sound, true, false},
                                           AdmireCase{"Animation", EAdmire::Animation, false, true},
                                           AdmireCase{"Both", EAdmire::Sound | EAdmire::Animation, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite for tests without a parameter. SetUp does not call GetParam, so it works here too, but
// the tests in this suite must not call it, as no value is set for them.
class AdmireSoundsTest : public AdmireTest {};

TEST_F(AdmireSoundsTest, EachCycleOfTheQueueBringsEachReactionOnce) {
    figure->admireQueue.data = {EAdmire::Sound, EAdmire::None};
    // Four calls take two entries each from a queue of two, so it has to fill up twice: two cycles
    // with one sound in each.
    figure->admireQueue.SetAutoRefill(true);
    std::vector<std::string> heard;
    for (int i = 0; i < 4; ++i) {
        figure->ReactToClothing();
        // 40 frames, about 0.67 s, outlast the delay, so each call is answered before the next.
        world.Step(40);
    }
    for (const auto& name : Record().PlayedClips())
        if (name == "Ooh" || name == "Wow") heard.push_back(name);
    // Two changes of clothes in four bring a sound, and the two sounds differ.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0], heard[1]);
}

TEST_F(AdmireSoundsTest, ARemovedFigureNoLongerAnswersItsClothes) {
    figure->admireQueue.data = {EAdmire::Sound};
    // Only the Character component is removed. The object and its clothing stay, so the event can
    // still be raised; figure points to nothing valid from here on.
    world.Destroy(static_cast<Component&>(*figure));
    world.Step();
    clothing->changed.Invoke();
    world.Step(40);
    EXPECT_EQ(AdmireSounds(), 0);
}

}  // namespace
}  // namespace Orvel::Core::Testing
