// Music tracks stream: a track of minutes holds one decoded window, never the whole of it,
// and one track gives way to the next by a cross-fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioStream.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

// Two tracks of the free music set, when it is installed.
const char* const kTracks[2] = {"/usr/share/games/wesnoth/1.16/data/core/music/battle.ogg",
                                "/usr/share/games/wesnoth/1.16/data/core/music/main_menu.ogg"};

AudioSource& speaker(plat::testing::Harness& h, AudioClip::Ptr clip) {
  auto& s = h.make("speaker").addComponent<AudioSource>();
  s.setClip(std::move(clip));
  s.loop = true;
  return s;
}

float rms(const std::vector<float>& v) {
  double sum = 0;
  for (float x : v) sum += double(x) * x;
  return v.empty() ? 0.0f : float(std::sqrt(sum / double(v.size())));
}

TEST(AudioStreamTest, ATrackStreamsInOneWindowAndSwitchesByACrossFade) {
  for (const char* t : kTracks)
    if (!std::filesystem::exists(t)) GTEST_SKIP() << "the music set is not installed: " << t;
  plat::testing::Harness h;
  Mixer& mixer = h.world().service<Mixer>();
  AudioRecorder& rec = mixer.recorder();
  AudioClip::Ptr first = AudioClip::fromFile(kTracks[0], "battle");
  AudioClip::Ptr second = AudioClip::fromFile(kTracks[1], "menu");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->streamed() && second->streamed());
  EXPECT_TRUE(first->samples().empty()) << "nothing decoded ahead";
  const size_t whole = size_t(first->frames()) * size_t(first->channels()) * sizeof(float);
  EXPECT_GT(whole, size_t(40) << 20) << "a track of minutes";

  AudioSource& a = speaker(h, first);
  a.play();
  size_t most = 0;
  std::vector<float> heard;
  for (int i = 0; i < 50; ++i) {  // ten seconds in fifths
    std::vector<float> part = rec.render(9600);
    heard.insert(heard.end(), part.begin(), part.end());
    most = std::max(most, mixer.voiceStreamBytes(a.voice()));
  }
  EXPECT_GT(rms(heard), 0.01f) << "the track is heard";
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, size_t(AudioStream::kWindowFrames) * 2 * sizeof(float));
  EXPECT_NEAR(a.time(), 10.0f, 0.01f);

  // A jump ahead reads from there.
  a.setTime(first->length() / 2);
  EXPECT_GT(rms(rec.render(9600)), 0.01f);
  EXPECT_NEAR(a.time(), first->length() / 2 + 0.2f, 0.01f);

  // The switch: the first fades out and pauses, the second fades in, over one second.
  AudioSource& b = speaker(h, second);
  a.fadeOutAndPause(1.0f);
  b.playFadingIn(1.0f);
  rec.render(24000);
  EXPECT_NEAR(mixer.voiceFade(a.voice()), 0.5f, 0.01f);
  EXPECT_NEAR(mixer.voiceFade(b.voice()), 0.5f, 0.01f);
  EXPECT_FALSE(a.isPlaying()) << "on its way out";
  EXPECT_TRUE(b.isPlaying());
  EXPECT_GT(rms(rec.render(480)), 0.01f) << "both sound halfway";
  EXPECT_GT(mixer.voiceFade(a.voice()), 0.0f);
  rec.render(24000);
  EXPECT_FLOAT_EQ(mixer.voiceFade(a.voice()), 1.0f) << "paused once faded out, at full level";
  EXPECT_TRUE(b.isPlaying());
  EXPECT_FLOAT_EQ(mixer.voiceFade(b.voice()), 1.0f);
  EXPECT_LE(mixer.voiceStreamBytes(b.voice()), size_t(AudioStream::kWindowFrames) * 2 * 4);
}

// The fade itself, on clips of constant level: the two levels meet in a straight line.
TEST(AudioStreamTest, ACrossFadeMovesFromOneLevelToTheOtherInAStraightLine) {
  plat::testing::Harness h;
  Mixer& mixer = h.world().service<Mixer>();
  AudioRecorder& rec = mixer.recorder();
  AudioSource& a = speaker(h, AudioClip::fromSamples("a", 48000, 1, std::vector<float>(96000, 0.4f)));
  AudioSource& b = speaker(h, AudioClip::fromSamples("b", 48000, 1, std::vector<float>(96000, 0.2f)));
  a.play();
  EXPECT_NEAR(rec.render(480)[0], 0.4f, 1e-5f);
  a.fadeOutAndPause(0.5f);
  b.playFadingIn(0.5f);
  const std::vector<float> fade = rec.render(24000);
  for (int q = 1; q < 4; ++q) {
    const float t = float(q) / 4;  // a quarter, half, three quarters through
    const float want = 0.4f * (1 - t) + 0.2f * t;
    EXPECT_NEAR(fade[size_t(q) * 6000 * 2], want, 2e-3f) << t;
  }
  const std::vector<float> after = rec.render(480);
  EXPECT_NEAR(after[0], 0.2f, 1e-4f);
  EXPECT_FALSE(a.isPlaying());
  // Pausing ends a fade at full loudness: the next play is heard at once.
  a.unPause();
  EXPECT_FLOAT_EQ(mixer.voiceFade(a.voice()), 1.0f);
}

}  // namespace
