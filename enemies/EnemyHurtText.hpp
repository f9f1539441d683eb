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
  // Starts the rise from where the number stands; it ends back in the pool.
  void PushOpjectPool();
  plat::Routine waitfireover2();

  // The text of a number: below 1,000 in full, then thousands and millions with one digit.
  static std::string numberText(int32_t num, bool critical);
  // The same into `out`, whose room is kept: a hit's number costs no allocation.
  static void writeNumberText(int32_t num, bool critical, std::string& out);
};
