#pragma once
// A practice drill for the spells, for the proving ground and the screenshots: every `interval`
// seconds it casts the next spell of `casts` (round again after the last) on an enemy of the
// field, or at `idleAim` when there is none, the way a skill or a scene would: the skill bar's
// spawners ("fire", "fire2", "thunder", "storm", "ice", "rain") at the aimer moved onto the
// enemy, and the pooled spells and bullets ("bubbles", "homing", "tan", "burning", "glfx")
// taken from the pool and started there. An unknown cast name is logged once and passed over.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class SkillBarView;

class SpellDrill : public plat::Component {
  PLAT_COMPONENT(SpellDrill)
 public:
  static void describe(plat::Describe<SpellDrill>& d);

  // The skill bar whose spawners it uses (the scene's own when none is set).
  plat::Ref<SkillBarView> bar;
  std::vector<std::string> casts;
  float interval = 1;
  plat::Vec3 idleAim{3, 0, 0};
  // Where the tweened bullets leave from.
  plat::Vec3 launchPoint{-6, 0, 0};
  // Enemies set out at the start (pool items, one per place), sent "startMove".
  std::vector<std::string> enemyKinds;
  std::vector<plat::Vec3> enemyPlaces;

  void start() override;
  plat::Routine drill();
  // Casts one spell by name at `aim`; false for a name it does not know.
  bool cast(const std::string& name, plat::Vec3 aim);
};
