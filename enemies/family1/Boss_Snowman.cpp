/*
 * Runs the boss as a state machine on bossState. Once ready2attack is set, otherUpdate() asks for
 * a move on each physics step, playSepcial() starts one only from state 0, and the routine or
 * tween that ends the move puts 0 back. A rush passes from the backing-off tween through roll() to
 * rollImpact(), and its handles are kept so that clean() can cut it at any point, for a freeze as
 * for death.
 */
#include "enemies/family1/Boss_Snowman.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void Boss_Snowman::describe(plat::Describe<Boss_Snowman>& d) {
  d.base<EnemyBase>()
      .field("ready2attack", &Boss_Snowman::ready2attack)
      .field("bossState", &Boss_Snowman::bossState)
      .field("rushCooling", &Boss_Snowman::rushCooling)
      .field("nThrowGuy", &Boss_Snowman::nThrowGuy)
      .method("attackEX", &Boss_Snowman::attackEX)
      .method("throwSnow", &Boss_Snowman::throwSnow)
      .method("dead", &Boss_Snowman::dead)
      .routine("recoverrush", &Boss_Snowman::recoverrush)
      .routine("rest", &Boss_Snowman::rest)
      .routine("throwSnowBall", &Boss_Snowman::throwSnowBall);
}

void Boss_Snowman::initOther() {
  detectDis = 7;
  // With 0 damage attack() sends nothing; the boss hurts the wall through slamWall() instead.
  damage = 0;
  hp = 3500;
  maxHp = 3500;
  // Must be set before startMove(), which places an enemy beside the generator by this name.
  monster_name = "snowman";
  mode1 = 22;
  startMove();
  stoneSnow = older::findNamed("snowballsmall", "Boss_Snowman");
  if (plat::Transform* ball = transform().find("myball"))
    myballsp = ball->gameObject().getComponent<plat::SpriteRenderer>();
  if (!myballsp)
    plat::log::warn("Boss_Snowman: no child \"myball\" with a sprite; it rolls unseen");
}

void Boss_Snowman::attackEX() {
  attack();
  if (cEnemy) ready2attack = true;
}

void Boss_Snowman::cue(std::string_view trigger) {
  if (plat::Animator* a = anim.get()) a->setTrigger(trigger);
}

void Boss_Snowman::otherUpdate() {
  if (ready2attack) playSepcial();
  // Only a rush is cut; a rest runs on through the freeze. The cooling is not reset either: frozen
  // 1 s into a rush, the boss still waits 19 s for the next one.
  if (bossState == 2 && isFrozon) {
    clean();
    cue("idle");
  }
}

void Boss_Snowman::playSepcial() {
  if (isDead || bossState != 0) return;
  playSepcial(plat::random().rangeInclusive(2, 3));
}

void Boss_Snowman::playSepcial(int32_t a) {
  if (isDead || bossState != 0) return;
  switch (a) {
    case 1:
      nThrowGuy = 10;
      startRoutine("throwSnowBall");
      cue("throw");
      bossState = 1;
      break;
    case 2:
      // A void draw while cooling: the next physics step draws again.
      if (rushCooling) return;
      // Cooling counts from the start of the rush, which lasts 3 + 3 + 5 = 11 s, so for about 9 s
      // after a full rush only a rest can be drawn.
      coolRush();
      cue("revwalk");
      moving = plat::tween::moveX(transform(), transform().position().x + 3, 3)
                   .setEase(plat::Ease::Linear)
                   .onComplete([this] { roll(); });
      bossState = 2;
      break;
    default:
      startRoutine("rest");
      bossState = 3;
      break;
  }
}

void Boss_Snowman::coolRush() {
  rushCooling = true;
  startRoutine("recoverrush");
}

plat::Routine Boss_Snowman::recoverrush() {
  co_await plat::waitSeconds(20);
  rushCooling = false;
}

plat::Routine Boss_Snowman::rest() {
  co_await plat::waitSeconds(float(plat::random().rangeInclusive(2, 3)));
  bossState = 0;
}

void Boss_Snowman::roll() {
  invincible = true;
  cue("roll");
  if (plat::SpriteRenderer* s = sp.get()) fader1 = plat::tween::fade(*s, 0, 2);
  if (plat::SpriteRenderer* b = myballsp.get()) fader2 = plat::tween::fade(*b, 1, 2);
  rushseq = plat::tween::sequence();
  // The targets are absolute: the roll ends at x -4 wherever the backing off stopped.
  moving = plat::tween::moveX(transform(), -4, 3).setEase(plat::Ease::InExpo).onComplete([this] {
    rollImpact();
  });
  rushseq.append(moving);
  // From here the handle names the way back only; the roll itself is reached through rushseq, so
  // clean() kills both.
  moving = plat::tween::moveX(transform(), 4, 5).setEase(plat::Ease::Linear);
  rushseq.append(moving);
  rushseq.onComplete([this] {
    cue("idle");
    bossState = 0;
  });
}

void Boss_Snowman::rollImpact() {
  cue("revwalk");
  showBody();
  slamWall(500);
  invincible = false;
}

void Boss_Snowman::showBody() {
  if (plat::SpriteRenderer* b = myballsp.get()) plat::tween::fade(*b, 0, 0.3f);
  fadeSprite(sp.get(), 1, 0.3f);
}

void Boss_Snowman::clean() {
  invincible = false;
  rushseq.kill();
  moving.kill();
  stopRoutine("throwSnowBall");
  bossState = 0;
  // The 2 s fades must end before showBody() starts the opposite ones on the same sprites.
  fader1.kill();
  fader2.kill();
  showBody();
}

plat::Routine Boss_Snowman::throwSnowBall() {
  while (nThrowGuy > 0) {
    co_await plat::waitSeconds(5);
    cue("throw");
    nThrowGuy -= 1;
    // The state is freed as the last throw is cued, 50 s after a start with 10.
    if (nThrowGuy == 0) bossState = 0;
  }
}

void Boss_Snowman::throwSnow() {
  const plat::GameObject* tmpl = stoneSnow.get();
  if (!tmpl) return;
  plat::GameObject& ball = plat::instantiate(*tmpl);
  ball.transform().setPosition(transform().position());
  ball.transform().setEulerAngles({0, 0, 0});
  ball.transform().translate(ball.transform().up());
  ball.setTag("enemy");
  if (auto* body = ball.getComponent<plat::Rigidbody2D>()) {
    // The draws keep every throw to the left and up: x force from -170 to -71, y force from 350 to
    // 449.
    const int32_t r1 = plat::random().rangeInclusive(-50, 49);
    const int32_t r2 = plat::random().rangeInclusive(-50, 49);
    body->setKinematic(false);
    body->addForceAtPosition({float(r1 - 120), float(r2 + 400)}, {-0.1f, 0});
  }
}

void Boss_Snowman::dieAnimEX() { dead(); }

void Boss_Snowman::dead() {
  // Comes first, so that no rush callback can slam the wall or free the state after death.
  clean();
  killAllAndWin("Boss_Snowman");  // snowballs in flight have no "hurt" and fly on
  EnemyBase::dead();
  // Also ends detection, a rest and the cooling, which clean() leaves running.
  stopAllRoutines();
}
