/*
 * The growth tween doubles as the damage window: its completion calls over, which clears
 * `isAffecting`, and later contacts do nothing.
 */
#include "heroes/spells/IceMagic1.hpp"

#include "core/GameManager.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

void IceMagic1::describe(plat::Describe<IceMagic1>& d) {
  d.method("play", &IceMagic1::play).method("over", &IceMagic1::over);
}

void IceMagic1::start() { transform().setLocalScale({1, 0.01f, 1}); }

void IceMagic1::play(int32_t ttimer) {
  GameManager::getInstance().playSfx("ice");
  // The callback holds a Ref rather than a bare pointer because the spike may be destroyed before
  // the tween completes.
  plat::tween::scaleY(transform(), 1, kGrowTime)
      .setEase(plat::Ease::InOutBounce)
      .onComplete([self = plat::Ref<IceMagic1>(this)] {
        if (IceMagic1* s = self.get()) s->over();
      });
  plat::destroy(gameObject(), float(ttimer));
}

void IceMagic1::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& enemy = other.gameObject();
  if (!isAffecting || !enemy.compareTag("enemy")) return;
  // Handling "frozon" may destroy the enemy, so the Ref is checked again before the weapon code is
  // sent.
  const plat::Ref<plat::GameObject> keep(&enemy);
  enemy.sendMessage("frozon", {}, plat::Send::Require);
  if (plat::GameObject* e = keep.get()) SpellKit::hurtByWeapon(*e, kCode, plat::Send::Require);
}
