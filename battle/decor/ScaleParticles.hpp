#pragma once
// Scales the particle effects of its object and its active children with the object: when it
// wakes it records each system's start size and its streak's length and velocity scales (three
// entries per system, in the order the systems are found), then multiplies each by the length of
// the object's local scale vector.
//
// Warning: it sees what exists when it wakes. A copy (a pool's, a prefab's) wakes once its whole
// tree is built, but a scene file builds an object's children after the object's own components
// have woken: there, give the systems to the object itself, listed before this component.
//
// Warning: that length is √3 (about 1.73) for an unscaled object, not 1, so an effect under this
// component draws its particles 1.73 times as large as its own settings say; an effect scaled by
// 2 draws them about 3.46 times as large.
#include <vector>

#include "platform/scene/Component.hpp"

namespace plat {
class ParticleSystem;
}

class ScaleParticles : public plat::Component {
  PLAT_COMPONENT(ScaleParticles)
 public:
  static void describe(plat::Describe<ScaleParticles>& d);

  std::vector<float> initialSizes;

  // Sets every recorded value to its recording times the scale length.
  void UpdateScale();

  void awake() override;

 private:
  std::vector<plat::ParticleSystem*> systems() const;
};
