/*
 * Checks how sounds come into being: as tones made from the catalog or as samples decoded from
 * .wav files. The tone tests load by resource path or call the catalog directly, and look at
 * pitch, length and peak. The file tests build .wav bytes in memory with wav(), write them to a
 * folder of their own and decode them from there. Faulty input gives a null clip or a skipped
 * catalog entry, and the messages are checked too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundCatalog.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/AssetsDir.hpp"

using namespace plat;
namespace fs = std::filesystem;

namespace {

TEST(AudioClips, AMissingSoundIsAbsent) {
  EXPECT_EQ(AudioClip::load("sound/no_such_sound"), nullptr);
  EXPECT_EQ(AudioClip::load("sound/no_such_sound"), nullptr);  // and stays so, from the cache
  EXPECT_EQ(AudioClip::load("music/hit1"), nullptr);           // tones serve sound/ only
}

// The list has one kind of bad path per entry: empty, absolute, climbing out from the middle or
// the start, an empty or "." segment, a backslash, a drive letter, a trailing slash and a control
// character. load() must refuse by itself, without a caller asking isSafePath first.
TEST(AudioClips, PathsThatLeaveTheAssetsFolderAreRefused) {
  LogCapture log;
  for (const char* bad :
       {"", "/etc/passwd", "sound/../../etc/passwd", "../sound/hit1", "sound//hit1", "sound/./hit1",
        "sound\\hit1", "C:/sound/hit1", "sound/hit1/", "sound/hi\nt1"}) {
    EXPECT_FALSE(AudioClip::isSafePath(bad)) << bad;
    EXPECT_EQ(AudioClip::load(bad), nullptr) << bad;
  }
  EXPECT_TRUE(log.contains("refused resource path"));
  EXPECT_TRUE(AudioClip::isSafePath("sound/hit1"));
  // Spaces, capitals, dots within a name and deeper folders remain allowed.
  EXPECT_TRUE(AudioClip::isSafePath("sound/heroes/Hit 1.v2"));
}

TEST(AudioClips, EveryCatalogNameHasATone) {
  std::ifstream in(std::string(CASTLE_ASSETS_DIR) + "/sound/catalog.json");
  Json doc = Json::parse(in);
  std::vector<std::string> errors;
  SoundCatalog cat = SoundCatalog::read(doc, "catalog.json", errors);
  // The streamed part is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Equal counts show that no entry was dropped on the way in.
  EXPECT_EQ(cat.size(), doc["clips"].size());
  for (const auto& [name, entry] : doc["clips"].items()) {
    AudioClip::Ptr c = AudioClip::load("sound/" + name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->name(), name);
    EXPECT_TRUE(c->synthesized());
    EXPECT_EQ(c->sampleRate(), 48000);
    // A length is a whole number of samples, so it may differ slightly from the catalog's figure;
    // 1 ms is 48 samples.
    EXPECT_NEAR(c->length(), entry["duration"].get<float>(), 1e-3f) << name;
    float peak = 0;
    // The peak has to show that the tone can be heard and that it stays within full scale.
    for (float s : c->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.01f) << name << " is silent";
    EXPECT_LE(peak, 1.0f) << name;
  }
}

// Five faulty entries give one error apiece, in the order of the text, which is why fixed indexes
// work below. "loud" has no waveform or duration and is blamed for its volume alone, so those
// fields may be left out.
TEST(AudioClips, CatalogEntriesWithFaultsAreReportedAndSkipped) {
  Json doc = Json::parse(R"({"clips": {
    "good": {"waveform": "square", "frequency": 220, "duration": 0.1},
    "wave": {"waveform": "organ"},
    "loud": {"volume": 3},
    "typo": {"frequncy": 300},
    "notes": {"notes": []},
    "odd": 5}})");
  std::vector<std::string> errors;
  SoundCatalog cat = SoundCatalog::read(doc, "catalog.json", errors);
  EXPECT_EQ(cat.size(), 1u);
  ASSERT_NE(cat.find("good"), nullptr);
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[0],
            "catalog.json: clips.wave.waveform: want sine, square, triangle, saw or noise");
  EXPECT_NE(errors[1].find("clips.loud.volume"), std::string::npos);
  EXPECT_NE(errors[2].find("clips.typo.frequncy: unknown field"), std::string::npos);
  EXPECT_NE(errors[3].find("clips.notes.notes"), std::string::npos);
  EXPECT_NE(errors[4].find("clips.odd"), std::string::npos);
  errors.clear();
  // A document that is not an object gives an empty catalog and one error, not an exception.
  SoundCatalog none = SoundCatalog::read(Json::parse("[1]"), "x.json", errors);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(errors.size(), 1u);
}

// Counts sign changes: 1000 Hz for 0.5 s is 500 periods with two changes each. The tolerance of 2
// covers the ends of the tone.
TEST(AudioClips, ToneHasItsPitch) {
  SoundCatalog::Tone t;
  t.waveform = "sine";
  t.notes = {1000};
  t.duration = 0.5f;
  // No fade at either end, so the wave has its plain shape from the first sample to the last.
  t.attack = t.release = 0;
  AudioClip::Ptr c = SoundCatalog::synthesize("beep", t);
  int crossings = 0;
  // Zero counts as not negative, so a sample of exactly 0 between two signs gives one change and
  // not two.
  for (int i = 1; i < c->frames(); ++i) crossings += (c->at(i - 1, 0) < 0) != (c->at(i, 0) < 0);
  EXPECT_NEAR(crossings, 1000, 2);  // two per period, 500 periods
}

// ---- .wav files -------------------------------------------------------------------------------

void put16(std::string& s, uint16_t v) { s += char(v & 0xff), s += char(v >> 8); }
// Low half first, and put16 writes the low byte first: 0x12345678 becomes 78 56 34 12, the byte
// order RIFF files use.
void put32(std::string& s, uint32_t v) {
  put16(s, uint16_t(v & 0xffff)), put16(s, uint16_t(v >> 16));
}

// Builds a whole file in memory. Sizes are derived from the arguments: mono, 22050 Hz and 16 bits
// give 44100 bytes per second and 2 bytes per frame. Format 1 is PCM and 3 is float.
std::string wav(int format, int channels, int rate, int bits, const std::string& data,
                bool withJunk = false) {
  std::string fmt;
  put16(fmt, uint16_t(format));
  put16(fmt, uint16_t(channels));
  put32(fmt, uint32_t(rate));
  put32(fmt, uint32_t(rate * channels * bits / 8));
  put16(fmt, uint16_t(channels * bits / 8));
  put16(fmt, uint16_t(bits));
  std::string body = "WAVE";
  if (withJunk) {
    body += "LIST";
    // The size says 3 although 4 bytes follow, since RIFF leaves the padding byte out of it. A
    // reader that skips only 3 would miss the "fmt " chunk.
    put32(body, 3);
    body += "abc";
    body += '\0';  // odd chunk padded
  }
  body += "fmt ";
  put32(body, uint32_t(fmt.size()));
  body += fmt;
  body += "data";
  put32(body, uint32_t(data.size()));
  body += data;
  std::string out = "RIFF";
  // Counts from "WAVE" on, so without the 8 bytes of "RIFF" and the size itself.
  put32(out, uint32_t(body.size()));
  return out + body;
}

class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs each case in its own process, side by side: each gets its own folder
    dir_ = fs::temp_directory_path() / ("castle_wav_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string p = (dir_ / name).string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps newline bytes as they are.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path dir_;
};

TEST_F(WavFiles, PcmAndFloatFilesDecode) {
  std::string pcm;
  for (int16_t v : {int16_t(0), int16_t(16384), int16_t(-32768), int16_t(32767)})
    put16(pcm, uint16_t(v));
  // The extra chunk ahead of the format makes the reader look for chunks by name instead of at
  // fixed offsets.
  AudioClip::Ptr mono = AudioClip::fromFile(write("a.wav", wav(1, 1, 22050, 16, pcm, true)), "a");
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->sampleRate(), 22050);
  EXPECT_EQ(mono->frames(), 4);
  // 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1.
  EXPECT_FLOAT_EQ(mono->at(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(mono->at(2, 1), -1.0f);  // mono answers both channels

  std::string flt;
  for (float f : {0.25f, -0.75f, 1.0f, 0.0f}) {
    uint32_t u;
    // Takes the bit pattern of the float; a cast would convert the value instead.
    std::memcpy(&u, &f, 4);
    put32(flt, u);
  }
  AudioClip::Ptr stereo = AudioClip::fromFile(write("b.wav", wav(3, 2, 48000, 32, flt)), "b");
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->frames(), 2);
  // Samples alternate left and right, so the second value is frame 0 on the right and the third is
  // frame 1 on the left.
  EXPECT_FLOAT_EQ(stereo->at(0, 1), -0.75f);
  EXPECT_FLOAT_EQ(stereo->at(1, 0), 1.0f);

  // 8-bit samples are unsigned around 128: 0x80 is silence and 0xff gives 127/128, about 0.992.
  AudioClip::Ptr bytes = AudioClip::fromFile(write("c.wav", wav(1, 1, 8000, 8, "\x80\xff")), "c");
  ASSERT_NE(bytes, nullptr);
  EXPECT_FLOAT_EQ(bytes->at(0, 0), 0.0f);
  EXPECT_NEAR(bytes->at(1, 0), 1.0f, 0.01f);
}

// The cuts follow the layout of the good file: 12 bytes of RIFF header, 8 of chunk header and 16
// of format. 20 bytes stop before the format's contents, and 36 stop right after them, before
// "data".
TEST_F(WavFiles, BrokenFilesAreAbsentWithAWarning) {
  LogCapture log;
  std::string good = wav(1, 1, 22050, 16, std::string(8, '\0'));
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty.wav", "", "not a RIFF/WAVE file"},
      {"text.wav", "hello, this is not a sound at all", "not a RIFF/WAVE file"},
      {"cut.wav", good.substr(0, 20), "no format chunk"},
      {"nodata.wav", good.substr(0, 36), "no data chunk"},
      {"adpcm.wav", wav(2, 1, 22050, 4, std::string(8, '\0')), "unsupported sample format"},
      {"surround.wav", wav(1, 6, 48000, 16, std::string(24, '\0')), "unsupported layout"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudioClip::fromFile(write(c.name, c.bytes), c.name), nullptr) << c.name;
    EXPECT_TRUE(log.contains(c.says)) << c.name;
  }
  // A file that does not exist gives null as well, with a message that holds the full path.
  EXPECT_EQ(AudioClip::fromFile((dir_ / "missing.wav").string(), "m"), nullptr);
  EXPECT_TRUE(log.contains((dir_ / "missing.wav").string() + ": no such file"));
}

}  // namespace
