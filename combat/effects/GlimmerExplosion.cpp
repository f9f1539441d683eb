/*
 * Sets the draw order of a pooled effect and sends it home by name through the pool's static
 * calls. The delayed returns read `poolItemname` when the timer falls due, not when asked, so the
 * field must keep its value until then.
 */
#include "combat/effects/GlimmerExplosion.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"

void GlimmerExplosion::describe(plat::Describe<GlimmerExplosion>& d) {
  d.field("poolItemname", &GlimmerExplosion::poolItemname)
      .field("pushtimer", &GlimmerExplosion::pushtimer)
      .method("showExplosion", &GlimmerExplosion::showExplosion)
      .method("Explosion_PushOpjectPool", &GlimmerExplosion::Explosion_PushOpjectPool)
      .method("Explosion_PushOpjectPool2", &GlimmerExplosion::Explosion_PushOpjectPool2);
}

void GlimmerExplosion::addOffsetToChild(plat::Transform& aChild, int32_t aOffset) {
  // Each renderer found gets the same value, so any order differences inside the subtree are lost.
  for (plat::Renderer* r : aChild.gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = aOffset;
}

void GlimmerExplosion::showExplosion(int32_t p) {
  for (plat::Transform* child : transform().children())
    if (child->gameObject().name() == "explosion") {
      // Only the first direct child of that name is set; without one, nothing changes.
      addOffsetToChild(*child, p);
      return;
    }
}

void GlimmerExplosion::setPosition(float x, float y) { transform().setPosition({x + 0.3f, y, 0}); }

void GlimmerExplosion::Explosion_PushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this, 0.5f);
}

void GlimmerExplosion::Explosion_PushOpjectPoolTimer(std::string tpoolItemname, float ttimer) {
  pushtimer = ttimer;
  poolItemname = std::move(tpoolItemname);
  // The object must be active here: the pool starts no timer for an inactive host.
  Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this, pushtimer);
}

void GlimmerExplosion::Explosion_PushOpjectPool2(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  // Switches the object off, so a timer still pending from an earlier call lapses.
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
