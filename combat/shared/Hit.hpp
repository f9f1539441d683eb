#pragma once
// A small pooled hit effect shown where a blow lands: drawn at the caller's order (itself and all
// below it), its "AttackRange" child sized to the damage area, back in the pool 0.2 s after it is
// shown.
//
// It also carries an area hurt that only a scene starts, by name ("burning"): every
// `damage_time` seconds it hurts the second family's enemies in the `DamageRangeSizeWidth` ×
// `DamageRangeSizeHeight` rectangle around it with weapon code 11000, until `tdamageMaxHit` is
// used up. The count is never restored, so with its one tick every later run hurts once too.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class Hit : public plat::Component {
  PLAT_COMPONENT(Hit)
 public:
  static void describe(plat::Describe<Hit>& d);

  std::string poolItemname;
  plat::Ref<plat::GameObject> DamageRange;
  float DamageRangeSizeWidth = 2;
  float DamageRangeSizeHeight = 2;
  float damage_time = 0.01f;
  int32_t tdamageMaxHit = 1;

  void showHit(int32_t p);
  void Hit_PushOpjectPool(std::string tpoolItemname);
  plat::Routine waitover();
  plat::Routine burning();
  static constexpr int32_t kAreaCode = 11000;
};
