/*
 * Renders clips of known shape through the mixer and checks the samples and play positions that
 * come out. The helpers build a clip in memory and put it on a new object in the harness's world;
 * play() starts a voice, and the recorder's render(n) then pulls n stereo frames and moves the
 * voice on by n / 48000 s times its pitch. Constant clips turn a sample into a direct reading of
 * gain, while sines show speed through their zero crossings. A source's settings changed after
 * play() need a harness frame before a render hears them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

AudioClip::Ptr sine(float hz, float seconds, int rate = 48000) {
  std::vector<float> s(size_t(seconds * float(rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * std::sin(6.2831853f * hz * float(i) / float(rate));
  return AudioClip::fromSamples("sine", rate, 1, std::move(s));
}

AudioClip::Ptr level(float value, float seconds) {
  return AudioClip::fromSamples("level", 48000, 1,
                                std::vector<float>(size_t(seconds * 48000), value));
}

// Looks at the left channel only, stepping over the interleaved right samples. A tone changes sign
// twice a cycle, so 1000 Hz over 0.2 s gives about 400; the tests allow 2 either way for the edges
// of the window.
int crossings(const std::vector<float>& stereo) {
  int n = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) n += (stereo[i - 2] < 0) != (stereo[i] < 0);
  return n;
}

AudioSource& source(plat::testing::Harness& h, AudioClip::Ptr clip, Vec3 at = {}) {
  GameObject& o = h.make("speaker");
  o.transform().setPosition(at);
  auto& s = o.addComponent<AudioSource>();
  s.setClip(std::move(clip));
  return s;
}

TEST(AudioMixer, PitchTwoPlaysTwiceAsFast) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  AudioSource& normal = source(h, sine(1000, 1.0f));
  normal.play();
  std::vector<float> one = rec.render(9600);  // 0.2 s
  EXPECT_NEAR(normal.time(), 0.2f, 1e-4f);
  // Stopped so that its tone does not mix into the crossings counted for the fast one.
  normal.stop();

  AudioSource& fast = source(h, sine(1000, 1.0f));
  fast.pitch = 2;
  fast.play();
  std::vector<float> two = rec.render(9600);
  // time() counts seconds of the clip, not of output: 0.2 s rendered at pitch 2 is 0.4.
  EXPECT_NEAR(fast.time(), 0.4f, 1e-4f);
  EXPECT_NEAR(crossings(two), 2 * crossings(one), 2);
  EXPECT_NEAR(crossings(one), 400, 2);

  rec.render(28800);  // 0.6 s more at double rate: past the end of the 1 s clip
  EXPECT_FALSE(fast.isPlaying());
}

TEST(AudioMixer, ClipsAtOtherRatesAreResampled) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  // The clip holds 24000 samples for its one second. Played sample for frame without resampling,
  // it would sound at 1000 Hz, give 200 crossings and stand at 0.2 s.
  AudioSource& s = source(h, sine(500, 1.0f, 24000));
  s.play();
  std::vector<float> out = rec.render(4800);  // 0.1 s
  EXPECT_NEAR(crossings(out), 100, 2);
  EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
}

struct RolloffCase {
  float distance;
  float gain;
};

class AudioRolloff : public ::testing::TestWithParam<RolloffCase> {};

// Between the two distances the gain is (max - distance) / (max - min): at 4.5 that is (12 - 4.5)
// / 10 = 0.75. Nearer than min it stays 1, and beyond max it stays 0.
TEST_P(AudioRolloff, FallsInAStraightLineFromMinToMax) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  h.make("camera").addComponent<AudioListener>();
  AudioSource& s = source(h, level(0.5f, 1.0f), Vec3(0, GetParam().distance, 0));
  // Set before play(), so the render below hears these without a frame in between.
  s.spatialBlend = 1;
  s.minDistance = 2;
  s.maxDistance = 12;
  s.play();
  std::vector<float> out = rec.render(16);
  EXPECT_NEAR(out[10], 0.5f * GetParam().gain, 1e-5f);
  EXPECT_NEAR(out[11], 0.5f * GetParam().gain, 1e-5f);  // straight ahead: both sides alike
  EXPECT_NEAR(Mixer::rolloff(GetParam().distance, 2, 12), GetParam().gain, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Distances, AudioRolloff,
                         ::testing::Values(RolloffCase{0, 1}, RolloffCase{1, 1}, RolloffCase{2, 1},
                                           RolloffCase{4.5f, 0.75f}, RolloffCase{7, 0.5f},
                                           RolloffCase{12, 0}, RolloffCase{40, 0}));

TEST(AudioMixer, SpatialBlendAndListenerAndPan) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  GameObject& camera = h.make("camera");
  camera.addComponent<AudioListener>();
  camera.transform().setPosition({10, 0, 0});
  AudioSource& flat = source(h, level(0.5f, 1.0f), Vec3(100, 0, 0));  // 2D: distance ignored
  // The listener is at x = 10, so this source is 7 away and its spatial gain is (12 - 7) / 10 =
  // 0.5.
  AudioSource& half = source(h, level(0.5f, 1.0f), Vec3(10, 7, 0));
  half.spatialBlend = 0.5f;
  half.minDistance = 2;
  half.maxDistance = 12;
  flat.play();
  std::vector<float> out = rec.render(4);
  EXPECT_NEAR(out[0], 0.5f, 1e-5f);
  flat.stop();
  half.play();
  out = rec.render(4);
  EXPECT_NEAR(out[0], 0.5f * 0.75f, 1e-5f);  // halfway between flat (1) and spatial (0.5)
  half.stop();

  // At 3 units it is within minDistance, so distance takes nothing off and the two sides differ by
  // direction alone.
  AudioSource& right = source(h, level(0.5f, 1.0f), Vec3(13, 0, 0));
  right.spatialBlend = 1;
  right.minDistance = 5;
  right.play();
  out = rec.render(4);
  EXPECT_NEAR(out[1], 0.5f, 1e-5f);
  EXPECT_LT(out[0], 0.01f);  // fully to the listener's right
  EXPECT_EQ(h.world().service<Mixer>().listenerPosition(), Vec3(10, 0, 0));
}

TEST(AudioMixer, VoicesAddUpAndTheMasterAndPauseApply) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  AudioRecorder& rec = m.recorder();
  AudioSource& a = source(h, level(0.25f, 1.0f));
  AudioSource& b = source(h, level(0.25f, 1.0f));
  a.play();
  b.play();
  b.playOneShot(level(0.25f, 1.0f), 2.0f);  // overlapping, twice as loud
  // The source's volume also scales its running one-shot: 0.25 * 2 * 0.5 = 0.25, beside 0.125 for
  // the clip itself.
  b.volume = 0.5f;
  h.frame();  // settings are taken up in the frame's audio step
  std::vector<float> out = rec.render(2);
  EXPECT_NEAR(out[0], 0.25f + 0.125f + 0.25f, 1e-5f);
  EXPECT_EQ(m.activeVoices(), 3);
  // The master volume is heard in the very next render, with no frame needed: 0.625 * 0.5 =
  // 0.3125.
  m.setMasterVolume(0.5f);
  out = rec.render(2);
  EXPECT_NEAR(out[0], 0.3125f, 1e-5f);
  m.setPaused(true);
  float before = a.time();
  out = rec.render(2);
  EXPECT_EQ(out[0], 0);
  h.frames(3);
  EXPECT_EQ(a.time(), before);
  m.setPaused(false);
  b.stop();  // and its one-shot
  EXPECT_EQ(m.activeVoices(), 1);
  a.volume = 9;  // clamped to 1
  m.setMasterVolume(1);
  h.frame();
  out = rec.render(2);
  EXPECT_NEAR(out[0], 0.25f, 1e-5f);
}

TEST(AudioMixer, LoopsWrapAndOnceEnds) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  AudioSource& looped = source(h, sine(100, 0.1f));
  AudioSource& once = source(h, sine(100, 0.1f));
  looped.loop = true;
  looped.play();
  once.play();
  // Half a clip past the end: the loop stands at 0.15 - 0.1 = 0.05, while the other voice has
  // ended and its time reads 0 again.
  rec.render(7200);  // 0.15 s
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.05f, 1e-4f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);
}

}  // namespace
