/*
 * Checks how an audio source behaves as a component: what a play leaves in the recorder, how its
 * position follows the clock, and what switching off, copying and destroying its object do to the
 * sound. play() makes isPlaying() true at once, but the recorder's entry is written in the frame's
 * audio step, so a test runs h.frame() before it reads one. Here the harness's frames move the
 * sound, 1/60 s each, instead of render() calls.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

TEST(AudioSources, APlayIsRecordedWithTheSettingsOfItsFrame) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  GameObject& music = h.make("music");
  music.transform().setPosition({1, 2, 0});
  auto& s = music.addComponent<AudioSource>();
  ASSERT_TRUE(s.setClipPath("sound/click"));
  s.play();
  s.pitch = 3;  // set after play, as the game's effect player does
  s.volume = 0.8f;
  // No entry exists until the frame runs, which is why the pitch and volume set after play() still
  // count.
  EXPECT_TRUE(rec.plays().empty());
  h.frame();
  ASSERT_EQ(rec.count("click"), 1);
  const PlayRecord& p = *rec.last();
  EXPECT_EQ(p.clip, "click");
  EXPECT_FLOAT_EQ(p.pitch, 3);
  EXPECT_FLOAT_EQ(p.volume, 0.8f);
  EXPECT_EQ(p.position, Vec3(1, 2, 0));
  EXPECT_EQ(p.frame, h.time().frameCount);
  EXPECT_FALSE(p.oneShot);
  EXPECT_EQ(s.clipName(), "click");
  // One play leaves one entry, however many frames it sounds for.
  h.frame();
  EXPECT_EQ(rec.count("click"), 1);
}

TEST(AudioSources, AMissingClipPlaysNothingAndNeverCrashes) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  auto& s = h.make("music").addComponent<AudioSource>();
  EXPECT_FALSE(s.setClipPath("sound/not_a_sound"));
  EXPECT_EQ(s.clip(), nullptr);
  EXPECT_EQ(s.clipName(), "");
  s.play();
  s.pause();
  s.unPause();
  s.setTime(1);
  s.playOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  // With no clip, no speaker object is made either, as the search by name below confirms.
  EXPECT_EQ(AudioSource::playClipAtPoint(nullptr, {1, 1, 0}), nullptr);
  h.frames(2);
  EXPECT_TRUE(rec.plays().empty());
  EXPECT_EQ(h.world().find("One shot audio"), nullptr);
}

TEST(AudioSources, PlaybackFollowsRealTimeAndEnds) {
  plat::testing::Harness h;  // frames of 1/60 s
  auto& s = h.make("sfx").addComponent<AudioSource>();
  s.setClip(AudioClip::fromSamples("blip", 48000, 1, std::vector<float>(24000, 0.1f)));  // 0.5 s
  s.play();
  h.time().timeScale = 0;  // a paused game still sounds
  h.frames(15);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  // Half a second passes while paused, enough to run past the clip's end if the position still
  // moved.
  h.frames(30);
  EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
  s.unPause();
  // From 0.25 s, 15 frames bring the position to 0.5 s, the clip's exact end.
  h.frames(15);
  h.frame();  // the audio step after the end lets it go
  EXPECT_FALSE(s.isPlaying());
  s.loop = true;
  s.play();
  // 80 / 60 = 1.333 s, less two loops of 0.5 s, leaves 0.333 s.
  h.frames(80);  // 1 1/3 s: two loops and a bit
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 1.0f / 3, 1e-3f);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSources, SwitchingOffStopsAndPlayOnAwakeStartsAgain) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  GameObject& o = h.make("ambience");
  o.setActive(false);
  auto& s = o.addComponent<AudioSource>();
  s.setClipPath("sound/fire");
  s.loop = true;
  s.play();  // refused while switched off
  EXPECT_TRUE(h.log().contains("cannot play a source that is switched off"));
  EXPECT_FALSE(s.isPlaying());
  o.setActive(true);  // playOnAwake
  EXPECT_TRUE(s.isPlaying());
  h.frame();
  // The refused play() left no entry, so the only one comes from switching the object on.
  EXPECT_EQ(rec.count("fire"), 1);
  o.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  // With this off, switching the object on again does not bring back the sound that was cut.
  s.playOnAwake = false;
  o.setActive(true);
  EXPECT_FALSE(s.isPlaying());
  h.frame();
  EXPECT_EQ(rec.count("fire"), 1);
}

TEST(AudioSources, OneShotAtAPointGoesWhenItHasPlayed) {
  plat::testing::Harness h;
  AudioRecorder& rec = h.world().service<Mixer>().recorder();
  AudioClip::Ptr clip = AudioClip::load("sound/hit4");  // 0.07 s
  ASSERT_NE(clip, nullptr);
  h.time().timeScale = 3;
  AudioSource* s = AudioSource::playClipAtPoint(clip, {4, -1, 0}, 0.6f);
  ASSERT_NE(s, nullptr);
  GameObject* o = h.world().find("One shot audio");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->transform().position(), Vec3(4, -1, 0));
  EXPECT_EQ(s->spatialBlend, 1);
  h.frame();
  ASSERT_NE(rec.last("hit4"), nullptr);
  EXPECT_TRUE(rec.last("hit4")->oneShot);
  EXPECT_FLOAT_EQ(rec.last("hit4")->volume, 0.6f);
  EXPECT_EQ(rec.last("hit4")->position, Vec3(4, -1, 0));
  // With the frame above, 4 frames make 0.067 s, just short of the clip's 0.07 s; the 3 after them
  // make 0.117 s. Were the speed of 3 applied, 4 frames would be 0.2 s and the object would
  // already be gone.
  h.frames(3);  // 0.05 s of real time, whatever the game's speed
  EXPECT_NE(h.world().find("One shot audio"), nullptr);
  h.frames(3);
  EXPECT_EQ(h.world().find("One shot audio"), nullptr);
}

TEST(AudioSources, ACopyStartsSilentAndADestroyedSourceFallsSilent) {
  plat::testing::Harness h;
  Mixer& m = h.world().service<Mixer>();
  GameObject& o = h.make("music");
  auto& s = o.addComponent<AudioSource>();
  s.setClipPath("sound/bgmenu");
  s.loop = true;
  s.play();
  GameObject& copy = h.world().instantiate(o);
  auto* c = copy.getComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clipName(), "bgmenu");
  EXPECT_TRUE(c->isPlaying());  // its own playOnAwake, not the original's voice
  // The two sources have separate voices, so stopping the copy leaves the original playing. It
  // also leaves the original's voice as the only one that destroying the object has to end before
  // the count can be 0.
  c->stop();
  EXPECT_TRUE(s.isPlaying());
  h.world().destroy(o);
  h.frame();
  EXPECT_EQ(m.activeVoices(), 0);
}

}  // namespace
