#pragma once
// A pooled interface number; nothing in the game shows it. Spawning it writes the number and
// sends it straight back to the pool.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class HpText : public plat::Component {
  PLAT_COMPONENT(HpText)
 public:
  static void describe(plat::Describe<HpText>& d);

  std::string poolItemname = "HpText";

  void spawnText(plat::Vec3 pos, int32_t num);
};
