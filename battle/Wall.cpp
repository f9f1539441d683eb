// The castle wall: its table, the rules it reads, the start and continue of a battle, its hit
// points, and the HUD and buttons on it. The stim gauges are in WallStimPacks.cpp, the end of a
// battle in WallBattleEnd.cpp.
#include "battle/Wall.hpp"

#include <algorithm>
#include <cmath>

#include "battle/BattleUi.hpp"
#include "battle/LevelGenerator.hpp"
#include "battle/TouchScreen.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "core/BattleRules.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

GameData& data() { return GameData::getInstance(); }

using BattleUi::setActive;
using BattleUi::setText;

}  // namespace

void Wall::describe(plat::Describe<Wall>& d) {
  // These strings are the names that startRoutine, stopRoutine and sendMessage look up, so
  // renaming one here means changing its callers too. BattleFinishPopUp is not in the list because
  // it takes a finish code: finish() hands startRoutine a ready-made routine along with the name.
  // HeroCharacter is not listed either, since HeroCheck fills it during play.
  d.field("hppbr", &Wall::hppbr)
      .field("txthp", &Wall::txthp)
      .field("CoinTxt", &Wall::CoinTxt)
      .field("BlueStoneTxt", &Wall::BlueStoneTxt)
      .field("GreenStoneTxt", &Wall::GreenStoneTxt)
      .field("RubyTxt", &Wall::RubyTxt)
      .field("StimTxt", &Wall::StimTxt)
      .field("SpeedTxt", &Wall::SpeedTxt)
      .field("BtnStim", &Wall::BtnStim)
      .field("BtnSpeed", &Wall::BtnSpeed)
      .field("aimer", &Wall::aimer)
      .field("BattleFinishPop", &Wall::BattleFinishPop)
      .field("BattleFinishFailPop", &Wall::BattleFinishFailPop)
      .field("BattleFinishBossPop", &Wall::BattleFinishBossPop)
      .field("BattleFinishSurvivalFailPop", &Wall::BattleFinishSurvivalFailPop)
      .field("BattlePausePop", &Wall::BattlePausePop)
      .field("PanelTutorial", &Wall::PanelTutorial)
      .field("crazyEffect", &Wall::crazyEffect)
      .field("crazyEffect2", &Wall::crazyEffect2)
      .field("crazyPbr", &Wall::crazyPbr)
      .field("tHeroCharacter", &Wall::tHeroCharacter)
      .field("GridTileCastle", &Wall::GridTileCastle)
      .field("generator", &Wall::generator)
      .field("Skillsection", &Wall::Skillsection)
      .method("hurt", &Wall::hurt)
      .method("checkwin", &Wall::checkwin)
      .method("gameWin", &Wall::gameWin)
      .method("refreshHp", &Wall::refreshHp)
      .method("initHP_ATK", &Wall::initHP_ATK)
      .method("initHP_ATK2", &Wall::initHP_ATK2)
      .method("BackFunction", &Wall::BackFunction)
      .method("gamePause", &Wall::gamePause)
      .method("SpeedBtnOnclick", &Wall::SpeedBtnOnclick)
      .method("StimPackOnclick", &Wall::StimPackOnclick)
      .method("resetPos", &Wall::resetPos)
      .routine("waitMSecond", &Wall::waitMSecond)
      .routine("ReseneHp", &Wall::ReseneHp)
      .routine("waitProtectTimerSecond", &Wall::waitProtectTimerSecond)
      .routine("waitdie", &Wall::waitdie)
      .routine("waitSurvivalWave", &Wall::waitSurvivalWave);
}

// ---- rules ---------------------------------------------------------------------------------

const char* Wall::speedLabel(int32_t index) {
  static constexpr const char* labels[] = {"Slow", "Normal", "Fast", "FFast"};
  // An index outside 0 to 3 gives an empty label instead of reading past the table.
  return index >= 0 && index < 4 ? labels[index] : "";
}

// Survival gets -1, so waitdie declares no win there. In stage mode only a multiple of ten can
// give the first-clear code, and only while passedLevel is not beyond it: level 20 with
// passedLevel 19 gives TenthFirstClear, with passedLevel 25 it gives StageWin, and level 23 gives
// StageWin in either case.
int32_t Wall::winCode(int32_t battleMode, int32_t currentLevel, int32_t passedLevel) {
  if (battleMode == BattleModes::Boss) return FinishCodes::BossWin;
  if (battleMode != BattleModes::Stage) return -1;
  if (currentLevel % 10 != 0) return FinishCodes::StageWin;
  return currentLevel < passedLevel ? FinishCodes::StageWin : FinishCodes::TenthFirstClear;
}

Wall* Wall::find() {
  plat::GameObject* o = plat::find("wallhitarea");
  return o ? o->getComponent<Wall>() : nullptr;
}

bool Wall::shown(const plat::Ref<plat::GameObject>& o) const {
  // An unset reference counts as not shown, so callers need no null test before asking.
  const plat::GameObject* p = o.get();
  return p && p->activeInHierarchy();
}

bool Wall::anyResultShown() const {
  return shown(BattleFinishPop) || shown(BattleFinishBossPop) || shown(BattleFinishFailPop) ||
         shown(BattleFinishSurvivalFailPop);
}

bool Wall::popupHoldsTime() const {
  const GameData& gd = data();
  if (shown(BattlePausePop) && gd.isPause) return true;
  // In auto battle (AutoBattleflag 1) a win popup leaves the clock running. The loss popups below
  // have no such exception and hold time whenever TimeStopflag is set.
  if ((shown(BattleFinishPop) || shown(BattleFinishBossPop)) && gd.TimeStopflag &&
      gd.AutoBattleflag != 1)
    return true;
  return (shown(BattleFinishFailPop) || shown(BattleFinishSurvivalFailPop)) && gd.TimeStopflag;
}

// Static, so a caller needs no wall at hand. With no wall in the scene nothing can hold the game,
// and the clamped battle speed is returned.
float Wall::battleSpeedUnlessHeld() {
  const Wall* w = find();
  if (w && w->popupHoldsTime()) return 0;
  return LevelGenerator::clampedBattleSpeed();
}

bool Wall::settled() const { return data().isWin || data().isFail; }

// ---- frames --------------------------------------------------------------------------------

void Wall::onEnable() {
  // Only the first successful recording counts. Recording again on a later enable could take a
  // camera that has moved since as the position resetPos returns to. If there is no main camera
  // yet, the flag stays false and the next enable tries again.
  if (camRecorded_) return;
  if (plat::Camera* cam = plat::Camera::main()) {
    camStartPos = cam->transform().position();
    camRecorded_ = true;
  }
}

void Wall::update() {
  if (!upgradeBtnTouchDisable) return;
  // The lock set by the speed button is counted in frames, not seconds: updateTimer starts at 0
  // and the 61st update finds it above 60 and releases the button.
  if (++updateTimer > 60) {
    updateTimer = 0;
    upgradeBtnTouchDisable = false;
  }
}

void Wall::fixedUpdate() {
  Data_Update();
  refreshCrazyPbr();
  // Repeated on each fixed step, so if other code starts the clock while a popup holds the game,
  // it is stopped again here.
  if (popupHoldsTime()) plat::time().timeScale = 0;
}

// ---- battle start and continue -------------------------------------------------------------

void Wall::setTimeToBattleSpeed() { plat::time().timeScale = LevelGenerator::clampedBattleSpeed(); }

// Used by both the battle start and the continue. The aimer comes back on because finish()
// switched it off at the end of the last battle.
void Wall::hidePopups() {
  for (auto* p : {&BattleFinishPop, &BattleFinishFailPop, &BattleFinishBossPop,
                  &BattleFinishSurvivalFailPop, &BattlePausePop, &PanelTutorial})
    setActive(*p, false);
  setActive(aimer, true);
}

// Starts a battle from scratch, while initHP_ATK2 resumes a lost one. The isWin and isFail flags
// are not cleared here, yet hits, gauges and healing all depend on them, so they have to be down
// before the battle runs: ReseneHp, for one, ends at its first check if either is still set.
void Wall::initHP_ATK() {
  GameData& gd = data();
  // Nothing of the last battle goes on into this one.
  for (const char* r :
       {"waitdie", "waitSurvivalWave", "BattleFinishPopUp", "waitProtectTimerSecond"})
    stopRoutine(r);
  isdead = false;
  ProtectEnable = false;
  ProtectTimer = 0;
  speedTxt_Update();
  updateTimer = 0;
  upgradeBtnTouchDisable = false;
  setTimeToBattleSpeed();
  if (plat::Image* bar = hppbr.get()) bar->setFillAmount(1);
  // The maximum is taken from the current hit points, so Castle_Hp must already hold the full
  // value when this runs. It comes before refreshHp, which prints both numbers.
  gd.Castle_MaxHp = gd.Castle_Hp;
  refreshHp();
  gd.EnemyStageKilled = 0;
  setActive(GridTileCastle[0], gd.BattleMode != BattleModes::Boss);
  setActive(GridTileCastle[1], gd.BattleMode == BattleModes::Boss);
  for (int h = 0; h < 10; ++h) {
    if (plat::Image* g = crazyPbr[size_t(h)].get()) g->setFillAmount(0);
    showStim(h, false);
  }
  for (int s = 0; s < 10; ++s) {
    const int32_t h = TouchScreen::heroIn(s);
    if (h < 0) continue;
    const size_t i = size_t(h);
    // A hero may start with part of the gauge filled, but at least 5 short of full, so that stim
    // mode does not begin with the battle. With a cool time of 20, a start value of 12 stays 12
    // and one of 18 is cut to 15, which leaves about five seconds of filling.
    gd.crazyExp[i] = gd.TotalHeroStim_InitTime[i] > 0 ? gd.TotalHeroStim_InitTime[i] : 0;
    gd.crazyExp[i] = std::min(gd.crazyExp[i], gd.TotalHeroStimCoolTime[i] - 5);
  }
  if (auto* box = gameObject().getComponent<plat::BoxCollider2D>()) box->size = {4.2f, 10.8f};
  Data_Update();
  // waitMSecond never returns by itself, so the loop of the last battle may still be alive.
  // Starting another without stopping it would fill and drain the gauges at twice the rate. The
  // same holds for ReseneHp below, where two loops would heal twice.
  stopRoutine("waitMSecond");
  startRoutine("waitMSecond");
  hidePopups();
  stopRoutine("ReseneHp");
  startRoutine("ReseneHp");
}

// Continues a lost battle: hit points go back to the maximum and a short shield goes up, while the
// kill count and the stim gauges keep their state. Unlike initHP_ATK it copies the maximum into
// Castle_Hp, not the other way round, and it does not start ReseneHp.
void Wall::initHP_ATK2() {
  GameData& gd = data();
  isdead = false;
  ProtectEnable = true;
  // Counted in ticks of waitProtectTimerSecond, not in seconds.
  ProtectTimer = 30;
  speedTxt_Update();
  updateTimer = 0;
  upgradeBtnTouchDisable = false;
  setTimeToBattleSpeed();
  gd.Castle_Hp = gd.Castle_MaxHp;
  refreshHp();
  hidePopups();
  stopRoutine("waitProtectTimerSecond");
  startRoutine("waitProtectTimerSecond");
}

// ---- hit points ----------------------------------------------------------------------------

void Wall::hurt(std::span<float> info) {
  if (isdead || info.empty()) return;
  GameData& gd = data();
  // The caller's own buffer is changed: after the call info[0] holds the damage less defence.
  info[0] = info[0] - gd.Castle_Defence;
  // Only whole points are taken: a hit of 12.7 against a defence of 5 leaves 7.7 and costs 7. A
  // hit that defence fully absorbs is skipped, since subtracting a negative number would heal the
  // castle.
  if (info[0] > 0 && !ProtectEnable) gd.Castle_Hp -= std::trunc(info[0]);
  if (gd.Castle_Hp <= 0) gd.Castle_Hp = 0;
  refreshHp();
  if (gd.Castle_Hp > 0) return;
  // Each mode ends with its own finish code. The calls all lead to lose(), which sets isdead, so
  // further hits return at the top of this method.
  if (gd.BattleMode == BattleModes::Boss)
    BossModegameFail();
  else if (gd.BattleMode == BattleModes::Survival)
    SurvivalgameFail();
  else
    gameFail();
}

void Wall::refreshHp() {
  const GameData& gd = data();
  setText(txthp, plat::fmt::general(gd.Castle_Hp) + "/" + plat::fmt::general(gd.Castle_MaxHp));
  // A maximum of 0 gives an empty bar instead of a division by zero.
  if (plat::Image* bar = hppbr.get())
    bar->setFillAmount(gd.Castle_MaxHp > 0 ? gd.Castle_Hp / gd.Castle_MaxHp : 0);
}

void Wall::resetPos() {
  if (plat::Camera* cam = plat::Camera::main()) cam->transform().setPosition(camStartPos);
}

plat::Routine Wall::ReseneHp() {
  GameData& gd = data();
  for (;;) {
    // Checked before each wait, and leaving is final: a heal level raised from 0 during a battle
    // has no effect until initHP_ATK starts the routine again.
    if (gd.Castle_Hp <= 0 || gd.isWin || gd.isFail || gd.CastleHealLevel <= 0) co_return;
    co_await plat::waitSeconds(2);
    // Tested again because the castle may have fallen during the two seconds, and a fallen castle
    // must not be healed. With 95 of 100 points and a heal of 7.9, 7 is added and the 102 is cut
    // back to 100.
    if (gd.Castle_Hp > 0 && gd.Castle_Hp < gd.Castle_MaxHp) {
      gd.Castle_Hp += std::trunc(gd.Castle_Heal);
      if (gd.Castle_Hp > gd.Castle_MaxHp) gd.Castle_Hp = std::trunc(gd.Castle_MaxHp);
    }
    refreshHp();
  }
}

// The timer is tested before it is lowered, so a start value of 30 takes 30 ticks to reach 0 and
// the next tick drops the shield, about 3.1 seconds in all. ProtectEnable must be set by whoever
// starts the routine.
plat::Routine Wall::waitProtectTimerSecond() {
  for (;;) {
    co_await plat::waitSeconds(0.1f);
    if (ProtectTimer <= 0) {
      ProtectEnable = false;
      co_return;
    }
    ProtectTimer -= 1;
  }
}

// ---- HUD and buttons -----------------------------------------------------------------------

void Wall::speedTxt_Update() { setText(SpeedTxt, speedLabel(data().BattelSpeedNo)); }

// Runs on every fixed step, so code that changes a currency or the pack count need not tell the
// HUD.
void Wall::Data_Update() {
  const GameData& gd = data();
  setText(CoinTxt, std::to_string(gd.Coin));
  setText(BlueStoneTxt, std::to_string(gd.BlueStone));
  setText(GreenStoneTxt, std::to_string(gd.GreenStone));
  setText(RubyTxt, std::to_string(gd.Ruby));
  setText(StimTxt, std::to_string(gd.StimPackIn));
  if (plat::Button* b = BtnStim.get()) b->interactable = gd.StimPackIn > 0;
  if (plat::Button* b = BtnSpeed.get()) b->interactable = !upgradeBtnTouchDisable;
}

void Wall::SpeedBtnOnclick() {
  // Changing the speed sets the time scale directly, which would start the clock under an open
  // popup.
  if (shown(BattlePausePop) || anyResultShown()) return;
  GameData& gd = data();
  upgradeBtnTouchDisable = true;
  updateTimer = 0;
  // Steps 0, 1, 2, 3 and back to 0. A value out of range also goes to 0, which keeps the index
  // valid for the BattelSpeed lookup below.
  gd.BattelSpeedNo = gd.BattelSpeedNo >= 3 || gd.BattelSpeedNo < 0 ? 0 : gd.BattelSpeedNo + 1;
  speedTxt_Update();
  plat::time().timeScale = gd.BattelSpeed[size_t(gd.BattelSpeedNo)];
  plat::prefs().setInt(SaveKeys::BattelSpeedNo, gd.BattelSpeedNo);
  plat::prefs().flush();
}

// Handles one layer per press: an open pause popup is closed first, then the tutorial panel. A
// result popup swallows the press, and only with none of these open does the key pause the battle.
void Wall::BackFunction() {
  GameData& gd = data();
  if (shown(BattlePausePop)) {
    // Both flags are cleared and the popup is hidden before the speed is restored, so
    // popupHoldsTime no longer reports a hold and fixedUpdate does not stop the clock again. The
    // popup's routines are stopped so that none carries on after it closes.
    gd.TimeStopflag = false;
    for (plat::Component* c : BattlePausePop->components()) c->stopAllRoutines();
    gd.isPause = false;
    BattlePausePop->setActive(false);
    setTimeToBattleSpeed();
    return;
  }
  if (shown(PanelTutorial)) {
    setTimeToBattleSpeed();
    PanelTutorial->setActive(false);
    return;
  }
  if (anyResultShown()) return;
  gamePause();
}

void Wall::gamePause() {
  // A settled battle is not paused: its result popup (or the wait for it) holds the screen, and
  // resuming from a pause would let game time run under that popup.
  if (settled() || anyResultShown()) return;
  GameManager& gm = GameManager::getInstance();
  gm.playSfx("click");
  gm.stopPauseAllMusic();
  BattleUi::showPanel(BattlePausePop.get());
  plat::GameObject* pop = BattlePausePop.get();
  // The popup's own script fills its texts and pauses; a bare shell pauses here.
  if (!pop || !pop->sendMessage("PauseTxtUpdate", {}, plat::Send::DontRequire))
    data().isPause = true;
}
