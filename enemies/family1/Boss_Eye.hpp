#pragma once
// The eye boss. It starts itself beside the "generator", walks until the wall is within 7 and,
// from its first landed attack event on, runs a loop of moves, each turning its element rule so
// that one element hurts it fully:
//   spawn phase (only fire): a small eye every 5 s, ten at most, until it takes 150;
//   grow-and-rush (only ice): 6 s of growth, then a rush that hurts the wall for 500; 200 damage
//     during it cancels the rush;
//   heal (when wounded, half of those draws): a healing eye ("cureEye") heals it 2 per physics
//     step until that eye dies;
//   rest: 1 or 2 s.
// Its death kills every enemy ("hurt" 9999) and wins the battle through the wall's "gameWin",
// which settles a battle once.
#include "enemies/family1/EnemyBase.hpp"
#include "platform/tween/Tween.hpp"

class Boss_Eye : public EnemyBase {
  PLAT_COMPONENT(Boss_Eye)
 public:
  static void describe(plat::Describe<Boss_Eye>& d);

  bool ready2attack = false;
  int32_t nSapwn = 0;
  float chp = 0;
  int32_t bossState = 0;  // 0 choosing, 1 spawn phase, 2 grow-and-rush, 4 rest or heal
  plat::Tween colorChanger;
  plat::Ref<plat::GameObject> cure_eyesmall;
  plat::Ref<plat::GameObject> healLaser;
  plat::Tween grower;

  void initOther() override;
  void otherUpdate() override;
  void dieAnimEX() override;
  void attackEX();
  // Draws a move (1 spawn, 2 grow-and-rush, 3 heal, 4 rest) and starts it.
  void playSepcial();
  // The same with the draws given: `healDraw` 1 takes a heal when the boss is wounded.
  void playSepcial(int32_t a, int32_t healDraw);
  void ChangeColor(float r, float g, float b, float a, float time);
  void growRush();
  void rush();
  void rushHurt();
  void createCure();
  void cureDie();
  void replaySepcial();
  void deadBoss();

  plat::Routine spawnNew();
  plat::Routine rest();

 private:
  void interruptions();
  // Kills the colour tween and turns white in 1 s, choosing again when that ends.
  void whiteThenChoose();
  plat::Ref<plat::GameObject> smallBall;
  plat::Ref<plat::GameObject> particleHeal;
};
