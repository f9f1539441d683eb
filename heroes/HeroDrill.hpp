#pragma once
// A practice ground for the heroes, for the desktop program and the screenshots: it walks the
// heroes of the scene ("Hero00" .. "Hero09") in as a battle start does, sets out enemies from the
// pool, and then, every `interval` seconds, has each standing hero shoot at the first enemy on
// the field, the way the battle's shooting loops hand them their shots.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

class HeroDrill : public plat::Component {
  PLAT_COMPONENT(HeroDrill)
 public:
  static void describe(plat::Describe<HeroDrill>& d);

  std::vector<std::string> enemyKinds;  // pool items, one per place
  std::vector<plat::Vec3> enemyPlaces;
  float interval = 0.5f;

  void start() override;
  plat::Routine drill();
};
