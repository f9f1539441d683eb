/*
 * Grows a pooled ice field out of the ground and strikes what touches it on the way up. A caller
 * runs `iceGroundMagicShow` first, which sets the lifetime, then `iceGroundMagicPushOpjectPool`,
 * whose routine waits that time and returns the object. `isAffecting` joins the two: the show sets
 * it, the end of the growth clears it, and the trigger reads it.
 */
#include "heroes/spells/iceGroundMagic.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "heroes/Strike.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"

void iceGroundMagic::describe(plat::Describe<iceGroundMagic>& d) {
  d.field("poolItemname", &iceGroundMagic::poolItemname)
      .field("waitovertime", &iceGroundMagic::waitovertime)
      .method("iceGroundMagicPushOpjectPool", &iceGroundMagic::iceGroundMagicPushOpjectPool)
      .method("over", &iceGroundMagic::over)
      .routine("waitover", &iceGroundMagic::waitover);
}

plat::SpriteRenderer* iceGroundMagic::look() const {
  return getComponent<plat::SpriteRenderer>();
}

void iceGroundMagic::start() {
  if (plat::SpriteRenderer* r = look()) r->setEnabled(true);
  transform().setLocalScale(kFlat);
}

void iceGroundMagic::iceGroundMagicShow(float tdamage, float ttimer) {
  damage = tdamage;
  waitovertime = ttimer;
  isAffecting = true;
  if (plat::SpriteRenderer* r = look()) {
    r->setEnabled(true);
    // A lower field draws in front: y = 1.5 gives 1001 − 150 = 851, y = −2 gives 1201.
    r->sortingOrder = SpellKit::heightOrder(transform().position().y, 1001);
  }
  // The callback holds a reference, not a bare pointer, since the field may be gone when the
  // growth ends.
  plat::tween::scaleY(transform(), kHeight, kGrowTime)
      .setEase(plat::Ease::InOutBounce)
      .onComplete([self = plat::Ref<iceGroundMagic>(this)] {
        if (iceGroundMagic* s = self.get()) s->over();
      });
}

void iceGroundMagic::iceGroundMagicPushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  startRoutine("waitover");
}

plat::Routine iceGroundMagic::waitover() {
  co_await plat::waitSeconds(waitovertime);
  // Flat, hidden and no longer striking before the return, because the pool may hand the same
  // object out again.
  transform().setLocalScale(kFlat);
  isAffecting = false;
  if (plat::SpriteRenderer* r = look()) r->setEnabled(false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void iceGroundMagic::addOffsetToChild(plat::Transform& aChild, int32_t aOffset) {
  Strike::orderTree(aChild.gameObject(), aOffset);
}

void iceGroundMagic::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& enemy = other.gameObject();
  if (!isAffecting || !enemy.compareTag("enemy")) return;
  boxCol = enemy.getComponent<plat::BoxCollider2D>();
  Strike::yellowHit(enemy, Strike::bodyOrder(enemy));
  if (EnemyBase2* e = SpellKit::secondFamily(enemy)) {
    e->frozon();
    e->hurtByWeapon(kCode);
  }
}
