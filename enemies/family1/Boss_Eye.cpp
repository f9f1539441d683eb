/*
 * Runs a boss as a small state machine on top of EnemyBase. The first attack with a `cEnemy` arms
 * it; from then on each update in `bossState` 0 draws a move: spawning eyes (1), growing into a
 * rush (2), or a cure or a rest (both 4). Tween callbacks, the rest routine or cureDie bring the
 * state back to 0, and enough damage taken during moves 1 and 2 breaks them off.
 */
#include "enemies/family1/Boss_Eye.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace {
constexpr plat::Vec3 kRestScale{1.95f, 1.94f, 1};
}

void Boss_Eye::describe(plat::Describe<Boss_Eye>& d) {
  d.base<EnemyBase>()
      .field("ready2attack", &Boss_Eye::ready2attack)
      .field("nSapwn", &Boss_Eye::nSapwn)
      .field("bossState", &Boss_Eye::bossState)
      .method("attackEX", &Boss_Eye::attackEX)
      .method("cureDie", &Boss_Eye::cureDie)
      .method("dead", &Boss_Eye::deadBoss)
      .routine("spawnNew", &Boss_Eye::spawnNew)
      .routine("rest", &Boss_Eye::rest);
}

void Boss_Eye::initOther() {
  detectDis = 7;
  damage = 0;
  hp = 3000;
  maxHp = 3000;
  monster_name = "Boss_Eye";
  nSapwn = 0;
  startMove();
  smallBall = older::findNamed("small_eye", "Boss_Eye");
  particleHeal = older::findNamed("healparticle", "Boss_Eye");
}

void Boss_Eye::attackEX() {
  attack();
  if (cEnemy) ready2attack = true;
}

void Boss_Eye::otherUpdate() {
  if (ready2attack) playSepcial();
  interruptions();
}

void Boss_Eye::playSepcial() {
  if (isDead || bossState != 0) return;
  const int32_t a = plat::random().rangeInclusive(1, 4);
  // The cure needs a second draw of one in two, and only when the boss is hurt. If it fails, the
  // state stays 0 and the next update draws afresh, so a hurt boss picks the cure once in seven
  // settled choices.
  const int32_t healDraw = a == 3 && hp < maxHp ? plat::random().rangeInclusive(1, 2) : 0;
  playSepcial(a, healDraw);
}

void Boss_Eye::playSepcial(int32_t a, int32_t healDraw) {
  if (isDead || bossState != 0) return;
  switch (a) {
    case 1:
      ChangeColor(0.6f, 1, 1, 1, 1);
      nSapwn = 0;
      // `chp` remembers the hit points at the start of the move; interruptions measures the damage
      // taken since against it.
      chp = hp;
      startRoutine("spawnNew");
      stopRoutine("rest");
      mode1 = 22;
      bossState = 1;
      break;
    case 2:
      chp = hp;
      growRush();
      stopRoutine("spawnNew");
      stopRoutine("rest");
      mode1 = 11;
      bossState = 2;
      break;
    case 3:
      if (hp < maxHp && healDraw == 1) {
        createCure();
        stopRoutine("spawnNew");
        stopRoutine("rest");
        mode1 = 0;
        bossState = 4;
      }
      break;
    default:
      // A drawn 4 lands here: the boss idles for one or two seconds, with state 4 keeping further
      // draws out until rest clears it.
      startRoutine("rest");
      stopRoutine("spawnNew");
      bossState = 4;
      break;
  }
}

plat::Routine Boss_Eye::rest() {
  co_await plat::waitSeconds(float(plat::random().rangeInclusive(1, 2)));
  bossState = 0;
}

plat::Routine Boss_Eye::spawnNew() {
  // One eye every 5 s, ten at most, so a full brood takes 50 s. The state stays 1 afterwards; it
  // is the damage check that ends this move.
  while (nSapwn < 10) {
    co_await plat::waitSeconds(5);
    nSapwn += 1;
    const float r = plat::random().range(-0.5f, 0.5f);
    if (plat::GameObject* eye =
            placeCopy(smallBall, transform().position() - plat::Vec3{0.3f, r, 0}))
      eye->sendMessage("startMove");
  }
}

void Boss_Eye::ChangeColor(float r, float g, float b, float a, float time) {
  // The running colour tween is killed first, since two of them would write the same sprite.
  colorChanger.kill();
  if (plat::SpriteRenderer* s = sp.get()) colorChanger = plat::tween::color(*s, {r, g, b, a}, time);
}

void Boss_Eye::growRush() {
  colorChanger.kill();
  if (plat::SpriteRenderer* s = sp.get())
    colorChanger = plat::tween::color(*s, {1, 0.5f, 0.5f, 1}, 4).setEase(plat::Ease::Linear);
  // The growth takes 6 s, and rush hangs on its completion, so killing `grower` in time cancels
  // the rush as well.
  grower = plat::tween::scale(transform(), plat::Vec3{2.5f, 2.5f, 1}, 6)
               .setEase(plat::Ease::Linear)
               .onComplete([this] { rush(); });
}

void Boss_Eye::rush() {
  canAttack = false;
  const float fromX = transform().position().x;
  // The steps run one after another: a 0.3 s dash to x -4 with the slam on arrival, 3 s back to
  // the starting x, then 1 s of shrinking before the next choice.
  plat::tween::sequence()
      .append(plat::tween::moveX(transform(), -4, 0.3f).onComplete([this] { rushHurt(); }))
      .append(plat::tween::moveX(transform(), fromX, 3))
      .append(plat::tween::scale(transform(), kRestScale, 1))
      .onComplete([this] { replaySepcial(); });
  ChangeColor(1, 1, 1, 1, 1);
}

void Boss_Eye::rushHurt() { slamWall(500); }

void Boss_Eye::createCure() {
  ChangeColor(1, 1, 1, 1, 1);
  const plat::Vec3 at = transform().position();
  plat::GameObject* eye = placeCopy(smallBall, at - plat::Vec3{1.2f, 0, 0});
  if (eye) {
    const plat::Vec3 s = eye->transform().localScale();
    // Negating x mirrors the copy, so it faces the other way from the eyes that spawnNew makes.
    eye->transform().setLocalScale({-s.x, s.y, 1});
    eye->setName("cureEye");
    eye->setTag("enemy");
    cure_eyesmall = eye;
    if (plat::GameObject* laser = older::findNamed("laser", "Boss_Eye")) {
      plat::GameObject& beam = plat::instantiate(*laser);
      beam.transform().setPosition(at - plat::Vec3{0.7f, 0, 0});
      beam.transform().setEulerAngles({0, 0, 0});
      // Parented to the eye, the beam moves along with it; cureDie destroys it through
      // `healLaser`.
      beam.transform().setParent(&eye->transform(), true);
      healLaser = beam;
    }
  }
  if (plat::GameObject* p = particleHeal.get())
    p->transform().setPosition(at + plat::Vec3{0, 0.1f, 0});
}

void Boss_Eye::whiteThenChoose() {
  colorChanger.kill();
  if (plat::SpriteRenderer* s = sp.get())
    colorChanger = plat::tween::color(*s, {1, 1, 1, 1}, 1).onComplete([this] { replaySepcial(); });
  else
    replaySepcial();
}

void Boss_Eye::cureDie() {
  if (plat::GameObject* p = particleHeal.get()) p->transform().setPosition({-10, 0, 0});
  if (plat::GameObject* beam = healLaser.get()) plat::destroy(*beam);
  whiteThenChoose();
}

void Boss_Eye::replaySepcial() {
  bossState = 0;
  canAttack = true;
}

void Boss_Eye::interruptions() {
  // Entered at 3000 points, the growth breaks off at 2800: the boss shrinks back for 1 s and then
  // chooses again.
  if (bossState == 2 && chp - hp >= 200) {
    chp = hp;
    grower.kill();
    plat::tween::scale(transform(), kRestScale, 1).setEase(plat::Ease::Linear).onComplete([this] {
      replaySepcial();
    });
    ChangeColor(1, 1, 1, 1, 1);
    mode1 = 0;
  }
  if (bossState == 1 && chp - hp >= 150) {
    nSapwn = 100;
    stopRoutine("spawnNew");
    mode1 = 0;
    whiteThenChoose();
    // The state stays 1 until the 1 s fade ends, so without this reset the same damage would
    // trigger the break again on the next update.
    chp = hp;
  }
}

void Boss_Eye::dieAnimEX() {
  plat::tween::moveY(transform(), transform().position().y - 1, 0.5f)
      .setEase(plat::Ease::OutBounce);
  // deadBoss hangs on the end of this 0.2 s turn; if the tween were killed, the win would not be
  // reported.
  plat::tween::rotate(transform(), {0, 0, 180}, 0.2f).onComplete([this] { deadBoss(); });
  bounceScaleY();
}

void Boss_Eye::deadBoss() {
  killAllAndWin("Boss_Eye");
  dead();
  stopAllRoutines();
}
