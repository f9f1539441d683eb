#pragma once
// A pooled damage number: shows a hit's value over the enemy ("999", "1.9K", "12.3M"; critical
// hits in yellow), rises a little, fading, and returns itself to the pool. Numbers that land on
// one enemy close together stand apart: each next one a row higher and to the other side.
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
  // Where a number that lands `spreadWindow` seconds or less after the one before on the same
  // enemy stands from its place: `spreadX` to alternate sides and `spreadY` higher a row, over
  // `spreadRows` rows before starting again at the bottom.
  float spreadX = 0, spreadY = 0, spreadWindow = 0;
  int32_t spreadRows = 1;
  // How much of the number is left as it goes (its alpha at the last step).
  float fadeTo = 1;

  // `pos` the enemy's position, `xlength` and `EnemyHeight` its box, `canmove` whether it walks.
  void InitSet(plat::Vec3 pos, int32_t num, float xlength, float EnemyHeight, bool canmove,
               int32_t tbossType, bool tcriFlag);
  // Moves the number to row `row` of the spread (row 0 stays).
  void spread(int32_t row);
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
  void setAlpha(float a);
};
