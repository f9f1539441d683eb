/*
 * Turns each attack event into a new enemy placed beside the body. The template is looked up in
 * initOther(), and attackEX() copies, starts and tags it; death runs the inherited fade under the
 * name "deadex".
 */
#include "enemies/family1/sherembig.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void sherembig::describe(plat::Describe<sherembig>& d) {
  d.base<EnemyBase>()
      .method("attackEX", &sherembig::attackEX)
      .routine("deadex", &sherembig::delayedFade);
}

void sherembig::initOther() {
  hp = 400;
  detectDis = float(plat::random().rangeInclusive(6, 7));
  damage = 0;
  sheremsmall = older::findNamed("sheremsmall", "sherembig");
}

void sherembig::attackEX() {
  attack();
  // The bud appears 0.3 to 0.5 to the right, with up to 0.1 of vertical scatter.
  const plat::Vec3 at = transform().position() + plat::Vec3{plat::random().range(0.3f, 0.5f),
                                                            plat::random().range(-0.1f, 0.1f), 0};
  plat::GameObject* bud = placeCopy(sheremsmall, at);
  if (!bud) return;
  if (auto* s = bud->getComponent<plat::SpriteRenderer>()) s->sortingOrder = spriteOrder() + 1;
  bud->sendMessage("startMove");
  // The tag also matters to the small slime's own wait30(), which removes only objects tagged
  // "enemy".
  bud->setTag("enemy");
}

void sherembig::dieAnimEX() { startRoutine("deadex"); }
