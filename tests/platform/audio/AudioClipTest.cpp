/*
 * Decodes audio from bytes and from files, and checks the samples, the format and the error texts.
 * The WAV cases build their bytes in memory from a WavLayout, while Ogg and FLAC use small
 * recordings stored beside the tests. DecodeAudio reports failure by a text in its result, and
 * AudioClip::Load turns failure into a null clip and a log entry. The last group writes files to a
 * temporary folder to cover loading by path, by folder and by a name in a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"
#include "platform/log/Log.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel {
namespace {

using Testing::MakeWav;
using Testing::WavLayout;

// Built from the source directory, so the files are found from whatever directory the tests are
// started in.
std::string DataPath(const std::string& file) { return std::string(ORVEL_SOURCE_DIR) + "/tests/platform/audio/data/" + file; }

// Fills in the format chunk's values and leaves the rest of WavLayout at its defaults. The format
// codes are those of the WAV format: 1 is integer PCM and 3 is floating point.
WavLayout Layout(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false) {
    WavLayout layout;
    layout.format = format;
    layout.channels = channels;
    layout.rate = rate;
    layout.bits = bits;
    layout.extensible = extensible;
    return layout;
}

struct WavCase {
    const char* name;
    WavLayout layout;
    // Raw bytes as they stand in the data chunk, with the low byte of each sample first.
    std::vector<uint8_t> data;
    // Samples after conversion to 16 bits, with the channels interleaved.
    std::vector<int16_t> expected;
};

// The bytes come out in the host's own order. WAV wants the low byte first, so the result fits on
// a little-endian host.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float v : values) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

TEST(WavDecoder, DecodesEverySupportedSampleFormatTo16Bit) {
    // 8-bit WAV samples are unsigned with silence at 0x80, so 0xFF becomes 127 * 256 and 0x00
    // becomes -128 * 256.
    WavLayout pcm8 = Layout(1, 1, 8000, 8);
    WavLayout pcm16 = Layout(1, 1, 22050, 16);
    WavLayout stereo16 = Layout(1, 2, 44100, 16);
    // The bytes AB 34 12 are 0x1234AB with the low byte first. Dropping the lowest byte leaves
    // 0x1234.
    WavLayout pcm24 = Layout(1, 1, 48000, 24);
    // AB CD 00 C0 reads as 0xC000CDAB; its upper half 0xC000 is -16384 as a signed 16-bit number.
    WavLayout pcm32 = Layout(1, 1, 48000, 32);
    // Floats are scaled by 32767, not 32768: -1 gives -32767, 0.5 gives 16383.5 rounded to 16384,
    // and 3.0 is clamped to the top.
    WavLayout float32 = Layout(3, 1, 22050, 32);
    WavLayout extensible16 = Layout(1, 1, 22050, 16, true);
    const WavCase cases[] = {
        {"8-bit unsigned", pcm8, {0x80, 0xFF, 0x00}, {0, 127 * 256, -32768}},
        {"16-bit", pcm16, {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80}, {1, 32767, -32768}},
        {"16-bit stereo", stereo16, {0x10, 0x00, 0xF0, 0xFF}, {16, -16}},
        {"24-bit keeps the top bytes", pcm24, {0xAB, 0x34, 0x12}, {0x1234}},
        {"32-bit keeps the top bytes", pcm32, {0xAB, 0xCD, 0x00, 0xC0}, {-16384}},
        {"float, clamped", float32, FloatBytes({0.5f, -1.0f, 3.0f}), {16384, -32767, 32767}},
        {"extensible", extensible16, {0x02, 0x00}, {2}},
    };
    for (const auto& c : cases) {
        DecodedAudio out = DecodeAudio(MakeWav(c.layout, c.data));
        // An empty error text is how a successful decode is told from a failed one.
        EXPECT_EQ(out.error, "") << c.name;
        EXPECT_EQ(out.samples, c.expected) << c.name;
        EXPECT_EQ(out.channels, c.layout.channels) << c.name;
        EXPECT_EQ(out.sampleRate, static_cast<int>(c.layout.rate)) << c.name;
    }
}

TEST(WavDecoder, SkipsUnknownChunksWithTheirPadding) {
    WavLayout layout;
    // The size field says 3, yet 4 bytes follow because chunks are padded to an even length.
    // Skipping only 3 would start the next header one byte early and miss the data chunk.
    layout.extraChunkBeforeData = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, one pad byte
    DecodedAudio out = DecodeAudio(MakeWav(layout, {0x05, 0x00}));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.samples, (std::vector<int16_t>{5}));
}

TEST(WavDecoder, ATruncatedDataChunkKeepsItsWholeFrames) {
    std::vector<uint8_t> bytes = MakeWav(WavLayout{}, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00});
    // The header still claims six bytes while five are there, so two whole samples remain and the
    // odd byte must be dropped.
    bytes.resize(bytes.size() - 1);  // half of the last sample is cut off
    DecodedAudio out = DecodeAudio(bytes);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavDecoder, RejectsWhatItCannotPlay) {
    WavLayout threeChannels = Layout(1, 3, 22050, 16);
    WavLayout adpcm = Layout(2, 1, 22050, 4);
    WavLayout noRate = Layout(1, 1, 0, 16);
    WavLayout tooFast = Layout(1, 1, 768000, 16);
    std::vector<uint8_t> noData = MakeWav(WavLayout{}, {});
    // With no samples the file ends in the data chunk's 8-byte header, so cutting 8 bytes leaves a
    // valid format chunk and nothing after it.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    // A container the decoder library reads but no clip of ours comes in is not handed to it.
    std::vector<uint8_t> aiff = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'};
    // The expected texts are searched for inside the error. Some, such as "SF_INFO struct
    // incomplete", are the decoder library's own words, so another library version could change
    // them.
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a WAV, Ogg or FLAC file"},
        {aiff, "not a WAV, Ogg or FLAC file"},
        {MakeWav(threeChannels, {0, 0, 0, 0, 0, 0}), "unsupported channel count 3"},
        {MakeWav(adpcm, {0, 0}), "Malformed 'fmt ' chunk"},
        {MakeWav(noRate, {0, 0}), "SF_INFO struct incomplete"},
        {MakeWav(tooFast, {0, 0}), "unsupported sample rate 768000"},
        {noData, "No 'data' chunk"},
    };
    for (const auto& [bytes, error] : cases) {
        DecodedAudio out = DecodeAudio(bytes);
        EXPECT_NE(out.error.find(error), std::string::npos) << out.error;
        // A refusal must not hand back part of the samples.
        EXPECT_TRUE(out.samples.empty()) << error;
    }
}

// A stated length is checked before memory is sized by it: ten minutes is the most a clip may be.
TEST(ClipDecoder, ALengthPastTheLimitIsRefusedBeforeDecoding) {
    // A low rate with one byte per frame keeps the test's files small: 600 s at 1000 frames a
    // second is 600,000 bytes.
    constexpr int kRate = 1000;
    const size_t limit = static_cast<size_t>(kMaxClipSeconds) * kRate;
    WavLayout slow = Layout(1, 1, kRate, 8);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    };
    // The two WAV cases sit on either side of the limit, so an off-by-one in the comparison shows.
    // The FLAC file is short and only its stated total is changed; 2^35 stereo frames of 16 bits
    // would take 128 GiB if memory were set aside for them.
    const Case cases[] = {
        {"a WAV at the limit", MakeWav(slow, std::vector<uint8_t>(limit, 0x80)), false},
        {"a WAV one frame past it", MakeWav(slow, std::vector<uint8_t>(limit + 1, 0x80)), true},
        {"a FLAC stream that claims 2^35 frames",
         Testing::WithFlacTotalFrames(Testing::ReadBytes(DataPath("stereo440.flac")), uint64_t{1} << 35), true},
    };
    for (const auto& c : cases) {
        DecodedAudio out = DecodeAudio(c.bytes);
        // Compared with the flag in both directions: the message must appear when the clip is
        // refused and must be absent at the limit.
        EXPECT_EQ(out.error.find("frames, more than 600 s") != std::string::npos, c.refused) << c.name << ": " << out.error;
        EXPECT_EQ(out.samples.empty(), c.refused) << c.name;
    }
}

TEST(WavDecoder, EveryTruncationOrOversizedChunkIsReadSafely) {
    WavLayout layout = Layout(1, 2, 22050, 16, true);
    // The odd-sized extra chunk lets some of the cuts fall inside a skipped chunk and at its
    // padding.
    layout.extraChunkBeforeData = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    const std::vector<uint8_t> whole = MakeWav(layout, {1, 0, 2, 0, 3, 0, 4, 0});
    // Runs up to and including the full size, so cuts in the headers, between chunks and in the
    // samples are tried along with the whole file.
    for (size_t n = 0; n <= whole.size(); ++n) {
        DecodedAudio out = DecodeAudio(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
        // The data holds four samples, two stereo frames, and a shorter file can't yield more.
        EXPECT_LE(out.samples.size(), 4u) << n;
        EXPECT_EQ(out.samples.size() % 2, 0u) << "whole frames only, at " << n;
    }
    std::vector<uint8_t> lying = whole;
    // Twelve bytes of RIFF header and the four letters of the chunk's name come first, so its size
    // field is at 16 to 19.
    for (size_t i = 16; i < 20; ++i) lying[i] = 0xFF;  // the format chunk claims 4 GB
    EXPECT_NE(DecodeAudio(lying).error, "");
}

TEST(OggDecoder, DecodesMonoAndStereoVorbis) {
    auto mono = AudioClip::Load(DataPath("tone440.ogg"));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Name(), "tone440");
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_EQ(mono->SampleRate(), 22050);
    EXPECT_NEAR(mono->Length(), 0.5f, 0.01f);
    // The counting helper is given floats, so the 16-bit samples are copied over.
    std::vector<float> samples(mono->Samples().begin(), mono->Samples().end());
    // 440 Hz for half a second crosses zero about 440 times.
    EXPECT_NEAR(Testing::ZeroCrossings(samples, 100.0f), 440, 6);

    auto stereo = AudioClip::Load(DataPath("stereo.ogg"));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_NEAR(stereo->Length(), 0.25f, 0.01f);
}

TEST(FlacDecoder, DecodesStereoFlac) {
    auto clip = AudioClip::Load(DataPath("stereo440.flac"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "stereo440");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.001f);
    std::vector<float> left;
    // Stereo samples alternate left and right, so the even positions are the left channel.
    for (size_t i = 0; i < clip->Samples().size(); i += 2) left.push_back(clip->Samples()[i]);
    // Two crossings per cycle at 440 Hz for a quarter of a second make 220.
    EXPECT_NEAR(Testing::ZeroCrossings(left, 100.0f), 220, 4);
    // A level of -6 dB is about half of full scale, hence 32767 / 2, with some room for the
    // encoding.
    EXPECT_NEAR(Testing::Peak(left), 32767 / 2, 800);  // made at -6 dB
}

TEST(OggDecoder, ATruncatedFileDecodesWhatItHasOrIsRefused) {
    std::vector<uint8_t> whole = Testing::ReadBytes(DataPath("tone440.ogg"));
    ASSERT_GT(whole.size(), 1000u);
    const size_t headerEnd = 3452;  // the first two pages hold the three Vorbis headers
    // A step of 97 keeps the number of decodes down while the cuts still land at varied places in
    // the pages.
    for (size_t n = 0; n < whole.size(); n += 97) {
        DecodedAudio out = DecodeAudio(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
        // The whole file is half a second at 22050 Hz, which is 11025 samples, so a cut one may
        // not exceed that.
        EXPECT_LE(out.samples.size(), 11025u) << n;
        // Under four bytes the "OggS" mark itself is incomplete and the error may differ. From
        // headerEnd on there may be audio to decode, so no error is demanded there.
        if (n >= 4 && n < headerEnd) {
            EXPECT_EQ(out.error, "the Vorbis headers are cut short") << n;
        }
    }
}

TEST(OggDecoder, RejectsGarbage) {
    // 0x4F is the letter O, so the bytes begin like the "OggS" mark and differ from the second one
    // on.
    std::vector<uint8_t> garbage(200, 0x4F);
    EXPECT_NE(DecodeAudio(garbage).error, "");
    EXPECT_NE(DecodeAudio({}).error, "");
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("orvel-clips-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a test loads the file. A subfolder in the name has to exist already, since opening a
    // stream does not create one.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::filesystem::path folder;
    LogCapture log;
};

TEST_F(AudioClipFiles, LoadNamesTheClipAfterTheFileAndLogsWhatFails) {
    // 22050 samples of two bytes are one second at the default layout, which the length check
    // below confirms.
    Write("Bell.wav", MakeWav(WavLayout{}, std::vector<uint8_t>(22050 * 2, 0)));
    auto clip = AudioClip::Load((folder / "Bell.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Bell");
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);

    EXPECT_FALSE(AudioClip::Load((folder / "Missing.wav").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't open audio file '"));
    Write("Broken.wav", {'n', 'o', 'p', 'e'});
    EXPECT_FALSE(AudioClip::Load((folder / "Broken.wav").string()));
    EXPECT_EQ(log.Count(LogLevel::Error, "Broken.wav': not a WAV, Ogg or FLAC file"), 1);
}

// A damaged file named in scene data: one error naming it, and the source it was for is silent.
TEST_F(AudioClipFiles, ADamagedClipInSceneDataIsOneErrorAndTheSourceIsSilent) {
    std::vector<uint8_t> cut = Testing::ReadBytes(DataPath("tone440.ogg"));
    // 2000 bytes end inside the Vorbis headers, which reach to 3452 in this file, so no audio can
    // be decoded.
    cut.resize(2000);
    // The scene gives only "Broken", without folder or extension; the catalogue finds the file
    // under "audio" in the content root.
    std::filesystem::create_directories(folder / "audio");
    Write("audio/Broken.ogg", cut);
    TestWorld world;
    world.GetModule<AssetCatalogue>().SetContentRoot(folder.string());
    LoadSceneText(world, R"({ "objects": [ { "name": "Horn", "components": [ { "type": "AudioSource",
        "fields": { "clip": "Broken" } } ] } ] })", "Horn.json");
    ASSERT_EQ(world.log.Count(LogLevel::Error, ""), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Broken.ogg': the Vorbis headers are cut short"), 1);
    auto* horn = world.ActiveScene()->FindRoot("Horn")->GetComponent<AudioSource>();
    ASSERT_TRUE(horn);
    EXPECT_FALSE(horn->Clip());
    // Playing a source without a clip must record no play, even after a frame has run.
    horn->Play();
    world.Step();
    EXPECT_EQ(world.GetModule<AudioEngine>().Record()->Plays(), 0);
}

TEST_F(AudioClipFiles, LoadFolderTakesWavAndOggSortedAndSkipsTheRest) {
    // Written out of order, so the sorted result below does not simply follow creation. The
    // upper-case extension of the next file must be accepted too.
    Write("b.wav", MakeWav(WavLayout{}, {0, 0}));
    Write("a.WAV", MakeWav(WavLayout{}, {0, 0}));
    Write("bad.wav", {1, 2, 3});
    Write("notes.txt", {'x'});
    std::filesystem::copy_file(DataPath("tone440.ogg"), folder / "c.ogg");
    auto clips = AudioClip::LoadFolder(folder.string());
    std::vector<std::string> names;
    for (const auto& c : clips) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    // The damaged file is reported and left out, and the good files around it still load.
    EXPECT_EQ(log.Count(LogLevel::Error, "bad.wav"), 1);
}

}  // namespace
}  // namespace Orvel
