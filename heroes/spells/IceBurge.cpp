/*
 * Contact damage runs independently of the landing, which ground handles by setting up the dust,
 * the fade and both timed removals in one call.
 */
#include "heroes/spells/IceBurge.hpp"

#include "core/GameManager.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

void IceBurge::start() {
  dust = plat::find("dustori");
  onGround = false;
}

void IceBurge::ground(plat::Vec3 despos) {
  GameManager::getInstance().playSfx("iceburge");
  onGround = true;
  if (plat::GameObject* d = dust.get()) {
    plat::GameObject& copy = plat::world().instantiate(*d, despos);
    copy.transform().setEulerAngles({0, 0, 0});
    plat::destroy(copy, kLinger);
  }
  // The fade takes 1.5 s and the removal comes at 2 s, so the iceberg is fully transparent before
  // it is destroyed.
  if (auto* r = getComponent<plat::SpriteRenderer>()) plat::tween::fade(*r, 0, kFade);
  plat::destroy(gameObject(), kLinger);
}

void IceBurge::onTriggerEnter2D(plat::Collider2D& other) {
  if (other.gameObject().compareTag("enemy"))
    SpellKit::hurtByWeapon(other.gameObject(), kCode, plat::Send::Require);
}
