/*
 * Starts one endless routine per pair of kind and place, each lending out one figure at a time.
 */
#include "enemies/twin/RigworkParade.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

void RigworkParade::describe(plat::Describe<RigworkParade>& d) {
  d.field("kinds", &RigworkParade::kinds)
      .field("places", &RigworkParade::places)
      .field("again", &RigworkParade::again);
}

void RigworkParade::start() {
  // The shorter list sets the count: three kinds with two places start two routines.
  for (size_t i = 0; i < kinds.size() && i < places.size(); ++i)
    startRoutine(march(kinds[i], places[i]));
}

plat::Routine RigworkParade::march(std::string kind, plat::Vec3 place) {
  for (;;) {
    plat::Ref<plat::GameObject> twin = Tamsel::ObjectPool::ObjectPool::Borrow(kind);
    // A failed borrow ends this place's routine for good; the others go on.
    if (!twin) co_return;
    twin->transform().setPosition(place);
    twin->setActive(true);
    twin->sendMessage("startMove", {}, plat::Send::DontRequire);
    co_await plat::waitUntil([twin] { return !twin || !twin->activeInHierarchy(); });
    co_await plat::waitSeconds(again);
  }
}
