/*
 * Checks which clip a bite, a drink or a pick-up plays, how long it is said to last, and how
 * mistakes in scene data are reported. The fixture builds a world with an AudioPlayer, and a test
 * adds an AudioFoodPlayer from code or from scene text. The calls under test are static and find
 * the food player of the current world, so that player has to be active before them; otherwise
 * they log an error. What was heard is read back from the audio engine's record, where the order
 * of the clip names is the evidence.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/audio/AudioPlayer.h"
#include "core/audio/FoodSoundsPlayer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Core {
namespace {

using Testing::SineClip;

// Asset and clip get the same name, so the names in the record can be compared with those a test
// passed in.
Asset<AudioClip> Clip(const std::string& name, float seconds = 0.25f) {
    return Asset<AudioClip>(name, SineClip(name, 440, seconds));
}
QueueAudioClip Clips(std::initializer_list<const char*> names, float seconds = 0.25f) {
    QueueAudioClip q;
    for (const char* n : names) q.data.push_back(Clip(n, seconds));
    return q;
}

// A world with an audio player and a food sound player made in code.
class FoodSounds : public ::testing::Test {
protected:
    FoodSounds() {
        SceneObject& audio = world.CreateObject("Audio");
        // The object stays off until the player has its template source, so the player does not
        // come on without one.
        audio.SetActive(false);
        auto& templ = audio.CreateChild("Template").AddComponent<AudioSource>();
        auto& player = audio.AddComponent<AudioPlayer>();
        player.source = &templ;
        audio.SetActive(true);
    }
    AudioFoodPlayer& MakeFoodPlayer(std::vector<FoodSelectAudio> select, std::vector<FoodAudio> food,
                                    std::vector<DrinkAudio> drink) {
        SceneObject& o = world.CreateObject("FoodAudio");
        // The sets are moved in while the object is off, so the component already has them when it
        // is activated.
        o.SetActive(false);
        auto& p = o.AddComponent<AudioFoodPlayer>();
        p.foodSelectAudios = std::move(select);
        p.foodAudios = std::move(food);
        p.drinkAudios = std::move(drink);
        o.SetActive(true);
        return p;
    }
    std::vector<std::string> Played() { return world.GetModule<AudioEngine>().Record()->PlayedClips(); }
    // Each bite a frame apart, so the sources are handed out as the game would.
    std::vector<std::string> Bites(ECharacter who, EFoodType food, int count) {
        // The record covers the whole test, so its length beforehand marks where these bites
        // begin. A silent bite adds nothing, which can make the result shorter than count.
        const size_t before = Played().size();
        for (int i = 0; i < count; ++i) {
            AudioFoodPlayer::Play(who, food);
            world.Step();
        }
        std::vector<std::string> all = Played();
        return {all.begin() + static_cast<long>(before), all.end()};
    }

    TestWorld world;
};

FoodAudio Gooey() {
    FoodAudio gooey;
    gooey.foodType = EFoodType::Gooey;
    gooey.clips = Clips({"Goo1", "Goo2"});
    // Only Pig gets a set of its own; the other figures are left to the general clips.
    gooey.overrides.push_back({ECharacter::Pig, Clips({"GooPig1", "GooPig2"})});
    return gooey;
}

TEST_F(FoodSounds, AFigureWithASetOfItsOwnHearsItAndTheOthersTheGeneralOnes) {
    MakeFoodPlayer({}, {Gooey()}, {});
    const std::map<ECharacter, std::vector<std::string>> expected = {
        {ECharacter::Pig, {"GooPig1", "GooPig2"}},
        {ECharacter::Wolf, {"Goo1", "Goo2"}},
        {ECharacter::Bird2, {"Goo1", "Goo2"}},
        {ECharacter::Any, {"Goo1", "Goo2"}},
    };
    for (const auto& [who, set] : expected) {
        // Six bites from a set of two clips go through the set several times, so a stray clip from
        // the other set has several chances to show.
        for (const std::string& clip : Bites(who, EFoodType::Gooey, 6))
            EXPECT_TRUE(clip == set[0] || clip == set[1]) << ToString(who) << " heard " << clip;
    }
}

// Every clip once before any comes again, and the last of a round never opens the next: no
// sound twice in a row, per figure and food, even while other figures eat in between.
TEST_F(FoodSounds, NoClipComesTwiceInARowForOneFigureAndFood) {
    FoodAudio cruncy;
    cruncy.foodType = EFoodType::Cruncy;
    cruncy.clips = Clips({"Crunch1", "Crunch2", "Crunch3"});
    cruncy.overrides.push_back({ECharacter::Cat, Clips({"CrunchCat1", "CrunchCat2", "CrunchCat3"})});
    MakeFoodPlayer({}, {cruncy}, {});
    std::map<ECharacter, std::vector<std::string>> heard;
    // Thirty bites for each figure make ten rounds of three. Cat and Wolf take turns, so one
    // figure's bite falls between two of the other's.
    for (int i = 0; i < 30; ++i)
        for (ECharacter who : {ECharacter::Cat, ECharacter::Wolf}) {
            const std::vector<std::string> one = Bites(who, EFoodType::Cruncy, 1);
            ASSERT_EQ(one.size(), 1u);
            heard[who].push_back(one[0]);
        }
    for (const auto& [who, clips] : heard) {
        for (size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i], clips[i - 1]) << ToString(who) << " at " << i;
        // Rounds are counted from a figure's first bite. Sorting puts equal names side by side,
        // and unique returns the end only if all three differ: Crunch2, Crunch1, Crunch2 sorts to
        // Crunch1, Crunch2, Crunch2 and fails.
        for (size_t round = 0; round + 3 <= clips.size(); round += 3) {
            std::vector<std::string> one(clips.begin() + static_cast<long>(round), clips.begin() + static_cast<long>(round) + 3);
            std::sort(one.begin(), one.end());
            EXPECT_EQ(std::unique(one.begin(), one.end()), one.end()) << ToString(who) << " round " << round / 3;
        }
    }
    // Searching backwards from position 0 can match only at the start, so the result is 0 for a
    // name with the prefix and npos for one without it.
    for (const std::string& c : heard[ECharacter::Cat]) EXPECT_EQ(c.rfind("CrunchCat", 0), 0u) << c;
    for (const std::string& c : heard[ECharacter::Wolf]) EXPECT_EQ(c.rfind("CrunchCat", 0), std::string::npos) << c;
}

// A chance of true, false: of every two bites exactly one sounds.
TEST_F(FoodSounds, AChanceQueueSilencesOneBiteInEachPair) {
    FoodAudio fruit;
    fruit.foodType = EFoodType::Fruit;
    fruit.chance.SetupFrom({true, false});
    fruit.clips = Clips({"Fruit1"});
    MakeFoodPlayer({}, {fruit}, {});
    std::vector<bool> sounded;
    for (int i = 0; i < 20; ++i) {
        // Play returns the duration of the sound, and 0 when nothing sounds.
        sounded.push_back(AudioFoodPlayer::Play(ECharacter::Wolf, EFoodType::Fruit) > 0);
        world.Step();
    }
    // Which of the two bites sounds is left open; they only have to differ. Twenty bites make ten
    // pairs and so ten plays.
    for (size_t pair = 0; pair < sounded.size(); pair += 2) EXPECT_NE(sounded[pair], sounded[pair + 1]) << "pair " << pair / 2;
    EXPECT_EQ(Played().size(), 10u);
}

struct DurationCase {
    const char* name;
    float clipSeconds;
    float pitch;
    float expected;
};

TEST_F(FoodSounds, TheDurationIsTheClipsLengthOverThePitch) {
    // The expected value is the length divided by the pitch: 1 s at pitch 2 lasts 0.5 s, and 0.5 s
    // at pitch 0.5 lasts 1 s.
    const DurationCase cases[] = {{"OneSecondAtTwo", 1, 2, 0.5f}, {"OneSecondAtOne", 1, 1, 1}, {"HalfAtHalf", 0.5f, 0.5f, 1}};
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's food player is still in the world and holds clips of another length,
        // so the slot is emptied before a new player is made.
        world.GetServices().Get<FoodSoundsSlot>().player = {};
        FoodAudio soup;
        soup.foodType = EFoodType::Soup;
        soup.clips = Clips({"Slurp"}, c.clipSeconds);
        MakeFoodPlayer({}, {soup}, {{EDrink::Default, Clips({"Gulp"}, c.clipSeconds)}});
        EXPECT_NEAR(AudioFoodPlayer::Play(ECharacter::Bird1, EDrink::Default, c.pitch), c.expected, 1e-3f);
        EXPECT_NEAR(AudioFoodPlayer::Play(ECharacter::Bird1, EFoodType::Soup, c.pitch), c.expected, 1e-3f);
    }
}

TEST_F(FoodSounds, ADrinkIsTheSameForEveryFigure) {
    MakeFoodPlayer({}, {}, {{EDrink::Default, Clips({"Gulp1", "Gulp2"})}});
    std::vector<std::string> heard;
    // Three figures share the drinks, and Pig comes twice.
    for (ECharacter who : {ECharacter::Pig, ECharacter::Cat, ECharacter::Bird3, ECharacter::Pig}) {
        AudioFoodPlayer::Play(who, EDrink::Default, 1.5f);
        world.Step();
    }
    EXPECT_EQ(Played().size(), 4u);
    // With a queue for each figure, Pig and then Cat could both begin with Gulp1. No repeat from
    // one figure to the next fits a single queue shared by them all.
    for (size_t i = 1; i < Played().size(); ++i) EXPECT_NE(Played()[i], Played()[i - 1]);
    const AudioEvent* last = world.GetModule<AudioEngine>().Record()->Last(AudioEventKind::Play);
    ASSERT_TRUE(last);
    EXPECT_FLOAT_EQ(last->pitch, 1.5f);
}

TEST_F(FoodSounds, OnlyAFoodTypeWithAPickUpSetSoundsWhenPickedUp) {
    MakeFoodPlayer({{EFoodType::Apple, Clips({"AppleUp"})}}, {}, {});
    // Cruncy has no pick-up set and is tried first, so AppleUp as the only clip in the record
    // shows that it stayed silent.
    AudioFoodPlayer::PlaySelect(EFoodType::Cruncy);
    AudioFoodPlayer::PlaySelect(EFoodType::Apple);
    EXPECT_EQ(Played(), std::vector<std::string>{"AppleUp"});
    const AudioEvent* play = world.GetModule<AudioEngine>().Record()->Last(AudioEventKind::Play);
    EXPECT_FLOAT_EQ(play->pitch, 1);
    EXPECT_FLOAT_EQ(play->volume, 1);
}

// Missing sets are silent and quiet; only a missing player is an error.
TEST_F(FoodSounds, WhatHasNoSoundIsSilentAndOnlyAMissingPlayerIsAnError) {
    {
        SCOPED_TRACE("no player");
        EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EFoodType::Fruit), 0);
        EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EDrink::Default), 0);
        AudioFoodPlayer::PlaySelect(EFoodType::Apple);
        // The food, the drink and the pick-up call log the error once each.
        EXPECT_EQ(world.log.Count(LogLevel::Error, "No AudioFoodPlayer available!"), 3);
    }
    // The errors above are wiped, so the empty log at the end speaks only for the calls made with
    // a player in place.
    world.log.Clear();
    FoodAudio emptyClips;
    emptyClips.foodType = EFoodType::Gooey;
    // Apple has a pick-up entry with no clips, Gooey a food entry with no clips, and Fruit and the
    // drink have no entry at all.
    MakeFoodPlayer({{EFoodType::Apple, {}}}, {emptyClips}, {});
    EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EFoodType::Fruit), 0);  // no entry
    EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EFoodType::Gooey), 0);  // an entry without clips
    EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EDrink::Default), 0);
    AudioFoodPlayer::PlaySelect(EFoodType::Apple);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(FoodSounds, TwoWorldsHaveAPlayerEachAndAGonePlayerIsMissed) {
    MakeFoodPlayer({}, {}, {{EDrink::Default, Clips({"Gulp"})}});
    {
        // The second world becomes the current one, so the static calls look there and miss the
        // player of the first.
        TestWorld other;
        EXPECT_EQ(AudioFoodPlayer::Instance(), nullptr);
        EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EDrink::Default), 0);
    }
    // The first world has to be made current again by hand before its player can be found.
    World::SetCurrent(&world);
    EXPECT_GT(AudioFoodPlayer::Play(ECharacter::Pig, EDrink::Default), 0);
    // Once the object is destroyed and the world stepped, the calls must behave as if there had
    // never been a player: 0 and an error.
    world.Destroy(*world.ActiveScene()->FindRoot("FoodAudio"));
    world.Step();
    EXPECT_EQ(AudioFoodPlayer::Play(ECharacter::Pig, EDrink::Default), 0);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "No AudioFoodPlayer available!"));
}

// Scene data: the sets, their queues and overrides by name; mistakes name the field.
class FoodSoundsData : public FoodSounds {
protected:
    FoodSoundsData() {
        auto& catalogue = world.GetModule<AssetCatalogue>();
        // Scene text refers to clips by name, so they are put in the catalogue before anything is
        // loaded. NoSuchClip, used further down, is deliberately not among them.
        for (const char* name : {"Bite1", "Bite2", "BitePig", "Up", "Gulp"}) catalogue.Add<AudioClip>(name, SineClip(name, 440, 0.2f));
    }
    // Wraps the fields, which must be the text of a whole JSON object, in a scene with one object
    // named FoodAudio and one component, and passes on the loader's result.
    bool Load(const std::string& fields) {
        return LoadSceneText(world,
                             R"({ "objects": [ { "name": "FoodAudio", "components": [ { "type": "AudioFoodPlayer", "fields": )" +
                                 fields + " } ] } ] }",
                             "Food.json");
    }
    // Neither the object nor the component is checked for null, so call this only after a scene
    // has loaded.
    AudioFoodPlayer& Player() { return *world.ActiveScene()->FindRoot("FoodAudio")->GetComponent<AudioFoodPlayer>(); }
};

TEST_F(FoodSoundsData, SetsAreReadFromSceneData) {
    ASSERT_TRUE(Load(R"({
        "foodSelectAudios": [ { "foodType": "Apple", "clips": ["Up"] } ],
        "foodAudios": [ { "foodType": "Fruit", "chance": [true], "clips": ["Bite1", "Bite2"],
                          "overrides": [ { "character": "Pig", "clips": ["BitePig"] } ] } ],
        "drinkAudios": [ { "drink": "Default", "clips": ["Gulp"] } ] })"));
    // The message is evaluated only when the check fails, and then there is a first entry to read.
    EXPECT_TRUE(world.log.Entries().empty()) << world.log.Entries()[0].text;
    AudioFoodPlayer::PlaySelect(EFoodType::Apple);
    AudioFoodPlayer::Play(ECharacter::Pig, EFoodType::Fruit);
    AudioFoodPlayer::Play(ECharacter::Pig, EDrink::Default);
    // Pig hears BitePig rather than Bite1 or Bite2, so the override was read as well. A chance of
    // just true holds no bite back.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Up", "BitePig", "Gulp"}));
    const AudioFoodPlayer& p = Player();
    ASSERT_EQ(p.foodAudios.size(), 1u);
    // Counts the two general clips; the override keeps its own clip apart.
    EXPECT_EQ(p.foodAudios[0].clips.DataCount(), 2);
    EXPECT_EQ(p.foodAudios[0].chance.DataCount(), 1);
}

struct BadData {
    const char* name;
    const char* fields;
    // A part of the expected message is enough; some rows leave out its beginning.
    const char* error;
};

TEST_F(FoodSoundsData, MistakesAreReportedWithTheFieldAndTheRestLoads) {
    const BadData cases[] = {
        {"UnknownFood", R"({ "foodAudios": [ { "foodType": "Pizza", "clips": ["Bite1"] } ] })",
         "field 'foodAudios[0]': unknown enum name 'Pizza' of EFoodType"},
        {"UnknownMember", R"({ "drinkAudios": [ { "drink": "Default", "clip": ["Gulp"] } ] })",
         "field 'drinkAudios[0]': unknown member 'clip'"},
        {"UnknownFigure", R"({ "foodAudios": [ { "foodType": "Fruit", "overrides": [ { "character": "Cow" } ] } ] })",
         "unknown enum name 'Cow'"},
        {"MissingClip", R"({ "foodSelectAudios": [ { "foodType": "Apple", "clips": ["NoSuchClip"] } ] })",
         "missing AudioClip 'NoSuchClip'"},
        {"NotARecord", R"({ "drinkAudios": [ "Gulp" ] })", "expected {\"drink\": ..., \"clips\": [...]}"},
        {"TwiceTheSameFood",
         R"({ "foodAudios": [ { "foodType": "Fruit", "clips": ["Bite1"] }, { "foodType": "Fruit", "clips": ["Bite2"] } ] })",
         "AudioFoodPlayer on 'FoodAudio': foodAudios[1] repeats Fruit; the first entry is kept"},
        {"TwiceTheSameFigure",
         R"({ "foodAudios": [ { "foodType": "Fruit", "overrides": [ { "character": "Pig", "clips": ["Bite1"] },
                                                                     { "character": "Pig", "clips": ["Bite2"] } ] } ] })",
         "foodAudios[0].overrides[1] repeats Pig; the first entry is kept"},
        {"AnyOfItsOwn", R"({ "foodAudios": [ { "foodType": "Fruit", "overrides": [ { "character": "Any", "clips": ["Bite1"] } ] } ] })",
         "foodAudios[0].overrides[0] is for Any, which never has sounds of its own"},
    };
    for (const BadData& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so an error from an earlier row cannot satisfy this one.
        world.log.Clear();
        Load(c.fields);
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, c.error)) << (world.log.Entries().empty() ? "" : world.log.Entries()[0].text);
        // A mistake in one field must not cost the whole component: a player is still there after
        // each load.
        EXPECT_NE(AudioFoodPlayer::Instance(), nullptr);
    }
}

// The first entry of a repeated food type is the one heard.
TEST_F(FoodSoundsData, OfARepeatedFoodTypeTheFirstEntryPlays) {
    Load(R"({ "foodAudios": [ { "foodType": "Fruit", "clips": ["Bite1"] }, { "foodType": "Fruit", "clips": ["Bite2"] } ] })");
    AudioFoodPlayer::Play(ECharacter::Wolf, EFoodType::Fruit);
    world.Step();
    AudioFoodPlayer::Play(ECharacter::Wolf, EFoodType::Fruit);
    // If the second entry had been merged into the first or had replaced it, Bite2 would turn up
    // in these two plays.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Bite1", "Bite1"}));
}

}  // namespace
}  // namespace Orvel::Core
