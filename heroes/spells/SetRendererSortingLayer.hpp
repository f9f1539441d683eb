#pragma once
// Puts the renderer of a particle object into a named sorting layer before its first frame,
// with `sortingLayerId` as its order within that layer (an order, not a layer id).
// `usesParticleRenderer`: the object's renderer of any kind; otherwise its particle system.
#include <string>

#include "platform/scene/Component.hpp"

namespace Kestrelwing {

class SetRendererSortingLayer : public plat::Component {
  PLAT_COMPONENT_NAMED(SetRendererSortingLayer, "Kestrelwing.SetRendererSortingLayer")
 public:
  static void describe(plat::Describe<SetRendererSortingLayer>& d);

  std::string sortingLayerName;
  int32_t sortingLayerId = 0;
  bool usesParticleRenderer = false;

  void start() override;
};

}  // namespace Kestrelwing
