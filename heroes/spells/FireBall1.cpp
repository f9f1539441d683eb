/*
 * Turns a trigger entry into one weapon message, checking the tag first so other objects need no
 * receiver.
 */
#include "heroes/spells/FireBall1.hpp"

#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/GameObject.hpp"

void FireBall1::onTriggerEnter2D(plat::Collider2D& other) {
  if (other.gameObject().compareTag("enemy"))
    SpellKit::hurtByWeapon(other.gameObject(), kCode, plat::Send::Require);
}
