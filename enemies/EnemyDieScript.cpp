/*
 * Plays a pooled death effect made of two pictures, the effect's own and a copy of the enemy's
 * body on a child object. PushOpjectPool resets the reused object and sets its timers; showFigure
 * then fills the child from the body and turns it on. The order matters, because PushOpjectPool
 * hides the child.
 */
#include "enemies/EnemyDieScript.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/render/PoseClock.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void EnemyDieScript::describe(plat::Describe<EnemyDieScript>& d) {
  d.field("poolItemname", &EnemyDieScript::poolItemname)
      .field("showSeconds", &EnemyDieScript::showSeconds)
      .field("figureSeconds", &EnemyDieScript::figureSeconds)
      .field("figureOrder", &EnemyDieScript::figureOrder)
      .method("PushOpjectPool", &EnemyDieScript::PushOpjectPool);
}

void EnemyDieScript::PushOpjectPool() {
  Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this, 2);
  showOwn(true);
  if (auto* clock = gameObject().getComponent<plat::PoseClock>()) clock->restart();
  // A figure shows only when the enemy hands one over (after this call, in the same step).
  showFigureParts(false);
  // Timers in the pool's list rather than a routine per effect (see ObjectPool::After).
  using Pool = Tamsel::ObjectPool::ObjectPool;
  Pool::After(*this, showSeconds,
              [](plat::Component& c) { static_cast<EnemyDieScript&>(c).showOwn(false); });
  if (figureSeconds > 0 && figure())
    Pool::After(*this, figureSeconds, [](plat::Component& c) {
      static_cast<EnemyDieScript&>(c).showFigureParts(false);
    });
}

void EnemyDieScript::showFigure(const plat::SpriteRenderer& body) {
  plat::SpriteRenderer* f = figure();
  if (!f) return;
  f->setSprite(body.spriteName());
  f->flipX = body.flipX.get();
  f->flipY = body.flipY.get();
  // The body's tint is replaced by white, while its transparency is kept.
  f->color = plat::Color(1, 1, 1, body.color.a);
  f->sortingLayerName = body.sortingLayerName.get();
  f->sortingOrder = figureOrder;
  plat::Transform& t = f->transform();
  t.setPosition(body.transform().position());
  const plat::Vec3 own = transform().lossyScale(), want = body.transform().lossyScale();
  // The child's scale is multiplied by the effect's own, so that is divided out: a body scaled 3
  // in an effect scaled 2 gets 1.5. Where the effect's scale is 0, the body's is used undivided.
  auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
  t.setLocalScale({ratio(want.x, own.x), ratio(want.y, own.y), 1});
  showFigureParts(true);
  if (auto* clock = f->gameObject().getComponent<plat::PoseClock>()) clock->restart();
}

// Null without a first child named "Figure" that has a sprite renderer; the callers then leave the
// figure out.
plat::SpriteRenderer* EnemyDieScript::figure() const {
  // Its only child, when it has one.
  plat::Transform* t = transform().childCount() > 0 ? transform().child(0) : nullptr;
  return t && t->gameObject().name() == "Figure"
             ? t->gameObject().getComponent<plat::SpriteRenderer>()
             : nullptr;
}

void EnemyDieScript::showOwn(bool on) {
  if (auto* r = gameObject().getComponent<plat::Renderer>()) r->setEnabled(on);
}

void EnemyDieScript::showFigureParts(bool on) {
  plat::SpriteRenderer* f = figure();
  if (!f) return;
  f->setEnabled(on);
}
