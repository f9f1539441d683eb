#pragma once
// The support spawner: each time the castle's hit points fall below a threshold that lowers by a
// fifth per spawn, it sends a helper (enemy id 100) through the wave generator, at most once per
// 45 s and as many times as the level allows.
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

  void start() override;
  plat::Routine check();
  plat::Routine recool();
};
