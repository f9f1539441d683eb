#pragma once
// A practice ground for the heroes, for the desktop program and the screenshots: it walks the
// heroes of the scene ("Hero00" .. "Hero09") in as a battle start does, sets out enemies from the
// pool, and then, every `interval` seconds, has each standing hero shoot at an enemy on the
// field, the way the battle's shooting loops hand them their shots. With `skillEvery` above 0 it
// also casts the heroes' skills in turn, one every `skillEvery` seconds, at an enemy, the way the
// skill bar does (at `skillLevel`, or the hero's own skill level when 0).
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class HeroDrill : public plat::Component {
  PLAT_COMPONENT(HeroDrill)
 public:
  static void describe(plat::Describe<HeroDrill>& d);

  std::vector<std::string> enemyKinds;  // pool items, one per place
  std::vector<plat::Vec3> enemyPlaces;
  float interval = 0.5f;
  float skillEvery = 0;
  int32_t skillLevel = 0;

  // The skill bar's part the skill routines read: aim point and hero objects by slot.
  float skill_posX = 0, skill_posY = 0;
  std::array<plat::Ref<plat::GameObject>, 10> HeroCharacter;

  void start() override;
  plat::Routine drill();
  plat::Routine skills();
};
