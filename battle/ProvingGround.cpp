/*
 * Resets the shared battle state for a field without waves, then starts the wall.
 */
#include "battle/ProvingGround.hpp"

#include "battle/Wall.hpp"
#include "core/GameData.hpp"

void ProvingGround::describe(plat::Describe<ProvingGround>& d) {
  d.field("wall", &ProvingGround::wall).field("castleHp", &ProvingGround::castleHp);
}

void ProvingGround::start() {
  GameData& gd = GameData::getInstance();
  gd.BattleMode = 0;
  gd.isPause = gd.isWin = gd.isFail = false;
  gd.Castle_Hp = castleHp;
  // A wall set by the scene comes before a looked-up one.
  if (Wall* w = wall ? wall.get() : Wall::find()) w->initHP_ATK();
}
