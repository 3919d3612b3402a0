/*
 * Checks that the sound switch and the chosen language work at once and survive a restart. A
 * restart is played by building a second world over the same settings file, after the block
 * holding the first has closed. The sound tests follow a toggle through the click, the master
 * volume, the listeners, the sprite and the stored value. The language tests load the real text
 * tables, then compare a stored choice with the device's culture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/localisation/Localisation.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/Settings.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "shell/settings/LanguageSettings.h"
#include "shell/settings/SoundOnOff.h"
#include "tests/platform/settings/TempFolder.h"

namespace {

using namespace Orvel;

// A world whose settings live in one file, kept across worlds: a restart of the game.
struct GameRun {
    // The file is chosen before any button or selector is created, so those read the stored values
    // of this run and not the defaults.
    explicit GameRun(const std::filesystem::path& file) { Settings::UseFile(file); }
    TestWorld world;  // made first: the settings file belongs to it
};

struct SoundButton {
    explicit SoundButton(TestWorld& world) {
        SceneObject& o = world.CreateObject("SoundButton");
        image = &o.AddComponent<UiImage>();
        auto& click = o.AddComponent<AudioSource>();
        // A quarter-second click.
        click.SetClip(AudioClip::FromSamples("Click", 8000, 1, std::vector<int16_t>(2000, 1000)));
        button = &o.AddComponent<SoundOnOff>();
        // The two sprites are separate objects, so comparing the image's sprite tells on from off
        // even though their pictures are the same size.
        button->spriteOn = Sprite::FromTexture(Texture::FromImage(Image(2, 2)), {0.5f, 0.5f}, 100, "on");
        button->spriteOff = Sprite::FromTexture(Texture::FromImage(Image(2, 2)), {0.5f, 0.5f}, 100, "off");
        button->image = image;
        button->audioSource = &click;
        // The listener captures this, so the struct has to stay at the address where it was built.
        // It is added before Initialize, which shows that applying the stored state is not
        // reported as a change.
        SoundOnOff::OnChange().Add([this](bool on) { heard.push_back(on); });
        SoundOnOff::Initialize();
        button->SetEnabled(false);
        button->SetEnabled(true);  // shows the state now that the volume is set
    }
    SoundOnOff* button = nullptr;
    UiImage* image = nullptr;
    std::vector<bool> heard;
};

// Counts the plays of the clip by its name, which must match the one given in SoundButton. The
// record belongs to the world's engine, so a new run counts from zero.
int Clicks(World& world) { return world.GetModule<AudioEngine>().Record()->Plays("Click"); }

TEST(SoundSwitch, OffAfterTheClickOnBeforeItAndRememberedAcrossRuns) {
    Testing::TempFolder folder;
    const auto file = folder / "settings.json";
    {
        GameRun run(file);
        SoundButton sound(run.world);
        EXPECT_EQ(Audio::MasterVolume(), 1) << "with nothing stored the game starts with sound";
        EXPECT_EQ(sound.image->sprite, sound.button->spriteOn);
        sound.button->Toggle();
        EXPECT_EQ(Clicks(run.world), 1);
        // 0.2 seconds is still inside the 0.25 second click; the next step brings the total to
        // 0.3, past its end, and the sound goes off.
        run.world.StepSeconds(0.2f);
        EXPECT_EQ(Audio::MasterVolume(), 1) << "the click is heard first";
        run.world.StepSeconds(0.1f);
        EXPECT_EQ(Audio::MasterVolume(), 0);
        EXPECT_EQ(sound.heard, (std::vector<bool>{false}));
        EXPECT_EQ(sound.image->sprite, sound.button->spriteOff);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Settings::Main().GetFloat(SoundOnOff::kSettingKey, -1), 0);
    }
    {
        GameRun restarted(file);
        SoundButton sound(restarted.world);
        EXPECT_EQ(Audio::MasterVolume(), 0) << "the stored switch is applied at start";
        EXPECT_EQ(sound.image->sprite, sound.button->spriteOff);
        sound.button->Toggle();
        // Switching on does not wait for the click, which could not be heard at volume 0.
        EXPECT_EQ(Audio::MasterVolume(), 1) << "on at once";
        EXPECT_EQ(sound.heard, (std::vector<bool>{true}));
        EXPECT_EQ(Clicks(restarted.world), 1) << "and the click after";
        EXPECT_EQ(Settings::Main().GetFloat(SoundOnOff::kSettingKey, -1), 1);
    }
}

class LanguageButtonTest : public ::testing::Test {
protected:
    static void Load(World& world, const char* culture) {
        Localisation& l = Localisation::Of(world);
        l.SetSystemCulture(culture);
        // A failed assertion leaves only this function, not the test that called it, and needs the
        // function to return void.
        ASSERT_TRUE(l.LoadFolder(std::string(ORVEL_SOURCE_DIR) + "/content/text"));
    }
    // The test framework builds a new fixture for each test, so a language stored by one is not
    // seen by the other.
    Testing::TempFolder folder;
};

TEST_F(LanguageButtonTest, StepsThroughTheLanguagesWrapsAroundAndIsRemembered) {
    const auto file = folder / "settings.json";
    {
        GameRun run(file);
        Load(run.world, "ru_RU.UTF-8");
        SceneObject& o = run.world.CreateObject("LanguageButton");
        auto& name = o.AddComponent<TextLabel>();
        auto& button = o.AddComponent<Core::LanguageChangeButton>();
        button.text = &name;
        SceneObject& greeting = run.world.CreateObject("Greeting");
        auto& label = greeting.AddComponent<TextLabel>();
        greeting.AddComponent<LocalizedText>().SetKey("ParentInfo.Button");
        // The labels are read after a step, which lets the newly added components fill them in.
        run.world.Step();
        EXPECT_EQ(name.text, "Russian");
        EXPECT_EQ(label.text, "Для родителей");
        // The tables sorted by file: de, el, en, es, ru, sv. From Russian: Swedish, then round to German.
        button.NextLanguage();
        // The change reaches both the button's own label and the localised one without another
        // step.
        EXPECT_EQ(name.text, "Swedish");
        EXPECT_EQ(label.text, "För föräldrar");
        button.NextLanguage();
        EXPECT_EQ(name.text, "German");
        EXPECT_EQ(label.text, "Für Eltern");
        EXPECT_EQ(StringExtensions::Localize("ParentInfo.Button"), "Für Eltern");
    }
    {
        GameRun restarted(file);
        Load(restarted.world, "ru_RU.UTF-8");  // the device still says Russian
        // The selector applies the language stored by the first run, although loading was given
        // the Russian culture.
        restarted.world.CreateObject("Selector").AddComponent<LanguangeSelector>();
        restarted.world.Step();
        EXPECT_EQ(Localisation::Of(restarted.world).Current()->code, "de") << "the child's choice wins";
    }
}

TEST_F(LanguageButtonTest, WithoutAChoiceTheDevicesLanguageIsTaken) {
    GameRun run(folder / "settings.json");
    Load(run.world, "en_US.UTF-8");
    // The culture changes after loading with English, so ending at Swedish shows that the selector
    // reads the culture again when nothing is stored.
    Localisation::Of(run.world).SetSystemCulture("sv_FI.UTF-8");
    run.world.CreateObject("Selector").AddComponent<LanguangeSelector>();
    run.world.Step();
    EXPECT_EQ(Localisation::Of(run.world).Current()->code, "sv");
}

}  // namespace
