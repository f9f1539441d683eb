/*
 * Sets up an enemy whose attack is its own end. attackEX() makes the strike and starts a pulse
 * tween, and the tween's completion calls destroyed(). That call either removes an enemy that is
 * already dead or leaves the field and sets off the blast, so killing it during the pulse prevents
 * the explosion.
 */
#include "enemies/family1/Exploder.hpp"

#include <span>

#include "core/GameManager.hpp"
#include "enemies/older/OlderScene.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

void Exploder::describe(plat::Describe<Exploder>& d) {
  d.base<EnemyBase>()
      .method("attackEX", &Exploder::attackEX)
      .method("destroyed", &Exploder::destroyed);
}

void Exploder::initOther() {
  hp = 120;
  speed = 0.04f;
  damage = 0;
  mode1 = 1;
}

void Exploder::attackEX() {
  attack();
  // Two 0.1 s tweens make one pulse of 0.2 s, and eight loops take 1.6 s before destroyed() runs.
  plat::tween::sequence()
      .append(plat::tween::scaleX(transform(), 2.3f, 0.1f))
      .append(plat::tween::scaleX(transform(), 1.5f, 0.1f))
      .setLoops(8)
      .onComplete([this] { destroyed(); });
}

void Exploder::destroyed() {
  if (plat::SpriteRenderer* s = shadowsp.get()) s->setEnabled(false);
  if (isDead) {
    plat::destroy(gameObject());
    return;
  }
  // Blown up, it leaves without dying: leave() still tells the wall.
  leave();
  const plat::Vec3 at = transform().position();
  if (plat::GameObject* tmpl = older::findNamed("explosion", "Exploder"))
    older::cloneFor(*tmpl, at, 1);
  isOver = true;
  // The blast box is 0.4 wide and 0.2 high around the body: at (3, 1) it spans x 2.8 to 3.2 and y
  // 0.9 to 1.1.
  auto hits =
      plat::Physics2D::get().overlapAreaAll({at.x - 0.2f, at.y + 0.1f}, {at.x + 0.2f, at.y - 0.1f});
  GameManager::getInstance().playSfx("explosion");
  for (plat::Collider2D* c : hits) {
    if (!c->gameObject().compareTag("Player")) continue;
    if (plat::GameObject* w = older::findNamed("wallhitarea", "Exploder")) {
      float info[3] = {250, at.x, at.y};
      w->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
    }
    GameManager::getInstance().playSfx("explosion");
  }
}
