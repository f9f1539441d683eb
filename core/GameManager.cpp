/*
 * Creates the single manager on first use, fills GameData from the saved preferences, and from
 * then on plays music and effects and talks to the game services. Start-up order matters: the
 * preferences come first because playback obeys the sound flags in GameData, then the music object
 * is found, its tracks are made and the first one starts. The sound methods all depend on that
 * music object and do nothing without it. In both sound flags 0 means on. Service calls report
 * back through callbacks, and a failed sign-in for a service screen ends in a lobby notice.
 */
#include "core/GameManager.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "core/GameData.hpp"
#include "core/LobbyViews.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "core/musicScript.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundMix.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"

namespace {

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
// The per-hero loops run to this count, and it also caps a saved equip slot at hero 9. The upper
// limits of 9 for equipped weapons and rings are separate literals and do not follow it.
constexpr int32_t kHeroCount = 10;

// Reads keys with their defaults and clamps each value into its range.
class PrefsReader {
 public:
  explicit PrefsReader(plat::Prefs& store) : store_(store) {}

  // The default passes through the clamp too, so it should lie inside the range, and lo must not
  // exceed hi or std::clamp is undefined. A level saved as -5 with range 1 and up loads as 1; the
  // store itself keeps the -5.
  int32_t get(std::string_view key, int32_t def, int32_t lo = kIntMin, int32_t hi = kIntMax) {
    return std::clamp(store_.getInt(key, def), lo, hi);
  }
  // A count, a counter or a currency: never below 0.
  int32_t count(std::string_view key, int32_t def) { return get(key, def, 0, kIntMax); }
  // A 0/1 flag.
  int32_t flag(std::string_view key, int32_t def) { return get(key, def, 0, 1); }

 private:
  plat::Prefs& store_;
};

// Confirm number of the notice shown when signing in for a service screen fails.
constexpr int32_t kSignInFailedNotice = 900;

}  // namespace

// ---- Start-up ----

GameManager& GameManager::getInstance() {
  plat::Context& context = plat::Context::current();
  // A call made from within startUp is answered here with an object that is only partly set up:
  // during loadPrefs, for instance, music2 has not been looked up yet.
  if (GameManager* made = context.findSingle<GameManager>()) return *made;
  // Kept before the start-up runs, so that every call made during it reaches this same object.
  GameManager& manager = context.single<GameManager>();
  manager.startUp();
  return manager;
}

void GameManager::startUp() {
  plat::Context& context = plat::Context::current();
  context.device().setKeepAwake(true);
  // Has to run before playMusic, which reads isSoundOn; otherwise a player who switched music off
  // would hear the first track at launch.
  loadPrefs();
  music2 = context.world().find("music");
  InitMusic();
  playMusic(0);
  // The game-services client: default configuration, debug log on, the active provider.
  context.gameServices().activate(true);
}

// Relies on LanguageNo being loaded already, and does nothing while no Localization exists.
void GameManager::initLocalize() {
  if (Localization* localization = Localization::Instance())
    localization->SetLanguage(GameData::getInstance().LanguageNo);
}

// ---- Music and sound effects ----

void GameManager::InitMusic() {
  plat::GameObject* host = music2.get();
  musicScript* audio = host ? host->getComponent<musicScript>() : nullptr;
  if (!audio) return;
  plat::Mixer::get().useMix(plat::SoundMix::shared());
  // The slots are pointers to the track handles, so assigning through them below keeps each new
  // source for later playMusic and stopPauseAllMusic calls.
  const auto slots = tracks();
  for (int t = 0; t < kTrackCount; ++t) {
    *slots[t] = audio->PlayAudioClip(plat::AudioClip::load(kTrackPaths[t]), true);
    // They wait, paused at their volumes, for playMusic.
    if (plat::AudioSource* source = slots[t]->get()) {
      fitPart(*source);
      source->volume = kTrackVolumes[t];
      source->pause();
    }
  }
}

void GameManager::fitPart(plat::AudioSource& track) {
  const plat::AudioClip::Ptr& clip = track.clip();
  const plat::SoundMix::Track* part = clip ? plat::SoundMix::shared().track(clip->name()) : nullptr;
  // The part is the recording's: a clip of another length (a made tone) loops whole.
  const bool fits = part && part->start < clip->length() && part->end <= clip->length();
  // Both ends are set together or both become 0, also when there is no clip or no part under its
  // name. A part from 5 to 118 seconds is kept on a 120-second clip; on a 90-second one its end
  // does not fit, so the loop bounds are 0 and 0.
  track.loopStart = fits ? part->start : 0.0f;
  track.loopEnd = fits ? part->end : 0.0f;
}

void GameManager::stopPauseAllMusic() {
  if (!music2) return;
  const plat::SoundMix::Bed& bed = plat::SoundMix::shared().bed();
  // With music on and a bed fade set, the playing track sinks to the bed level instead of
  // stopping. With music off or a fade of 0, every track is paused.
  const bool keepBed = GameData::getInstance().isSoundOn == 0 && bed.fade > 0;
  const auto slots = tracks();
  for (int t = 0; t < kTrackCount; ++t)
    if (plat::AudioSource* track = slots[t]->get()) {
      track->volume = kTrackVolumes[t];
      // While the bed is kept, a track that is sounding but not playing matches neither branch and
      // is left as it is.
      if (keepBed && track->isPlaying())
        track->holdAt(plat::SoundMix::gainOf(bed.level), bed.fade);
      else if (!keepBed || !track->isSounding())
        track->pause();
    }
}

void GameManager::playMusic(int32_t track) {
  if (!music2) return;
  // Music switched off or a track number out of range turns the call into a stop: the fade becomes
  // 0, the loop pauses every track at once, and the method returns after it.
  const bool play = GameData::getInstance().isSoundOn == 0 && track >= 0 && track < kTrackCount;
  const float fade = play ? GameSettings::get().musicCrossFade : 0.0f;
  // The track that played fades out while the new one fades in.
  const auto slots = tracks();
  for (int t = 0; t < kTrackCount; ++t)
    if (plat::AudioSource* other = slots[t]->get()) {
      other->volume = kTrackVolumes[t];
      if (play && t == track) continue;
      if (fade > 0 && other->isSounding())
        other->fadeOutAndPause(fade);
      else
        other->pause();
    }
  if (!play) return;
  plat::AudioSource* source = slots[track]->get();
  // Already playing (the settings panel showing the music on): it goes on as it is.
  if (!source || source->isPlaying()) return;
  // Must be read before resumeFadingIn, which changes the state it asks about. A track still
  // sounding is picked up where it is, with its loop bounds and position untouched.
  const bool paused = !source->isSounding();
  if (paused) fitPart(*source);
  source->resumeFadingIn(fade);
  // A track that has not played yet, or that stopped in its lead-in, starts where it is heard.
  if (paused && source->time() < source->loopStart) source->setTime(source->loopStart);
}

// Applies only to effects started through playSfx; playSfx2 plays the same names at normal pitch.
float GameManager::sfxPitch(std::string_view name) {
  return name == "lvup" || name == "click" ? 3.0f : 1.0f;
}

// Returns an empty handle when there is no music object, the name is refused, effects are off or
// no source could be had, so callers must check it before use.
GameManager::Sound GameManager::playEffect(std::string_view name, bool fastClicks) {
  plat::GameObject* host = music2.get();
  if (!host) return {};
  // Effect names come from our code and data; one that would leave the sound folder is a fault.
  if (!plat::Resources::isSafePath(name)) {
    plat::log::warn("refused sound effect name \"" + std::string(name) + "\"");
    return {};
  }
  // Comes before the check of isSfxOn, so the clip is requested even while effects are switched
  // off.
  plat::AudioClip::Ptr clip = plat::AudioClip::load("sound/" + std::string(name));
  if (GameData::getInstance().isSfxOn != 0) return {};
  musicScript* audio = host->getComponent<musicScript>();
  plat::AudioSource* source = audio ? audio->PlayAudioClip(std::move(clip), false) : nullptr;
  if (!source) return {};
  source->pitch = fastClicks ? sfxPitch(name) : 1.0f;
  source->volume = 1;
  // A name is recorded once until stopAllSFX clears the list: three clicks in a row leave one
  // entry, the source of the first.
  if (!sfxdic.contains(name)) {
    currentSFX.emplace_back(source);
    sfxdic.emplace(std::string(name), 1);
  }
  return Sound(source);
}

GameManager::Sound GameManager::playSfx(std::string_view name) { return playEffect(name, true); }

GameManager::Sound GameManager::playSfx2(std::string_view name) { return playEffect(name, false); }

void GameManager::stopAllSFX() {
  // A handle may have outlived its source, hence the check.
  for (const Sound& sound : currentSFX)
    if (plat::AudioSource* source = sound.get()) source->stop();
  currentSFX.clear();
  // Cleared together with the list. A name left behind here would keep its next source out of
  // currentSFX, and stopAllSFX would then miss it.
  sfxdic.clear();
}

// ---- Game services ----

void GameManager::SignIn() {
  plat::GameServices& services = plat::ctx().gameServices();
  if (services.isAuthenticated()) return;
  // The player's name is theirs: the log says only whether the sign-in succeeded.
  services.authenticate([](bool ok) { plat::log::debug(ok ? "Success" : "Fall"); });
}

plat::Routine GameManager::WaitSignIn() {
  // The routine is suspended here and then calls a member, so the manager must still exist when
  // the half second is over.
  co_await plat::waitSeconds(0.5f);
  SignIn();
}

void GameManager::SignOut() { plat::ctx().gameServices().signOut(); }

void GameManager::showServiceScreen(void (plat::GameServices::*show)()) {
  plat::GameServices& services = plat::ctx().gameServices();
  if (!services.isAuthenticated()) {
    // The answer may arrive after this method has returned, so the screen to show is captured by
    // value.
    services.authenticate([this, show](bool ok) {
      if (ok)
        (plat::ctx().gameServices().*show)();
      else
        errorCallback(kSignInFailedNotice);
    });
  }
  // Asked for at once too: a player signing in now sees it asked for again on success.
  (services.*show)();
}

void GameManager::ShowAchievementUI() {
  showServiceScreen(&plat::GameServices::showAchievementsUI);
}

void GameManager::ShowLeaderboardUI() { showServiceScreen(&plat::GameServices::showLeaderboardUI); }

void GameManager::UnlockAchievement(int32_t index) {
  if (index < 0 || index >= GameSettings::kAchievementCount) return;
  const std::string& id = GameSettings::get().achievementIds[static_cast<size_t>(index)];
  // A valid index can still lack an identifier in the settings; that is logged and nothing is
  // sent.
  if (id.empty()) {
    plat::log::warn("achievement " + std::to_string(index) + " has no identifier in the settings");
    return;
  }
  plat::ctx().gameServices().reportProgress(id, 100.0, nullptr);
}

void GameManager::ReportScore(int32_t score) {
  const GameData& gd = GameData::getInstance();
  // Scores are held back until the required stage is passed. With a requirement of 10, passedLevel
  // 9 returns here and 10 is reported.
  if (gd.passedLevel < gd.RankPossibleStage) return;
  plat::ctx().gameServices().reportScore(score, GameSettings::get().leaderboardId, [](bool ok) {
    plat::log::debug(ok ? "Score report success" : "Score report fail");
  });
}

void GameManager::errorCallback(int32_t code) {
  plat::GameObject* lobby = plat::world().find(kLobbyControllerName);
  // If no object of that name exists, or it carries no notices component, the error is dropped
  // silently.
  if (LobbyNotices* notices = lobby ? lobby->getComponent<LobbyNotices>() : nullptr)
    notices->NetWorkError_ConfirmPop(code);
}

// ---- Saved values ----

void GameManager::loadUnitOpenAndLv() {
  GameData& gd = GameData::getInstance();
  PrefsReader in(plat::Context::current().prefs());
  for (int h = 0; h < kHeroCount; ++h) {
    // Decides only the default. A stored 0 still closes hero 7, and a stored 1 opens hero 3.
    const bool openAtStart = h == 0 || h >= 7;
    gd.UnitOpen[h] = in.flag(SaveKeys::UnitOpen(h), openAtStart ? 1 : 0);
  }
  for (int h = 0; h < kHeroCount; ++h)
    gd.UnitLv[h] = in.get(SaveKeys::UnitLv(h), 1, 1, GameData::MaxUnitLv);
}

void GameManager::loadPrefs() {
  plat::Context& context = plat::Context::current();
  plat::Prefs& store = context.prefs();
  GameData& gd = GameData::getInstance();
  PrefsReader in(store);

  // Asks for the key instead of passing a default, so that the first run can take the device
  // language and save it at once. Later runs keep that choice even if the device language changes.
  if (store.hasKey(SaveKeys::LanguageNo)) {
    // A language number without a table (from a damaged or foreign store) is the default one.
    gd.LanguageNo = store.getInt(SaveKeys::LanguageNo, 0);
    // Falls back to 0 rather than to the nearest valid number, so 99 does not become the last
    // language.
    if (gd.LanguageNo < 0 || gd.LanguageNo >= GameData::LanguageCount) gd.LanguageNo = 0;
  } else {
    gd.LanguageNo = GameData::GetSystemLaguage(context.device().language);
    store.setInt(SaveKeys::LanguageNo, gd.LanguageNo);
    store.flush();
  }

  gd.firstConnect = in.flag(SaveKeys::firstConnect, 0);
  // The upper limit follows the speed table: with four speeds, a saved 7 loads as 3.
  gd.BattelSpeedNo =
      in.get(SaveKeys::BattelSpeedNo, 2, 0, static_cast<int32_t>(gd.BattelSpeed.size()) - 1);
  gd.Coin = in.count(SaveKeys::Coin, 500);
  gd.BlueStone = in.count(SaveKeys::BlueStone, 20);
  gd.GreenStone = in.count(SaveKeys::GreenStone, 20);
  gd.Ruby = in.count(SaveKeys::Ruby, 80);
  // The default date comes from GameData's own fields, which must be set before this runs. Unlike
  // most values here, the three date parts have no range of their own.
  gd.Old_ServerTime_yyyy = in.get(SaveKeys::Old_ServerTime_yyyy, gd.publish_ServerTime_yyyy);
  gd.Old_ServerTime_mm = in.get(SaveKeys::Old_ServerTime_mm, gd.publish_ServerTime_mm);
  gd.Old_ServerTime_dd = in.get(SaveKeys::Old_ServerTime_dd, gd.publish_ServerTime_dd);
  gd.AdDayCount = in.count(SaveKeys::AdDayCount, 0);
  gd.GetItemDayCount = in.get(SaveKeys::GetItemDayCount, 0, 0, gd.GetItemDayMaxCount - 1);
  gd.GetItemDayCount_Sum = in.count(SaveKeys::GetItemDayCount_Sum, 1);
  gd.RatingRewardflag = in.flag(SaveKeys::RatingRewardflag, 0);
  gd.AutoBattleflag = in.flag(SaveKeys::AutoBattleflag, 0);
  gd.currentLevel = in.get(SaveKeys::currentLevel, 1, 1, gd.MaxLevel);
  gd.passedLevel = in.get(SaveKeys::passedLevel, 1, 1, gd.MaxLevel);
  gd.clearFlag = in.flag(SaveKeys::clearFlag, 0);
  gd.bossclearFlag = in.flag(SaveKeys::bossclearFlag, 0);
  gd.StimPackIn = in.count(SaveKeys::StimPackIn, 6);
  gd.SCount = in.count(SaveKeys::SCount, 0);
  gd.FCount = in.count(SaveKeys::FCount, 0);
  gd.SurvivalTime = in.count(SaveKeys::SurvivalTime, 0);
  gd.Boss_currentLevel = in.get(SaveKeys::Boss_currentLevel, 1, 1, gd.Boss_MaxLevel);
  gd.Boss_passedLevel = in.get(SaveKeys::Boss_passedLevel, 1, 1, gd.Boss_MaxLevel);
  gd.PlayTime = in.get(SaveKeys::PlayTime, 0, 0, gd.MaxPlayTime);

  gd.CastleHPLevel = in.get(SaveKeys::CastleHPLevel, 1, 1, GameData::MaxCastleHPLevel);
  gd.CastleDefLevel = in.get(SaveKeys::CastleDefLevel, 1, 1, GameData::MaxLabLevel);
  gd.CastleHealLevel = in.get(SaveKeys::CastleHealLevel, 1, 1, GameData::MaxLabLevel);
  gd.StimActTimeLevel = in.get(SaveKeys::StimActTimeLevel, 1, 1, GameData::MaxLabLevel);
  gd.StimCoolTimeLevel = in.get(SaveKeys::StimCoolTimeLevel, 1, 1, GameData::MaxLabLevel);
  gd.GoldPlusLevel = in.get(SaveKeys::GoldPlusLevel, 1, 1, GameData::MaxLabLevel);
  gd.WeaponPlusLevel = in.get(SaveKeys::WeaponPlusLevel, 1, 1, GameData::MaxLabLevel);

  for (int t = 0; t < 7; ++t)
    gd.trophyLevel(t) = in.get(SaveKeys::TrophyLevel(t), 0, 0, GameData::MaxTrophyLevel);
  gd.Trophy1_Need_PerfectClear = in.count(SaveKeys::Trophy1_Need_PerfectClear, 0);
  gd.Trophy2_Need_EnemyKill = in.count(SaveKeys::Trophy2_Need_EnemyKill, 0);
  gd.Trophy3_Need_BossKill = in.count(SaveKeys::Trophy3_Need_BossKill, 0);
  gd.Trophy4_Need_SkillUse = in.count(SaveKeys::Trophy4_Need_SkillUse, 0);
  gd.Trophy6_Need_ADWatch = in.count(SaveKeys::Trophy6_Need_ADWatch, 0);

  for (int slot = 0; slot < static_cast<int>(gd.equip_Hero.size()); ++slot)
    gd.equip_Hero[slot] =
        in.get(SaveKeys::equip_Hero(slot), slot == 0 ? 0 : -1, -1, kHeroCount - 1);
  loadUnitOpenAndLv();
  for (int h = 0; h < kHeroCount; ++h)
    gd.Skill_Lv[h] = in.get(SaveKeys::Skill_Lv(h), 1, 1, GameData::MaxSkill_Lv);
  for (int h = 0; h < kHeroCount; ++h)
    gd.Weapon_Equip[h] = in.get(SaveKeys::Weapon_Equip(h), 0, 0, 9);
  for (int h = 0; h < kHeroCount; ++h)
    gd.Ring_Equip[h] = in.get(SaveKeys::Ring_Equip(h), -1, -1, 9);
  for (int i = 0; i < static_cast<int>(gd.WeaponSelectIndex.size()); ++i)
    gd.WeaponSelectIndex[i] = in.get(SaveKeys::WeaponSelectIndex(i), 0, 0, 19);
  for (int r = 0; r < static_cast<int>(gd.Hero_RingCount.size()); ++r)
    gd.Hero_RingCount[r] = in.count(SaveKeys::Hero_RingCount(r), 0);
  for (int r = 0; r < static_cast<int>(gd.Hero_RingLv.size()); ++r)
    gd.Hero_RingLv[r] = in.get(SaveKeys::Hero_RingLv(r), 0, 0, GameData::MaxWeaponLv);
  for (int h = 0; h < kHeroCount; ++h) {
    // The reference is essential: a plain auto would fill a copy and leave GameData unchanged.
    auto& line = gd.heroWeaponCount(h);
    for (int t = 0; t < static_cast<int>(line.size()); ++t)
      line[t] = in.count(SaveKeys::HeroWeaponCount(h, t), 0);
  }
  // A new save gives every hero weapon 0 at level 1 and the rest at level 0, which matches the
  // default of 0 for Weapon_Equip. Change the two defaults together.
  for (int h = 0; h < kHeroCount; ++h) {
    auto& line = gd.heroWeaponLv(h);
    for (int t = 0; t < static_cast<int>(line.size()); ++t)
      line[t] = in.get(SaveKeys::HeroWeaponLv(h, t), t == 0 ? 1 : 0, 0, GameData::MaxWeaponLv);
  }

  gd.testLevelingStage = in.get(SaveKeys::testLevelingStage, 1);
  for (int s = 0; s < static_cast<int>(gd.TutorState.size()); ++s)
    gd.TutorState[s] = in.flag(SaveKeys::TutorState(s), 0);
  for (int g = 0; g < 4; ++g) {
    auto& steps = gd.achievement(g);
    for (int j = 0; j < static_cast<int>(steps.size()); ++j)
      steps[j] = in.flag(SaveKeys::Achievement(g, j), 0);
  }
  // Not limited to 0 and 1: playback compares with 0, so any other stored number counts as off.
  gd.isSoundOn = in.get(SaveKeys::isSoundOn, 0);
  gd.isSfxOn = in.get(SaveKeys::isSfxOn, 0);
}
