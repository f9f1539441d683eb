// The lobby controller's developer side: the developer switches and progression preset a
// developer build copies into the player data at every lobby start, the leveling panel the
// developer tools install, and the level test scene bindings can start. A player's build has
// the leveling panel reference and the level test only: nothing here can wipe or overwrite
// the saved game there.
#include <string_view>
#include <vector>

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/SceneController.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

namespace {
SceneController::DeveloperStartHook developerHook = nullptr;
}  // namespace

void SceneController::setDeveloperStartHook(DeveloperStartHook hook) { developerHook = hook; }
SceneController::DeveloperStartHook SceneController::developerStartHook() { return developerHook; }

void SceneController::describeDeveloper(plat::Describe<SceneController>& d) {
  using S = SceneController;
#if CASTLE_DEVELOPER
  d.field("test_DataDelAll", &S::test_DataDelAll)
      .field("test_SpeedMode", &S::test_SpeedMode)
      .field("test_StatMode", &S::test_StatMode)
      .field("test_Disable_Missile", &S::test_Disable_Missile)
      .field("test_currentLevel", &S::test_currentLevel)
      .field("test_UpgradeMode", &S::test_UpgradeMode)
      .field("test_UnitJoin", &S::test_UnitJoin)
      .field("test_UnitLevel", &S::test_UnitLevel)
      .field("test_WeaponEquip", &S::test_WeaponEquip)
      .field("test_SkillLevel", &S::test_SkillLevel)
      .field("test_WeaponLevel", &S::test_WeaponLevel)
      .field("test_WeaponCount", &S::test_WeaponCount)
      .field("test_Coin", &S::test_Coin)
      .field("test_BlueStone", &S::test_BlueStone)
      .field("test_GreenStone", &S::test_GreenStone)
      .field("test_Ruby", &S::test_Ruby)
      .field("test_CastleLevel", &S::test_CastleLevel)
      .field("test_TrophyLevel", &S::test_TrophyLevel)
      .field("test_GoldPlusLevel", &S::test_GoldPlusLevel)
      .field("test_WeaponPlusLevel", &S::test_WeaponPlusLevel)
      .field("test_Old_ServerTime_yyyy", &S::test_Old_ServerTime_yyyy)
      .field("test_Old_ServerTime_mm", &S::test_Old_ServerTime_mm)
      .field("test_Old_ServerTime_dd", &S::test_Old_ServerTime_dd);
#endif
  d.field("LevelTestpanel", &S::LevelTestpanel).method("LevelTestFuction", &S::LevelTestFuction);
}

void SceneController::LevelTestFuction(int32_t tlevel) {
  GameData& gd = GameData::getInstance();
  gd.isFail = false;
  gd.passedLevel = tlevel;
  fadeIn("Game");
}

#if CASTLE_DEVELOPER
namespace {

// Writes the player data's value and its saved key.
struct PresetWriter {
  plat::Prefs& store;
  void operator()(std::string_view key, int32_t& field, int32_t value) const {
    field = value;
    store.setInt(key, value);
  }
};

int32_t at(const std::vector<int32_t>& v, size_t i, int32_t def) {
  return i < v.size() ? v[i] : def;
}

// The preset's formation by slot, and the levels of the heroes it places (who are opened).
void presetFormation(const SceneController& lobby, GameData& gd, const PresetWriter& save) {
  for (int i = 0; i < kHeroCount; ++i) {
    const auto join = size_t(i) < lobby.test_UnitJoin.size() ? lobby.test_UnitJoin[size_t(i)]
                                                             : TestUnitJoin::None;
    save(SaveKeys::equip_Hero(i), gd.equip_Hero[size_t(i)], static_cast<int32_t>(join) - 1);
  }
  for (int i = 0; i < kHeroCount; ++i) {
    const int32_t h = gd.equip_Hero[size_t(i)];
    if (h < 0 || h >= kHeroCount) continue;
    save(SaveKeys::UnitOpen(h), gd.UnitOpen[size_t(h)], 1);
    save(SaveKeys::UnitLv(h), gd.UnitLv[size_t(h)], at(lobby.test_UnitLevel, size_t(h), 1));
    save(SaveKeys::Skill_Lv(h), gd.Skill_Lv[size_t(h)], at(lobby.test_SkillLevel, size_t(h), 1));
  }
}

// The preset's copies and levels of ring tier and weapon tier j, the same for every hero.
void presetWeapons(const SceneController& lobby, GameData& gd, const PresetWriter& save) {
  for (int j = 0; j < 10; ++j) {
    const int32_t count = at(lobby.test_WeaponCount, size_t(j), 0);
    const int32_t level = at(lobby.test_WeaponLevel, size_t(j), 1);
    save(SaveKeys::Hero_RingCount(j), gd.Hero_RingCount[size_t(j)], count);
    save(SaveKeys::Hero_RingLv(j), gd.Hero_RingLv[size_t(j)], level);
    for (int h = 0; h < kHeroCount; ++h) {
      save(SaveKeys::HeroWeaponCount(h, j), gd.heroWeaponCount(h)[size_t(j)], count);
      save(SaveKeys::HeroWeaponLv(h, j), gd.heroWeaponLv(h)[size_t(j)], level);
    }
  }
}

}  // namespace

void SceneController::writeDeveloperPreset() {
  GameData& gd = GameData::getInstance();
  plat::Prefs& store = plat::prefs();
  const PresetWriter save{store};
  save(SaveKeys::currentLevel, gd.currentLevel, test_currentLevel);
  save(SaveKeys::Boss_currentLevel, gd.Boss_currentLevel, test_currentLevel);
  save(SaveKeys::Coin, gd.Coin, test_Coin);
  save(SaveKeys::BlueStone, gd.BlueStone, test_BlueStone);
  save(SaveKeys::GreenStone, gd.GreenStone, test_GreenStone);
  save(SaveKeys::Ruby, gd.Ruby, test_Ruby);
  save(SaveKeys::CastleHPLevel, gd.CastleHPLevel, test_CastleLevel);
  save(SaveKeys::CastleDefLevel, gd.CastleDefLevel, test_CastleLevel);
  save(SaveKeys::CastleHealLevel, gd.CastleHealLevel, test_CastleLevel);
  save(SaveKeys::GoldPlusLevel, gd.GoldPlusLevel, test_GoldPlusLevel);
  save(SaveKeys::WeaponPlusLevel, gd.WeaponPlusLevel, test_WeaponPlusLevel);
  for (int t = 0; t < 7; ++t)
    save(SaveKeys::TrophyLevel(t), gd.trophyLevel(t), at(test_TrophyLevel, size_t(t), 0));
  presetFormation(*this, gd, save);
  presetWeapons(*this, gd, save);
  gd.Old_ServerTime_yyyy = test_Old_ServerTime_yyyy;
  gd.Old_ServerTime_mm = test_Old_ServerTime_mm;
  gd.Old_ServerTime_dd = test_Old_ServerTime_dd;
  store.flush();
}
#endif

void SceneController::copyDeveloperSwitches() {
#if CASTLE_DEVELOPER
  GameData& gd = GameData::getInstance();
  // The speed of the auto-test mode keeps the player data's own default.
  gd.test_DataDelAll = test_DataDelAll;
  gd.test_SpeedMode = test_SpeedMode;
  gd.test_StatMode = test_StatMode;
  gd.test_Disable_Missile = test_Disable_Missile;
  gd.test_currentLevel = test_currentLevel;
  // test_UpgradeMode has no reader in the player data; the switch stays on the controller.
  if (gd.test_DataDelAll) plat::prefs().deleteAll();
  if (gd.test_StatMode) writeDeveloperPreset();
#endif
}

void SceneController::installDeveloperTools() {
#if CASTLE_DEVELOPER
  // The developer leveling panel and its button: only a developer build's lobby has them.
  if (!LevelTestpanel.get())
    if (DeveloperStartHook hook = developerStartHook()) hook(*this);
#endif
}
