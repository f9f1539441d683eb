#pragma once
// The castle wall on "wallhitarea" (tag "Player"): it owns the castle's hit points during a
// battle (hits less defence, healing every 2 s, a short shield after a continue), runs the
// heroes' stim gauges, the HUD and its two buttons, the pause popup and the back key, decides
// the win once every spawn stream has ended and no enemy is left (in survival it starts the
// next wave instead), and ends the battle exactly once with a finish code for the result popup.
//
// Every end is guarded on `isWin || isFail`: a late hit after a win or an old boss's "gameWin"
// after a loss settles nothing. The wall lies under the battle canvas, so none of its routines
// runs into the next battle; its battle start also stops those of the last one.
#include <array>
#include <span>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Button;
class Image;
class Text;
}  // namespace plat

class Wall : public plat::Component {
  PLAT_COMPONENT(Wall)
 public:
  static void describe(plat::Describe<Wall>& d);

  plat::Ref<plat::Image> hppbr;
  plat::Ref<plat::Text> txthp;
  plat::Ref<plat::Text> CoinTxt, BlueStoneTxt, GreenStoneTxt, RubyTxt, StimTxt, SpeedTxt;
  plat::Ref<plat::Button> BtnStim, BtnSpeed;
  plat::Ref<plat::GameObject> aimer;
  plat::Vec3 camStartPos;
  bool isdead = false;
  bool ProtectEnable = false;
  int32_t ProtectTimer = 0;
  plat::Ref<plat::GameObject> BattleFinishPop, BattleFinishFailPop, BattleFinishBossPop,
      BattleFinishSurvivalFailPop, BattlePausePop, PanelTutorial;
  std::array<plat::Ref<plat::GameObject>, 10> crazyEffect, crazyEffect2;
  std::array<plat::Ref<plat::Image>, 10> crazyPbr;
  std::array<plat::Ref<plat::GameObject>, 10> tHeroCharacter;
  std::array<plat::Ref<plat::GameObject>, 10> HeroCharacter;
  std::array<plat::Ref<plat::GameObject>, 2> GridTileCastle;
  plat::Ref<plat::GameObject> generator;
  plat::Ref<plat::GameObject> Skillsection;
  int32_t updateTimer = 0;
  bool upgradeBtnTouchDisable = false;

  // The speed labels by battle-speed index.
  static const char* speedLabel(int32_t index);
  // The finish code of a win declared by the win check (-1: no win in this mode).
  static int32_t winCode(int32_t battleMode, int32_t currentLevel, int32_t passedLevel);
  // The wall of the scene ("wallhitarea"), or null.
  static Wall* find();
  // Whether a shown popup holds game time at 0 (the pause popup, or a filled result popup).
  bool popupHoldsTime() const;
  // The battle speed to set as the time scale, or 0 while a popup holds the game.
  static float battleSpeedUnlessHeld();

  // The first time it is on, the main camera's position is recorded for resetPos.
  void onEnable() override;
  void update() override;
  void fixedUpdate() override;

  void initHP_ATK();
  void initHP_ATK2();
  void hurt(std::span<float> info);
  void checkwin();
  void refreshHp();
  void resetPos();
  void BackFunction();
  void gamePause();
  void SpeedBtnOnclick();
  void StimPackOnclick();
  void HeroCheck(int32_t slot);
  void Data_Update();
  void refreshCrazyPbr();
  void speedTxt_Update();

  void gameFail();
  void BossModegameFail();
  void SurvivalgameFail();
  void gameWin();
  void gameBossWin();
  void BossModegameWin();

  plat::Routine waitMSecond();
  plat::Routine ReseneHp();
  plat::Routine waitProtectTimerSecond();
  plat::Routine waitdie();
  plat::Routine waitSurvivalWave();
  plat::Routine BattleFinishPopUp(int32_t code);

 private:
  bool settled() const;
  void lose(int32_t code);
  void win(int32_t code, bool perfectCount);
  void endPoses(bool won);
  // Aimer and range images hidden, the result popup 2 s later, "over" to "Ground".
  void finish(int32_t code);
  void setTimeToBattleSpeed();
  bool shown(const plat::Ref<plat::GameObject>& o) const;
  bool anyResultShown() const;
  void hidePopups();
  void showStim(int32_t hero, bool on);
  bool camRecorded_ = false;
};
