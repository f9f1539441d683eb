#pragma once
// A pooled damage number: shows a hit's value over the enemy ("999", "1.9K", "12.3M"; critical
// hits in yellow), rises a little and returns itself to the pool.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class EnemyHurtText : public plat::Component {
  PLAT_COMPONENT(EnemyHurtText)
 public:
  static void describe(plat::Describe<EnemyHurtText>& d);

  std::string poolItemname = "EnemyHurtText";
  float tX = 0, tY = 0;
  bool criFlag = false;
  int32_t bossType = 0;

  // `pos` the enemy's position, `xlength` and `EnemyHeight` its box, `canmove` whether it walks.
  void InitSet(plat::Vec3 pos, int32_t num, float xlength, float EnemyHeight, bool canmove,
               int32_t tbossType, bool tcriFlag);
  // Starts the rise from where the number stands; it ends back in the pool. The rise is a run
  // of steps in the pool's list (no routine per number).
  void PushOpjectPool();
  // The same rise as a routine, for a start by name.
  plat::Routine waitfireover2();

  // The text of a number: below 1,000 in full, then thousands and millions with one digit.
  static std::string numberText(int32_t num, bool critical);
  // The same into `out`, whose room is kept: a hit's number costs no allocation.
  static void writeNumberText(int32_t num, bool critical, std::string& out);

 private:
  // The rise, as its start sets it: `steps` steps each after 0.01 s, those up to `still`
  // changing nothing, then the size and a climb of `rise` a step.
  struct Rise {
    int steps = 10, still = 5;
    float scale = 1.5f, rise = 0.06f;
  };
  Rise rise_;
  static constexpr float kStepSeconds = 0.01f;
  void startRise();
  // Step `step` of the rise; after the last one the number goes home.
  void riseStep(int step);
};
