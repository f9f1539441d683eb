#pragma once
// Sets the skeletal twins out on a field that has no spawn streams: each kind is taken from the
// pool at its place and sent "startMove", as the spawner does with the live enemies, and once it
// is back in the pool (killed, blown up or cleaned up) it is sent out again `again` seconds later.
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class RigworkParade : public plat::Component {
  PLAT_COMPONENT(RigworkParade)
 public:
  static void describe(plat::Describe<RigworkParade>& d);

  std::vector<std::string> kinds;  // pool items, one per place
  std::vector<plat::Vec3> places;
  float again = 2;

  void start() override;
  plat::Routine march(std::string kind, plat::Vec3 place);
};
