/*
 * Watches the castle's hit point ratio once a second and asks the wave generator for a helper when
 * it drops under a threshold. newBattle resets the state and starts the check loop. That loop
 * starts recool for each attempt, and the two share iscooling, which holds off further attempts
 * until recool clears it.
 */
#include "battle/SupportGen.hpp"

#include "battle/LevelGenerator.hpp"
#include "core/GameData.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/World.hpp"

void SupportGen::describe(plat::Describe<SupportGen>& d) {
  d.field("nSupport", &SupportGen::nSupport)
      .field("minHp", &SupportGen::minHp)
      .routine("check", &SupportGen::check)
      .routine("recool", &SupportGen::recool);
}

void SupportGen::start() {
  if (!armed_) newBattle();
}

void SupportGen::newBattle() {
  armed_ = true;
  StopSupport();
  iscooling = false;
  startRoutine("check");
  nSupport = GameData::getInstance().currentLevel + plat::random().rangeInclusive(-1, 0);
  plat::GameObject* generator = plat::find("generator");
  gen = generator ? generator->getComponent<LevelGenerator>() : nullptr;
  minHp = 0.7f;
}

void SupportGen::StopSupport() {
  stopRoutine("check");
  stopRoutine("recool");
}

plat::Routine SupportGen::check() {
  GameData& gd = GameData::getInstance();
  for (;;) {
    co_await plat::waitSeconds(1);
    if (gd.Castle_MaxHp <= 0) continue;  // no castle yet: no ratio to compare
    const float ratio = gd.Castle_Hp / gd.Castle_MaxHp;
    if (iscooling || !(ratio < minHp)) continue;
    iscooling = true;
    startRoutine("recool");
    LevelGenerator* g = gen.get();
    if (!g || !g->createZombie(100, 1)) continue;  // nothing came: no step down, no count
    // The thresholds run 0.7, 0.56, 0.448 and so on; a failed spawn leaves them unchanged but
    // still costs the 45 s rest.
    minHp *= 0.8f;
    nSupport -= 1;
    if (nSupport <= 0) co_return;
  }
}

plat::Routine SupportGen::recool() {
  co_await plat::waitSeconds(45);
  iscooling = false;
}
