#pragma once
// Puts the ordnance that no battle fires to work on a field: every `every` seconds, in turn, the
// skill bar drops one of its missile rains around its aim marker, an effect projectile and an
// ally missile fly from the wall at the nearest enemy, a summoned spell is cast on it, and the
// meteor blast comes down at its fixed spot.
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class SkillBarView;

class OrdnanceDrill : public plat::Component {
  PLAT_COMPONENT(OrdnanceDrill)
 public:
  static void describe(plat::Describe<OrdnanceDrill>& d);

  plat::Ref<SkillBarView> bar;  // the battle screen's skill bar when not set
  std::vector<std::string> rains;  // rain items, one per turn of the rains
  int32_t drops = 5;
  std::string projectile;   // pool item of the effect projectile
  std::string allyMissile;  // pool item of the ally missile
  std::string spell;        // pool item of the summoned spell cast on an enemy
  std::string meteor;       // pool item of the meteor blast
  std::string spellSound;
  float wallX = -5;         // where the projectiles leave the wall
  float every = 1.2f;

  void start() override;
  plat::Routine drill();

  // The nearest enemy's position to the wall, or `fallback` when the field is empty.
  static plat::Vec3 target(plat::Vec3 fallback);
  // Starts the skill bar's rain of that item; false for an item no spawner drops.
  static bool startRain(SkillBarView& bar, const std::string& item, int32_t drops);
};
