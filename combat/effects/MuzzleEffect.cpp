/*
 * Places a pooled muzzle flash, gives its renderers one draw order and times its return. The
 * object must be active before the return is asked for, or no timer starts.
 */
#include "combat/effects/MuzzleEffect.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"

void MuzzleEffect::describe(plat::Describe<MuzzleEffect>& d) {
  d.field("poolItemname", &MuzzleEffect::poolItemname)
      .method("Muzzle_PushOpjectPool", &MuzzleEffect::Muzzle_PushOpjectPool);
}

void MuzzleEffect::addOffsetToChild(plat::Transform& aChild, int32_t aOffset) {
  for (plat::Renderer* r : aChild.gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = aOffset;
}

void MuzzleEffect::showMuzzle(plat::Vec3 pos, int32_t p) {
  transform().setPosition(pos);
  for (plat::Transform* child : transform().children())
    if (child->gameObject().name() == "muzzle") {
      if (auto* r = child->gameObject().getComponent<plat::Renderer>()) r->sortingOrder = p;
      break;
    }
  // Runs from this object down, so it also reaches renderers outside the "muzzle" child.
  addOffsetToChild(transform(), p);
}

void MuzzleEffect::Muzzle_PushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  // Compares the field because the parameter has been moved from. The name picks the delay now,
  // but the return reads it again when due.
  Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this,
                                              poolItemname == "Missile_Muzzle" ? 0.1f : 0.5f);
}
