// AudioPlayMove: the sound of a moving object, its minimum play time, and no stutter while the
// object keeps moving.
#include "core/audio/AudioPlayMove.h"
#include "tests/core/audio/SoundComponentFixture.h"

namespace Orvel::Core::testing {
namespace {

class MoveSounds : public SoundTest {
protected:
    // The clip loops, so the source does not run out by itself and silence in a test comes from
    // AudioPlayMove. minPlayTime is in seconds.
    AudioPlayMove& Cart(bool pauseOnStop, float minPlayTime, bool selectable = false) {
        SceneObject& cart = Toy("Cart", {}, "Rumble", true);
        if (selectable) cart.AddComponent<SelectableContent>();
        auto& move = cart.AddComponent<AudioPlayMove>();
        move.pauseOnStop = pauseOnStop;
        move.minPlayTime = minPlayTime;
        return move;
    }
    // Moves the object a little each frame.
    void Roll(SceneObject& object, int frames) {
        for (int i = 0; i < frames; ++i) {
            Vec3 p = object.GetTransform().Position();
            // One small shift is followed by one step, so the component meets a new position in
            // each frame of the roll.
            object.GetTransform().SetPosition({p.x + 0.05f, p.y, p.z});
            world.Step();
        }
    }
    // Switching the loop flag is no break in the sound, so those events are left out; a stutter
    // would show as extra stops, pauses, resumes or plays.
    int Changes() {
        int n = 0;
        for (const AudioEvent& e : Record().Events())
            if (e.kind != Kind::LoopOn && e.kind != Kind::LoopOff) ++n;
        return n;
    }
};

TEST_F(MoveSounds, KeepsPlayingWithoutAStutterWhileTheObjectMoves) {
    AudioPlayMove& move = Cart(true, 0);
    SceneObject& cart = move.GetObject();
    world.Step(3);
    EXPECT_EQ(Count(Kind::Play), 0) << "standing still is silent";
    Roll(cart, 30);
    EXPECT_EQ(Changes(), 1) << "one play and nothing else while rolling";
    EXPECT_TRUE(SourceOf(cart).IsPlaying());
    world.Step(2);
    EXPECT_EQ(Record().Events().back().kind, Kind::Pause);
    const float pausedAt = SourceOf(cart).GetTime();
    Roll(cart, 10);
    EXPECT_EQ(Record().Events().back().kind, Kind::Resume) << "moving again resumes where it was";
    EXPECT_EQ(Count(Kind::Play), 1);
    // Thirty rolling frames bring the source to about 0.5 s. Ten frames after a restart would
    // reach only about 0.17 s, so a later time than pausedAt shows that the sound went on from the
    // pause.
    EXPECT_GT(SourceOf(cart).GetTime(), pausedAt);
}

TEST_F(MoveSounds, AShortMovePlaysForTheMinimumTimeThenPausesOrStops) {
    struct Case {
        bool pauseOnStop;
        float minPlayTime;
        Kind ending;
    };
    const Case cases[] = {{true, 0.5f, Kind::Pause}, {false, 0.5f, Kind::Stop}, {false, 0, Kind::Stop}};
    for (const Case& c : cases) {
        AudioPlayMove& move = Cart(c.pauseOnStop, c.minPlayTime);
        SceneObject& cart = move.GetObject();
        world.Step();
        Roll(cart, 1);
        const int frames = static_cast<int>(c.minPlayTime * 60);
        if (frames > 1) {
            // For 0.5 s frames is 30: one passed in the roll and 28 pass here, so at frame 29 the
            // sound must still play. The three steps below reach 32, past the minimum. A minimum
            // of 0 skips this block.
            world.Step(frames - 2);
            EXPECT_TRUE(SourceOf(cart).IsPlaying()) << c.minPlayTime;
        }
        world.Step(3);
        EXPECT_FALSE(SourceOf(cart).IsPlaying()) << c.minPlayTime;
        EXPECT_EQ(Record().Events().back().kind, c.ending) << c.minPlayTime;
        world.Destroy(cart);
        world.Step();
    }
}

TEST_F(MoveSounds, WithASelectableOnlyMovingWhileSelectedSounds) {
    AudioPlayMove& move = Cart(true, 0, true);
    SceneObject& cart = move.GetObject();
    world.Step();
    Roll(cart, 5);
    EXPECT_EQ(Count(Kind::Play), 0) << "pushed about unselected";
    // Five frames of 0.05 have put the cart at x 0.25, and the touch goes there. It is not
    // released before the move, so the cart is still selected when its position changes.
    Down({cart.GetTransform().Position().x, 0});
    MoveTo({cart.GetTransform().Position().x + 1, 0});
    cart.GetTransform().SetPosition({cart.GetTransform().Position().x + 1, 0, 0});
    world.Step();
    EXPECT_EQ(Count(Kind::Play), 1);
}

}  // namespace
}  // namespace Orvel::Core::testing
