/*
 * Ends a snowball either by its height, checked each physics step, or by a weapon hit. Both paths
 * share isover, and whichever sets it first shuts out the other.
 */
#include "enemies/older/stone_snow.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void stone_snow::describe(plat::Describe<stone_snow>& d) {
  d.field("dust", &stone_snow::dust)
      .field("isover", &stone_snow::isover)
      .method("hurtByWeapon", &stone_snow::hurtByWeapon);
}

void stone_snow::start() { dust = older::findNamed("dustori", "stone_snow"); }

void stone_snow::fixedUpdate() {
  const plat::Vec3 at = transform().position();
  // Strictly below: at exactly -2 the ball keeps falling.
  if (isover || !(at.y < -2)) return;
  // Destruction waits for the end of the frame: the flag keeps this to one landing.
  isover = true;
  if (plat::GameObject* d = dust.get()) older::cloneFor(*d, at, 2);
  plat::destroy(gameObject());
  // Looked up only on landing; when the template is missing the ball still vanishes, with a
  // warning and no snowman.
  if (plat::GameObject* tmpl = older::findNamed("snowmansmall", "stone_snow")) {
    plat::GameObject& snowman = plat::instantiate(*tmpl);
    snowman.transform().setPosition(at);
    snowman.transform().setEulerAngles({0, 0, 0});
    snowman.sendMessage("startMove");
  }
}

void stone_snow::hurtByWeapon(int32_t) {
  if (isover) return;  // already landed or burst this frame
  isover = true;
  // The place is read before destruction is requested, since the splash needs it afterwards.
  const plat::Vec3 at = transform().position();
  plat::destroy(gameObject());
  if (plat::GameObject* splash = older::findNamed("snowExplode", "stone_snow"))
    older::cloneFor(*splash, at + plat::Vec3{0, 0.2f, 0}, 0.4f);
}
