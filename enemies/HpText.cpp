#include "enemies/HpText.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"

void HpText::describe(plat::Describe<HpText>& d) { d.field("poolItemname", &HpText::poolItemname); }

void HpText::spawnText(plat::Vec3, int32_t num) {
  if (auto* t = getComponent<plat::TextMesh>()) t->text = std::to_string(num);
  plat::Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, 0});
  // Its pop-in would be killed by the return below, so the number goes home at once.
  gameObject().setActive(false);
  Tamsel::ObjectPool::ObjectPool::Return("HpText", gameObject());
}
