// The game's mix on the mixer: the master bus's headroom and limiter, the copies of one effect,
// sound levels by name, loops over a part of a clip, and held voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundMix.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

// The wave starts on +amplitude and flips every half period: at 250 Hz a period is 192 samples, 96
// up and 96 down. Over whole periods its peak and its rms both equal the amplitude, so levels can
// be compared directly.
AudioClip::Ptr square(std::string name, float hz, float amplitude, float seconds) {
  std::vector<float> s(size_t(seconds * 48000));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = std::fmod(float(i) * hz / 48000.0f, 1.0f) < 0.5f ? amplitude : -amplitude;
  return AudioClip::fromSamples(std::move(name), 48000, 1, std::move(s));
}

// A constant clip makes a rendered sample read as a gain: 0.5 in and 0.25 out means the mix
// applied a half.
AudioClip::Ptr level(std::string name, float value, float seconds) {
  return AudioClip::fromSamples(std::move(name), 48000, 1,
                                std::vector<float>(size_t(seconds * 48000), value));
}

AudioSource& source(plat::testing::Harness& h, AudioClip::Ptr clip) {
  auto& s = h.make("speaker").addComponent<AudioSource>();
  s.setClip(std::move(clip));
  return s;
}

SoundMix mixOf(const char* text) {
  std::vector<std::string> errors;
  SoundMix mix = SoundMix::read(Json::parse(text), "mix.json", errors);
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return mix;
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return float(std::sqrt(sum / double(std::max<size_t>(1, s.size()))));
}

// In numbers: -6 dB of headroom is a factor of about 0.501, a ceiling of -1 dB about 0.891, and
// 0.004 s of look-ahead 192 frames at 48000 a second.
constexpr const char* kGameBus =
    R"({"master": {"headroom": -6, "ceiling": -1, "lookahead": 0.004, "release": 0.25}})";

TEST(AudioMix, TheLimiterKeepsABurstOf32LoudEffectsUnderFullScale) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  m.useMix(mixOf(kGameBus));
  AudioRecorder& rec = m.recorder();
  for (int i = 0; i < 32; ++i)
    source(h, square("blast" + std::to_string(i), 80.0f + 7.0f * float(i), 0.9f, 0.3f)).play();
  const std::vector<float> burst = rec.render(24000);
  EXPECT_LE(peak(burst), SoundMix::gainOf(-1) + 1e-6f);
  EXPECT_GT(peak(burst), 0.8f);  // limited, not silenced
  EXPECT_LT(m.takeLimiterLow(), 0.2f);
  // Once the burst has passed, the gain comes back: a quiet tone plays at its level again.
  source(h, square("after", 200, 0.4f, 2.0f)).play();
  // A second of sound leaves room for the 0.25 s release; the 2 s tone still sounds in the window
  // measured next, at about 0.4 * 0.501 = 0.2.
  rec.render(48000);
  const std::vector<float> after = rec.render(4800);
  EXPECT_NEAR(peak(after), 0.4f * SoundMix::gainOf(-6), 0.01f);
}

TEST(AudioMix, SoundUnderTheCeilingPassesOnlyLoweredByTheHeadroom) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  m.useMix(mixOf(kGameBus));
  AudioRecorder& rec = m.recorder();
  source(h, level("steady", 0.5f, 1.0f)).play();
  const std::vector<float> out = rec.render(4800);
  EXPECT_EQ(out[0], 0.0f);  // the look-ahead delays everything by 4 ms
  // Samples are interleaved, left then right, so 2 * 300 is frame 300 on the left, past the 192
  // frames of delay. The level of about 0.25 is far below 0.891, so the limiter's lowest gain
  // stays 1.
  EXPECT_NEAR(out[2 * 300], 0.5f * SoundMix::gainOf(-6), 1e-5f);
  EXPECT_NEAR(out[2 * 4799 + 1], 0.5f * SoundMix::gainOf(-6), 1e-5f);
  EXPECT_FLOAT_EQ(m.takeLimiterLow(), 1.0f);
}

constexpr const char* kCopies =
    R"({"copies": {"most": 4, "stagger": 0.015, "fall": -4}, "levels": {"quiet": -6}})";

// Worked through: -4 dB is a factor of about 0.63, so the second copy plays at 0.19 beside 0.3 and
// the peak reaches 0.49, under the bound of 0.51. A stagger of 15 ms is 720 frames, 3.75 periods
// of 250 Hz, so the waves lie a quarter period apart and the rms grows by about 1.17 times.
TEST(AudioMix, ASecondStartOfOneEffectInTheSameFrameDoesNotDoubleItsLevel) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  m.useMix(mixOf(kCopies));
  AudioRecorder& rec = m.recorder();
  const AudioClip::Ptr shot = square("shot", 250, 0.3f, 0.2f);
  source(h, shot).play();
  const float one = rms(rec.render(9600));
  h.frames(30);  // played out

  AudioSource& first = source(h, shot);
  AudioSource& second = source(h, shot);
  first.play();
  second.play();
  EXPECT_TRUE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  const std::vector<float> two = rec.render(9600);
  // In phase the two would be twice as loud (+6 dB); staggered and lower they add little.
  EXPECT_GT(rms(two), one * 1.05f);
  EXPECT_LT(rms(two), one * 1.4f);
  EXPECT_LT(peak(two), 0.3f * 1.7f);
  EXPECT_EQ(two[2 * 10], 0.3f);  // the first starts at once, alone
}

TEST(AudioMix, AtMostFourCopiesOfOneEffectAreHeardAndEverySourceStillPlays) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  m.useMix(mixOf(kCopies));
  AudioRecorder& rec = m.recorder();
  const AudioClip::Ptr hum = level("hum", 0.1f, 2.0f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 8; ++i) {
    sources.push_back(&source(h, hum));
    sources.back()->play();
    h.frame();  // one a frame: no stagger, each at its full level
  }
  rec.render(4800);  // the made-way copies fade out over 20 ms
  // Four of the eight hums at 0.1 each; the other four are silent, yet their sources must still
  // report that they play.
  EXPECT_NEAR(rec.render(16)[0], 0.4f, 1e-4f);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  // Another effect is not counted with them.
  source(h, level("other", 0.05f, 1.0f)).play();
  source(h, level("quiet", 0.2f, 1.0f)).play();  // at its level of -6 dB
  EXPECT_NEAR(rec.render(16)[0], 0.4f + 0.05f + 0.2f * SoundMix::gainOf(-6), 1e-4f);
}

TEST(AudioMix, ALoopTurnsBackAtItsEndToItsStart) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  AudioRecorder& rec = m.recorder();
  AudioSource& track = source(h, square("track", 100, 0.5f, 1.0f));
  track.loop = true;
  track.loopStart = 0.25f;
  track.loopEnd = 0.75f;
  track.play();
  // Playback runs from 0 to 0.75 s, then jumps to 0.25 s, so 0.85 s of sound ends at 0.25 + 0.1 =
  // 0.35. A jump to the clip's own start would give 0.1.
  rec.render(48000 * 3 / 4 + 4800);  // 0.85 s: past the turn by 0.1 s
  EXPECT_NEAR(track.time(), 0.35f, 1e-3f);
  EXPECT_TRUE(track.isPlaying());
}

TEST(AudioMix, AHeldVoiceSoundsOnQuietlyAsPausedAndResumesWhereItIs) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  AudioRecorder& rec = m.recorder();
  AudioSource& track = source(h, level("bed", 0.5f, 10.0f));
  track.loop = true;
  track.play();
  rec.render(4800);
  // The voice sinks to a quarter of its level over 0.1 s, so the next 4800 frames finish the fade
  // and leave 0.5 * 0.25 = 0.125.
  track.holdAt(0.25f, 0.1f);
  EXPECT_FALSE(track.isPlaying());
  EXPECT_TRUE(track.isSounding());
  rec.render(4800);
  EXPECT_NEAR(rec.render(16)[0], 0.125f, 1e-4f);
  const float held = track.time();
  EXPECT_NEAR(held, 0.2f, 1e-3f);  // it went on while held
  track.resumeFadingIn(0.1f);
  EXPECT_TRUE(track.isPlaying());
  rec.render(4800);
  EXPECT_NEAR(rec.render(16)[0], 0.5f, 1e-4f);
  EXPECT_GT(track.time(), held);

  // A paused voice resumes from where it paused, rising from silence.
  track.pause();
  const float paused = track.time();
  rec.render(4800);
  EXPECT_FALSE(track.isSounding());
  EXPECT_EQ(track.time(), paused);
  track.resumeFadingIn(0.1f);
  // A rise to 0.5 over 4800 frames is about 0.0001 a frame, so the first sample is still far under
  // 0.01.
  EXPECT_LT(std::fabs(rec.render(16)[0]), 0.01f);
  EXPECT_NEAR(track.time(), paused + 16.0f / 48000, 1e-4f);
}

TEST(AudioMix, AMixWithFaultsKeepsWhatIsSoundAndNamesEachFault) {
  std::vector<std::string> errors;
  const SoundMix mix = SoundMix::read(Json::parse(R"({
    "master": {"headroom": -6, "ceiling": 3, "shine": 1},
    "levels": {"hit": 2, "boom": "loud", "far": 40},
    "music": {"menu": {"start": 5, "end": 200}, "bad": {"start": 9, "end": 3}},
    "extra": {}
  })"), "mix.json", errors);
  // The whole list is compared, so order counts as well as wording: the unknown section comes
  // before the faults inside known ones.
  const std::vector<std::string> expected = {
      "mix.json: extra: unknown section",
      "mix.json: master.ceiling: want a number from -12 to 0",
      "mix.json: master.shine: unknown field",
      "mix.json: levels.boom: want a number from -24 to 24",
      "mix.json: levels.far: want a number from -24 to 24",
      "mix.json: music.bad: end must come after start"};
  EXPECT_EQ(errors, expected);
  EXPECT_EQ(mix.master().headroom, -6);
  EXPECT_EQ(mix.master().ceiling, 0);
  EXPECT_EQ(mix.level("hit"), 2);
  EXPECT_EQ(mix.level("boom"), 0);
  // The assert ends the test here on null, before the next line reads through the pointer.
  ASSERT_NE(mix.track("menu"), nullptr);
  EXPECT_EQ(mix.track("menu")->start, 5);
  EXPECT_EQ(mix.track("bad"), nullptr);
}

}  // namespace
