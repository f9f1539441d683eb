// The end of a battle on the wall: the win check once the field is clear, the loss, the heroes'
// last poses, and the result popup of the way the battle ended.
#include "battle/Wall.hpp"

#include "battle/BattleUi.hpp"
#include "battle/HeroCalls.hpp"
#include "battle/LevelGenerator.hpp"
#include "battle/TouchScreen.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Assert.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"

namespace {

GameData& data() { return GameData::getInstance(); }

using BattleUi::setActive;

}  // namespace

// ---- win and loss --------------------------------------------------------------------------

void Wall::checkwin() {
  // Stopping first makes a repeated call restart the wait. Otherwise two waits could run side by
  // side, and in survival each would build a wave.
  const char* name = data().BattleMode == BattleModes::Survival ? "waitSurvivalWave" : "waitdie";
  stopRoutine(name);
  startRoutine(name);
}

plat::Routine Wall::waitdie() {
  GameData& gd = data();
  for (;;) {
    co_await plat::waitSeconds(3);
    // A check that fails loops again instead of ending the routine. It therefore outlives a loss,
    // and since initHP_ATK2 does not stop it, the battle can still be won after a continue without
    // another checkwin.
    if (plat::countWithTag("enemy") != 0 || gd.Castle_Hp <= 0 || settled()) continue;
    const int32_t code = winCode(gd.BattleMode, gd.currentLevel, gd.passedLevel);
    if (code < 0) continue;  // no win declared in this mode
    if (code == FinishCodes::StageWin)
      gameWin();
    else if (code == FinishCodes::TenthFirstClear)
      gameBossWin();
    else
      BossModegameWin();
    co_return;
  }
}

plat::Routine Wall::waitSurvivalWave() {
  // Enemies are not counted here: the next wave comes five seconds after checkwin unless the
  // battle is settled by then.
  co_await plat::waitSeconds(5);
  if (settled()) co_return;  // a lost battle builds no more waves
  // The generator lies outside the battle canvas; unset here, it is found by its name.
  plat::GameObject* g = generator ? generator.get() : plat::find("generator");
  if (LevelGenerator* gen = g ? g->getComponent<LevelGenerator>() : nullptr)
    gen->Survivalgenerate();
}

void Wall::HeroCheck(int32_t slot) {
  PLAT_ASSERT(slot >= 0 && slot < 10, "a formation slot 0..9");
  const int32_t h = TouchScreen::heroIn(slot);
  // An empty slot stores null, so no hero from an earlier formation stays behind in it.
  HeroCharacter[size_t(slot)] = h >= 0 ? tHeroCharacter[size_t(h)] : nullptr;
}

void Wall::endPoses(bool won) {
  for (int s = 0; s < 10; ++s) {
    if (TouchScreen::heroIn(s) < 0) continue;
    HeroCheck(s);
    if (won)
      HeroCalls::Anim_win(HeroCharacter[size_t(s)].get(), 1);
    else
      HeroCalls::Anim_die(HeroCharacter[size_t(s)].get(), 1);
  }
}

void Wall::finish(int32_t code) {
  BattleUi::hideSkillRanges(aimer.get());
  setActive(aimer, false);
  // Started under a name so that initHP_ATK can cancel a popup still in its two-second wait when a
  // new battle begins.
  startRoutine("BattleFinishPopUp", BattleFinishPopUp(code));
  if (plat::GameObject* g = plat::find("Ground"))
    g->sendMessage("over", {}, plat::Send::DontRequire);
}

void Wall::lose(int32_t code) {
  // The first result stands: once isWin or isFail is set, neither lose() nor win() changes
  // anything, so poses, trophy count and popup happen once per battle.
  if (settled()) return;
  GameData& gd = data();
  gd.Castle_Hp = 0;
  // Makes hurt() ignore further hits and freezes the gauges until a battle start or a continue
  // clears it.
  isdead = true;
  stopRoutine("ReseneHp");  // the fallen castle heals no more, also after a paid continue
  endPoses(false);
  gd.isFail = true;
  finish(code);
}

void Wall::win(int32_t code, bool perfectCount) {
  if (settled()) return;
  GameData& gd = data();
  gd.isWin = true;
  // Counts a win with at least 80% of the hit points left: with a maximum of 500, ending on 450
  // counts and on 350 does not. Boss mode passes false and never adds to it.
  if (perfectCount && gd.Castle_Hp >= 0.8f * gd.Castle_MaxHp) {
    gd.Trophy1_Need_PerfectClear += 1;
    plat::prefs().setInt(SaveKeys::Trophy1_Need_PerfectClear, gd.Trophy1_Need_PerfectClear);
  }
  endPoses(true);
  finish(code);
}

void Wall::gameFail() { lose(FinishCodes::StageLoss); }
void Wall::BossModegameFail() { lose(FinishCodes::BossLoss); }
void Wall::SurvivalgameFail() { lose(FinishCodes::SurvivalEnd); }
void Wall::gameWin() { win(FinishCodes::StageWin, true); }
void Wall::gameBossWin() { win(FinishCodes::TenthFirstClear, true); }
void Wall::BossModegameWin() { win(FinishCodes::BossWin, false); }

plat::Routine Wall::BattleFinishPopUp(int32_t code) {
  co_await plat::waitSeconds(2);
  GameData& gd = data();
  // Stored before the popup gets its fill message, so a handler that reads the flag finds the code
  // of this battle.
  gd.BattleFinishFlag = code;
  gd.lastDateTime = plat::device().now();
  GameManager& gm = GameManager::getInstance();
  gm.stopPauseAllMusic();
  struct Row {
    const char* sfx;
    plat::Ref<plat::GameObject> Wall::*popup;
    const char* fill;
  };
  // A row's position is its finish code, so the rows must stay in the order of the FinishCodes
  // values, and a new code needs a row here and a wider range check below. Wins and losses of
  // different modes share popups and differ in the fill message, which selects the texts.
  static const Row rows[] = {
      {"win21", &Wall::BattleFinishPop, "WinTxtUpdate"},
      {"win21", &Wall::BattleFinishBossPop, "BossWinTxtUpdate"},
      {"lose16", &Wall::BattleFinishFailPop, "FailTxtUpdate"},
      {"win21", &Wall::BattleFinishBossPop, "BossModeWinTxtUpdate"},
      {"lose16", &Wall::BattleFinishFailPop, "BossModeFailTxtUpdate"},
      {"lose16", &Wall::BattleFinishSurvivalFailPop, "SurvivalModeFailTxtUpdate"},
  };
  // An unknown code shows no popup, but the finish flag, the time and the music stop above have
  // already taken effect.
  if (code < 0 || code > 5) co_return;
  const Row& r = rows[code];
  gm.playSfx(r.sfx);
  BattleUi::showPanel((this->*r.popup).get());
  if (plat::GameObject* pop = (this->*r.popup).get())
    pop->sendMessage(r.fill, {}, plat::Send::DontRequire);
}
