#pragma once
// What the heroes' spells and drills call on the battle's skill bar (RightSection, a battle
// screen above the heroes): the aim marker the spells land around and the spell spawners the
// bar offers to scene objects and tools. RightSection derives from it; scene files reference the
// bar as a "RightSection" component, which a SkillBarView reference accepts.
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class SkillBarView : public plat::Component {
  PLAT_COMPONENT(SkillBarView)
 public:
  // The aim marker, or null. Valid until the marker is destroyed; look it up at each use.
  virtual plat::GameObject* aimObject() const = 0;
  // Spells placed at once around the aimer (heroes/spells/SpellCasts).
  virtual void createFire(int32_t fireNum) = 0;
  virtual void createFire2(int32_t fireNum) = 0;
  virtual void createThunder(int32_t thunderNum) = 0;
  virtual void createiceGroundMagic(int32_t iceNum) = 0;
  // Lands an iceberg of the ice rain at `despos` (its IceBurge::ground).
  virtual void iceOnGround(plat::GameObject* ticeBurge, plat::Vec3 despos) = 0;
  // The missile rain of the pool item `item` around the aimer, `n` drops, for the caller to start
  // on this object.
  virtual plat::Routine rain(const char* item, int32_t n) = 0;
};
