#pragma once
// The snowman boss. It starts itself beside the "generator", walks until the wall is within 7
// and, from its first landed attack event on, chooses again and again between
//   a rest of 2 or 3 s, and
//   a rush: 3 s backing off 3 to the right, a 3 s roll into the wall as a snowball (invincible,
//     ending in one "hurt" 500), then 5 s rolling back to x 4, hurtable again. A rush may start
//     only 20 s after the last one started; a freeze cancels it wherever it is.
// Only fire hurts it fully (`mode1` 22). It also has a snowball volley (a "throw" every 5 s,
// eleven in all, each throw clip calling throwSnow), which the draw of playSepcial() never
// picks; playSepcial(1) starts it.
// Its death ends any rush, kills every enemy ("hurt" 9999) and wins the battle through the
// wall's "gameWin", which settles a battle once.
#include "enemies/family1/EnemyBase.hpp"
#include "platform/tween/Tween.hpp"

class Boss_Snowman : public EnemyBase {
  PLAT_COMPONENT(Boss_Snowman)
 public:
  static void describe(plat::Describe<Boss_Snowman>& d);

  plat::Ref<plat::GameObject> stoneSnow;     // the snowball template "snowballsmall"
  plat::Ref<plat::SpriteRenderer> myballsp;  // the rolling ball's look, child "myball"
  bool ready2attack = false;
  int32_t bossState = 0;  // 0 choosing, 1 snowball volley, 2 rush, 3 rest
  plat::Tween moving;     // the running move of a rush
  plat::Sequence rushseq;
  plat::Tween fader1, fader2;  // body and ball fades of a roll
  bool rushCooling = false;
  int32_t nThrowGuy = 2;

  void initOther() override;
  void otherUpdate() override;
  void dieAnimEX() override;
  void attackEX();
  // Draws a move (2 rush, 3 rest) and starts it.
  void playSepcial();
  // The same with the draw given: 1 volley, 2 rush, 3 rest.
  void playSepcial(int32_t a);
  void coolRush();
  // Ends every move at once; the boss stays where it is.
  void clean();
  // One snowball thrown up and toward the wall (the throw clip calls it).
  void throwSnow();
  // Hides the base's fade: the boss's end (the base's fade is part of it).
  void dead();

  plat::Routine recoverrush();
  plat::Routine rest();
  plat::Routine throwSnowBall();

 private:
  void cue(std::string_view trigger);
  void roll();
  void rollImpact();
  // Body shown, ball hidden, each in 0.3 s.
  void showBody();
};
