#pragma once
// The support spawner: each time the castle's hit points fall below a threshold that lowers by a
// fifth per spawn, it sends a helper (enemy id 100) through the wave generator, at most once per
// 45 s and as many times as the level allows. Every battle start arms it afresh (count,
// threshold, rest) and leaving a battle stops it, so each battle gets its helpers and none walk
// into the lobby.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class LevelGenerator;

class SupportGen : public plat::Component {
  PLAT_COMPONENT(SupportGen)
 public:
  static void describe(plat::Describe<SupportGen>& d);

  int32_t nSupport = 0;
  plat::Ref<LevelGenerator> gen;
  float minHp = 0.7f;
  bool iscooling = false;

  // Arms it for the first battle, unless a battle start already did.
  void start() override;
  // A battle starts: count, generator and threshold set again, the rest over, "check" restarted.
  void newBattle();
  // The battle is left: "check" and "recool" stop.
  void StopSupport();
  plat::Routine check();
  plat::Routine recool();

 private:
  bool armed_ = false;
};
