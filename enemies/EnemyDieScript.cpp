#include "enemies/EnemyDieScript.hpp"

#include <algorithm>

#include "combat/pool/ObjectPool.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void EnemyDieScript::describe(plat::Describe<EnemyDieScript>& d) {
  d.field("poolItemname", &EnemyDieScript::poolItemname)
      .field("showSeconds", &EnemyDieScript::showSeconds)
      .field("figureSeconds", &EnemyDieScript::figureSeconds)
      .field("figureOrder", &EnemyDieScript::figureOrder)
      .method("PushOpjectPool", &EnemyDieScript::PushOpjectPool)
      .routine("hideWhenShown", &EnemyDieScript::hideWhenShown);
}

void EnemyDieScript::PushOpjectPool() {
  Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this, 2);
  showOwn(true);
  if (auto* a = gameObject().getComponent<plat::Animator>()) a->play("Burst", 0);
  // A figure shows only when the enemy hands one over (after this call, in the same step).
  if (plat::SpriteRenderer* f = figure()) f->setEnabled(false);
  stopRoutine("hideWhenShown");
  startRoutine("hideWhenShown");
}

void EnemyDieScript::showFigure(const plat::SpriteRenderer& body) {
  plat::SpriteRenderer* f = figure();
  if (!f) return;
  f->setSprite(body.spriteName());
  f->flipX = body.flipX.get();
  f->flipY = body.flipY.get();
  f->color = plat::Color(1, 1, 1, body.color.a);
  f->sortingLayerName = body.sortingLayerName.get();
  f->sortingOrder = figureOrder;
  plat::Transform& t = f->transform();
  t.setPosition(body.transform().position());
  const plat::Vec3 own = transform().lossyScale(), want = body.transform().lossyScale();
  auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
  t.setLocalScale({ratio(want.x, own.x), ratio(want.y, own.y), 1});
  if (auto* a = f->gameObject().getComponent<plat::Animator>()) a->play("Die", 0);
  f->setEnabled(true);
}

plat::Routine EnemyDieScript::hideWhenShown() {
  const float first = std::min(showSeconds, figureSeconds);
  const float last = std::max(showSeconds, figureSeconds);
  co_await plat::waitSeconds(first);
  hideShownBy(first);
  if (last <= first) co_return;
  co_await plat::waitSeconds(last - first);
  hideShownBy(last);
}

void EnemyDieScript::hideShownBy(float seconds) {
  if (showSeconds <= seconds) showOwn(false);
  if (figureSeconds <= seconds)
    if (plat::SpriteRenderer* f = figure()) f->setEnabled(false);
}

plat::SpriteRenderer* EnemyDieScript::figure() const {
  plat::Transform* t = transform().find("Figure");
  return t ? t->gameObject().getComponent<plat::SpriteRenderer>() : nullptr;
}

void EnemyDieScript::showOwn(bool on) {
  for (plat::Renderer* r : gameObject().getComponents<plat::Renderer>()) r->setEnabled(on);
}
