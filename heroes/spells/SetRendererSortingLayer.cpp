/*
 * Copies the configured layer name and order onto one renderer at start.
 */
#include "heroes/spells/SetRendererSortingLayer.hpp"

#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/GameObject.hpp"

namespace Kestrelwing {

void SetRendererSortingLayer::describe(plat::Describe<SetRendererSortingLayer>& d) {
  d.field("sortingLayerName", &SetRendererSortingLayer::sortingLayerName)
      .field("sortingLayerId", &SetRendererSortingLayer::sortingLayerId)
      .field("usesParticleRenderer", &SetRendererSortingLayer::usesParticleRenderer);
}

void SetRendererSortingLayer::start() {
  // Both branches end in a plat::Renderer pointer, as a particle system is itself a renderer here.
  plat::Renderer* r = usesParticleRenderer ? getComponent<plat::Renderer>()
                                           : getComponent<plat::ParticleSystem>();
  // An object without the wanted component keeps its sorting unchanged.
  if (!r) return;
  r->sortingLayerName = sortingLayerName;
  r->sortingOrder = sortingLayerId;
}

}  // namespace Kestrelwing
