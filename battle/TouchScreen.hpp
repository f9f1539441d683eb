#pragma once
// The battle's input and shooting controller on "Ground". A battle start puts the equipped
// heroes on the wall with a short dash, starts one shooting loop per fighting slot (0-6), places
// the aimer, writes the caption, resets the wall and the skill bar and starts the battle clock.
// Each physics step it reads finger 0: a touch on the field aims every hero at it and moves the
// aimer; after more than two steps without one the heroes aim at an enemy by themselves.
//
// The shooting loops and the ticker have no end of their own: they end when "Ground" is switched
// off with the battle screen (leaving or restarting a battle). A continue keeps them.
#include <array>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class TouchScreen : public plat::Component {
  PLAT_COMPONENT(TouchScreen)
 public:
  static void describe(plat::Describe<TouchScreen>& d);

  // Scene settings.
  plat::Ref<plat::GameObject> aimer;
  plat::Ref<plat::GameObject> wall;
  std::array<plat::Ref<plat::GameObject>, 10> tHeroCharacter;  // by hero number
  std::array<plat::Ref<plat::GameObject>, 10> HeroPosition;    // by formation slot
  std::array<plat::Ref<plat::GameObject>, 7> tslot;            // the skill bar's slots
  plat::Ref<plat::Text> StageText;
  plat::Ref<plat::Text> testTimer;
  plat::Ref<plat::GameObject> Skillsection;
  plat::Ref<plat::GameObject> SceneController;

  // Battle state, by formation slot; angles in degrees.
  std::array<plat::Ref<plat::GameObject>, 10> HeroCharacter;
  std::array<std::string, 10> tmissile_name;
  std::array<plat::Vec3, 10> arrowPos{};
  std::array<plat::Vec3, 10> arrowPosW{};
  std::array<float, 10> ManualShootAngle{};
  std::array<float, 10> HeroShootAngle{};
  std::array<plat::Ref<plat::GameObject>, 10> HeroTargetObject;
  plat::Vec3 touchPos;
  plat::Vec3 WallLimitpos, WallLimitposY;
  int32_t ttimer = 0;
  int32_t tempTouchTimer = 0;

  // The hero number in a formation slot, or -1 for an empty slot or a value out of range.
  static int32_t heroIn(int slot);
  // The battle speed (the developer's test speed in that mode), clamped into 1..3 in place.
  static float battleSpeed();
  // The caption of a battle start: "STAGE c-s", "BOSS STAGE n" or empty.
  static std::string caption(int32_t battleMode, int32_t currentLevel, int32_t bossLevel);
  // The aimer's x on a boss stage by level; false where the table does not move it.
  static bool bossAimerX(int32_t level, float& x);
  // Degrees from `from` to `to` (screen points), by atan2.
  static float angleTo(plat::Vec3 from, plat::Vec3 to);

  void BattleStart(int32_t WinFlag = 0, int32_t tBattleMode = 0);
  void BattleStart2(int32_t WinFlag = 0, int32_t tBattleMode = 0);
  void HeroPositionInit(int32_t tNum);
  void Hero_CheckFunction(int32_t tNum, int32_t tWinFlag);
  void Hero_CheckFunction2(int32_t tNum, int32_t tWinFlag);
  void DashComplete(int32_t slot);
  void DashComplete_0() { DashComplete(0); }
  void DashComplete_1() { DashComplete(1); }
  void DashComplete_2() { DashComplete(2); }
  void DashComplete_3() { DashComplete(3); }
  void DashComplete_4() { DashComplete(4); }
  void DashComplete_5() { DashComplete(5); }
  void DashComplete_6() { DashComplete(6); }
  void DashComplete_7() { DashComplete(7); }
  void DashComplete_8() { DashComplete(8); }
  void DashComplete_9() { DashComplete(9); }
  void PositonBossAimer();
  void HandleOn_TouchDown(float mousePos_x, float mousePos_y);
  void over();

  plat::Routine HeroShoot(int32_t tNum);
  plat::Routine SecTimer();
  plat::Routine ticker();

  // The touch poll.
  void fixedUpdate() override;

 private:
  void setBattleSpeed();
  void moveAimer(plat::Vec3 p);
};
