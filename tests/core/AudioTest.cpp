// Music and sound effects on the booted game's "music" host: the four tracks and their switch,
// effects by name with their pitch, the mute flags, remembered effects, refused names, and the
// trimming of one-shot sources.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/musicScript.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundMix.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

namespace {

class Audio : public ::testing::Test {
 protected:
  // The boot path up to the title scene, as the game starts.
  void boot() {
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("Boot"));
    ASSERT_TRUE(harness.until(
        [] { return plat::SceneManager::get().activeScene().name == musicScript::kFirstScene; },
        600));
    host = harness.world().find("music");
    ASSERT_NE(host, nullptr);
    // The title's opening fade ends on real time and sets the time scale back to 1.
    harness.realSeconds(0.2f);
  }
  musicScript& audio() { return *host->getComponent<musicScript>(); }
  GameManager& manager() { return GameManager::getInstance(); }
  std::vector<plat::AudioSource*> tracks() {
    GameManager& m = manager();
    return {m.bgMusic1.get(), m.bgMusic2.get(), m.bgMusic3.get(), m.bgMusic4.get()};
  }
  // Which tracks play, as a string of 0 and 1 in track order.
  std::string playing() {
    std::string out;
    for (plat::AudioSource* t : tracks()) out += t && t->isPlaying() ? '1' : '0';
    return out;
  }
  size_t sourcesOnHost() { return host->getComponents<plat::AudioSource>().size(); }

  plat::testing::Harness harness;
  plat::GameObject* host = nullptr;
};

TEST_F(Audio, FirstUseMakesFourPausedTracksAndPlaysTheTitleTrack) {
  harness.prefs().setInt("Coin", 321);  // before the title makes the manager
  boot();
  GameManager& m = manager();
  EXPECT_EQ(m.music2.get(), host);
  EXPECT_EQ(GameData::getInstance().Coin, 321);  // the store was loaded first

  const auto t = tracks();
  const char* names[] = {"bgtitle", "bgmenu", "bgsurvival", "bgboss"};
  const float volumes[] = {1.0f, 0.8f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(t[i], nullptr) << i;
    EXPECT_EQ(t[i]->clipName(), names[i]);
    EXPECT_TRUE(t[i]->loop);
    EXPECT_FLOAT_EQ(t[i]->volume, volumes[i]);
    EXPECT_EQ(&t[i]->gameObject(), host);
  }
  EXPECT_EQ(playing(), "1000");
  EXPECT_TRUE(audio().asgroups.empty());  // looping tracks never count as one-shots
  harness.frames(3);
  EXPECT_EQ(playing(), "1000");
}

TEST_F(Audio, WithTheMusicMutedTheTracksExistButNonePlays) {
  harness.prefs().setInt("sound", 1);
  boot();
  manager();
  for (plat::AudioSource* t : tracks()) EXPECT_NE(t, nullptr);
  EXPECT_EQ(playing(), "0000");
}

TEST_F(Audio, PlayMusicSwitchesToOneTrack) {
  boot();
  GameManager& m = manager();
  const std::pair<int, const char*> cases[] = {{1, "0100"}, {2, "0010"},  {3, "0001"}, {0, "1000"},
                                               {4, "0000"}, {-1, "0000"}, {2, "0010"}};
  for (const auto& [track, want] : cases) {
    m.playMusic(track);
    EXPECT_EQ(playing(), want) << "track " << track;
  }
  // Muted: the playing track is paused and none starts.
  GameData::getInstance().isSoundOn = 1;
  m.playMusic(1);
  EXPECT_EQ(playing(), "0000");
}

TEST_F(Audio, StopPauseAllMusicPausesAndResetsTheVolumes) {
  boot();
  GameManager& m = manager();
  m.playMusic(1);
  m.bgMusic2->volume = 0.1f;
  m.bgMusic4->volume = 0.3f;
  m.stopPauseAllMusic();
  EXPECT_EQ(playing(), "0000");
  EXPECT_FLOAT_EQ(m.bgMusic2->volume, 0.8f);
  EXPECT_FLOAT_EQ(m.bgMusic4->volume, 1.0f);
}

TEST_F(Audio, ATrackStartsAtItsMappedOffsetAndLoopsOverItsPart) {
  boot();
  GameManager& m = manager();
  // The made tones are shorter than the recordings' parts: they loop whole.
  for (plat::AudioSource* t : tracks()) EXPECT_EQ(t->loopStart, 0) << t->clipName();
  // A recording as long as the lobby's starts where the mix says it is heard.
  const plat::SoundMix::Track* part = plat::SoundMix::shared().track("bgmenu");
  ASSERT_NE(part, nullptr);
  ASSERT_GT(part->start, 1.0f);
  const float seconds = part->end + 1;
  m.bgMusic2->setClip(plat::AudioClip::fromSamples(
      "bgmenu", 4000, 1, std::vector<float>(size_t(seconds * 4000), 0.25f)));
  m.bgMusic2->stop();  // the made tone's voice goes; the next play takes up the recording
  m.playMusic(1);
  EXPECT_TRUE(m.bgMusic2->isPlaying());
  EXPECT_NEAR(m.bgMusic2->time(), part->start, 1e-3f);
  EXPECT_EQ(m.bgMusic2->loopStart, part->start);
  EXPECT_EQ(m.bgMusic2->loopEnd, part->end);
  // Its loop turns back to that start.
  m.bgMusic2->setTime(part->end - 0.1f);
  harness.realSeconds(0.3f);
  EXPECT_LT(m.bgMusic2->time(), part->start + 0.5f);
  EXPECT_GT(m.bgMusic2->time(), part->start);
}

TEST_F(Audio, TheBattleTrackCarriesOnAcrossAStageChange) {
  boot();
  GameManager& m = manager();
  m.playMusic(2);  // the first stage starts
  harness.realSeconds(1.0f);
  const float first = m.bgMusic3->time();
  EXPECT_GT(first, m.bgMusic3->loopStart + 0.5f);
  // The stage ends: its result popup pauses the music, which sinks to a quiet bed.
  m.stopPauseAllMusic();
  EXPECT_EQ(playing(), "0000");
  EXPECT_TRUE(m.bgMusic3->isSounding());
  harness.realSeconds(0.5f);
  // "Next": the next stage plays the battle track on from where it is.
  m.playMusic(2);
  EXPECT_EQ(playing(), "0010");
  EXPECT_GT(m.bgMusic3->time(), first + 0.3f);
  // The lobby and back: it goes on from where it was paused.
  m.playMusic(1);
  harness.realSeconds(2.0f);
  EXPECT_FALSE(m.bgMusic3->isSounding());
  const float paused = m.bgMusic3->time();
  m.playMusic(2);
  EXPECT_NEAR(m.bgMusic3->time(), paused, 0.05f);
  // With the music muted nothing sounds on.
  GameData::getInstance().isSoundOn = 1;
  m.stopPauseAllMusic();
  for (plat::AudioSource* t : tracks()) EXPECT_FALSE(t->isSounding());
}

TEST_F(Audio, PlayingTheTrackThatPlaysLeavesItRunning) {
  boot();
  GameManager& m = manager();
  m.playMusic(1);
  harness.realSeconds(2.0f);  // past its fade-in
  const float before = m.bgMusic2->time();
  m.playMusic(1);
  EXPECT_TRUE(m.bgMusic2->isPlaying());
  EXPECT_GE(m.bgMusic2->time(), before);
  EXPECT_FLOAT_EQ(plat::Mixer::get().voiceFade(m.bgMusic2->voice()), 1.0f);
}

TEST_F(Audio, WithoutAMusicHostNothingPlaysAndNothingFails) {
  GameManager& m = manager();
  EXPECT_FALSE(m.music2);
  for (plat::AudioSource* t : tracks()) EXPECT_EQ(t, nullptr);
  m.playMusic(1);
  m.stopPauseAllMusic();
  EXPECT_FALSE(m.playSfx("click"));
  EXPECT_FALSE(m.playSfx2("lvup"));
  m.stopAllSFX();
  EXPECT_TRUE(m.sfxdic.empty());
}

TEST_F(Audio, EffectPitchByName) {
  const std::pair<const char*, float> cases[] = {
      {"lvup", 3}, {"click", 3}, {"Click", 1}, {"LVUP", 1}, {"clicks", 1}, {"hit1", 1}, {"", 1}};
  for (const auto& [name, pitch] : cases) EXPECT_EQ(GameManager::sfxPitch(name), pitch) << name;
}

TEST_F(Audio, EffectsPlayOnTheHostWithTheirPitch) {
  boot();
  GameManager& m = manager();
  const std::pair<const char*, float> played[] = {{"lvup", 3}, {"click", 3}, {"hit1", 1}};
  for (const auto& [name, pitch] : played) {
    GameManager::Sound s = m.playSfx(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->clipName(), name);
    EXPECT_EQ(s->pitch, pitch) << name;
    EXPECT_EQ(s->volume, 1.0f);
    EXPECT_FALSE(s->loop);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(&s->gameObject(), host);
  }
  GameManager::Sound normal = m.playSfx2("lvup");
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->pitch, 1.0f);
  EXPECT_EQ(audio().asgroups.size(), 4u);
  // Sound names are exact: there is no "Click".
  EXPECT_FALSE(m.playSfx("Click"));
  EXPECT_FALSE(m.sfxdic.contains("Click"));
}

TEST_F(Audio, MutedEffectsPlayNothingAndAreNotRemembered) {
  boot();
  GameManager& m = manager();
  GameData::getInstance().isSfxOn = 1;
  const size_t before = sourcesOnHost();
  EXPECT_FALSE(m.playSfx("click"));
  EXPECT_FALSE(m.playSfx2("lvup"));
  EXPECT_EQ(sourcesOnHost(), before);
  EXPECT_TRUE(m.sfxdic.empty());
  EXPECT_TRUE(m.currentSFX.empty());
}

TEST_F(Audio, StopAllSfxStopsOnlyTheFirstSourceOfEachName) {
  boot();
  GameManager& m = manager();
  GameManager::Sound first = m.playSfx("fire");
  GameManager::Sound second = m.playSfx("fire");
  GameManager::Sound other = m.playSfx("elec");
  ASSERT_TRUE(first && second && other);
  EXPECT_EQ(m.currentSFX.size(), 2u);
  m.stopAllSFX();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(other->isPlaying());
  EXPECT_TRUE(m.sfxdic.empty());
  // After the reset the next play of a name is remembered again.
  GameManager::Sound third = m.playSfx("fire");
  m.stopAllSFX();
  EXPECT_FALSE(third->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(Audio, UnknownAndRefusedEffectNamesPlayNothing) {
  boot();
  GameManager& m = manager();
  const size_t before = sourcesOnHost();
  EXPECT_FALSE(m.playSfx("no_such_sound"));
  for (const char* bad : {"../text/en", "/etc/passwd", "a/../../b", "..", "c:\\x", ""}) {
    harness.log().clear();
    EXPECT_FALSE(m.playSfx(bad)) << bad;
    EXPECT_FALSE(m.playSfx2(bad)) << bad;
    if (*bad) {
      EXPECT_TRUE(harness.log().contains("refused")) << bad;
    }
  }
  EXPECT_EQ(sourcesOnHost(), before);
  EXPECT_TRUE(m.sfxdic.empty());
}

TEST_F(Audio, ALoopingRequestPlaysTheSourceThatHasTheClipAgain) {
  boot();
  GameManager& m = manager();
  plat::AudioSource* again = audio().PlayAudioClip(plat::AudioClip::load("sound/bgboss"), true);
  EXPECT_EQ(again, m.bgMusic4.get());
  EXPECT_TRUE(again->isPlaying());
  EXPECT_EQ(audio().PlayAudioClip(nullptr, true), nullptr);
  EXPECT_EQ(audio().PlayAudioClip(nullptr, false), nullptr);
}

class AudioTrim : public Audio {
 protected:
  // `n` one-shot sources on the host, oldest first.
  std::vector<GameManager::Sound> fill(size_t n) {
    std::vector<GameManager::Sound> made;
    for (size_t i = 0; i < n; ++i) made.emplace_back(manager().playSfx("hit1"));
    return made;
  }
  static size_t alive(const std::vector<GameManager::Sound>& sounds) {
    size_t n = 0;
    for (const auto& s : sounds) n += s ? 1 : 0;
    return n;
  }
};

TEST_F(AudioTrim, OneShotsAboveThirtyLoseTheFifteenOldest) {
  struct Case {
    size_t made, after;
  };
  for (const Case c : {Case{30, 30}, Case{31, 16}, Case{45, 30}, Case{46, 16}}) {
    SCOPED_TRACE(c.made);
    harness.world().time().timeScale = 1;
    if (!host) boot();
    audio().asgroups.clear();
    const auto sounds = fill(c.made);
    harness.gameSeconds(0.35f);  // three checks or more
    EXPECT_EQ(audio().asgroups.size(), c.after);
    EXPECT_EQ(alive(sounds), c.after);
    // The oldest went first: what is left is the newest, handles of the rest read as gone.
    for (size_t i = 0; i < c.made; ++i) EXPECT_EQ(bool(sounds[i]), i >= c.made - c.after) << i;
    manager().stopAllSFX();  // skips the destroyed ones
    for (const auto& s : sounds)
      if (plat::AudioSource* src = s.get()) harness.world().destroy(*src);
    harness.frame();
  }
}

TEST_F(AudioTrim, NothingIsTrimmedWhileGameTimeStands) {
  boot();
  const auto sounds = fill(45);
  harness.world().time().timeScale = 0;
  harness.frames(120);
  EXPECT_EQ(audio().asgroups.size(), 45u);
  EXPECT_EQ(alive(sounds), 45u);
  harness.world().time().timeScale = 1;
  harness.gameSeconds(0.25f);
  EXPECT_EQ(audio().asgroups.size(), 30u);
}

}  // namespace
