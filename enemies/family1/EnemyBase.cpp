/*
 * Carries an enemy from set-up through walking, strikes and hits to its death, with hooks where a
 * kind adds its own part. startMove() starts detect(), which scans every 0.1 s and leaves its
 * result in cEnemy and canmove; fixedUpdate() walks or stands by canmove, and attack() strikes
 * what cEnemy holds when it is called. hurtByWeapon() gets its damage from getHurt(), which may
 * also freeze, burn or heal the castle, and starts the death at 0 hit points. The freeze, burn and
 * death hooks work on the overlays and tweens made here.
 */
#include "enemies/family1/EnemyBase.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "enemies/older/FireMagicsmall.hpp"
#include "enemies/older/OlderScene.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

enum class Element { None, Ice, Fire, Lightning };

struct WeaponRow {
  int32_t code;
  // None never matches an element rule: such a code gets no weakness bonus and is always reduced
  // under 11, 22 or 33.
  Element group;
  float damage;
  bool hit4;  // "hit4" is played, even for a reduced hit
};

// The codes this family answers; every other code deals 0. 88, 3000 and 9999 ignore the
// element fields.
constexpr WeaponRow kWeapons[] = {
    {1001, Element::None, 20, true},       {1002, Element::Ice, 20, true},
    {1003, Element::Fire, 20, true},       {1004, Element::Lightning, 20, true},
    {2002, Element::Ice, 50, false},       {2003, Element::Fire, 20, false},
    {2004, Element::Lightning, 20, false}, {2102, Element::Ice, 5, false},
    {2103, Element::Fire, 5, false},       {2104, Element::Lightning, 20, false},
};

// Both forms of a rule give the same element, 2 and 22 both fire; getHurt() tells the forms apart
// by mode1 itself.
Element elementOf(int32_t mode) {
  switch (mode) {
    case 1:
    case 11:
      return Element::Ice;
    case 2:
    case 22:
      return Element::Fire;
    case 3:
    case 33:
      return Element::Lightning;
    default:
      return Element::None;
  }
}

// Living enemies are not counted here: once the streams have ended, every death or leaving sends
// its own "checkwin".
void tellWallIfLast() {
  if (!EnemyLife::allStreamsEnded()) return;
  if (plat::GameObject* w = older::findNamed("wallhitarea", "EnemyBase"))
    w->sendMessage("checkwin");
}

}  // namespace

EnemyBase::EnemyBase() {
  speed = 0.01f;
  detectDis = 0.2f;
  damage = 20;
  hp = 80;
}

const LifeRules& EnemyBase::rules() const {
  static constexpr LifeRules kRules{"unfrozon", true, true};
  return kRules;
}

void EnemyBase::describe(plat::Describe<EnemyBase>& d) {
  d.field("speed", &EnemyBase::speed)
      .field("detectDis", &EnemyBase::detectDis)
      .field("damage", &EnemyBase::damage)
      .field("hitoffsetX", &EnemyBase::hitoffsetX)
      .field("hitoffsetY", &EnemyBase::hitoffsetY)
      .field("hp", &EnemyBase::hp)
      .field("maxHp", &EnemyBase::maxHp)
      .field("detectDisMin", &EnemyBase::detectDisMin)
      .field("canAttack", &EnemyBase::canAttack)
      .field("startSFX", &EnemyBase::startSFX)
      .field("mode1", &EnemyBase::mode1)
      .field("mode2", &EnemyBase::mode2)
      .field("monster_name", &EnemyBase::monster_name)
      .field("lifeTime", &EnemyBase::lifeTime)
      .field("invincible", &EnemyBase::invincible)
      .method("startMove", &EnemyBase::startMove)
      .method("hurtByWeapon", &EnemyBase::hurtByWeapon)
      .method("hurt", &EnemyBase::hurt)
      .method("cure", &EnemyBase::cure)
      .method("frozon", &EnemyBase::frozon)
      .method("attack", &EnemyBase::attack)
      .method("dead", &EnemyBase::dead)
      .routine("detect", &EnemyBase::detect)
      .routine("playStartSFX", &EnemyBase::playStartSFX)
      .routine("unfrozon", &EnemyBase::thaw)
      .routine("unfired", &EnemyBase::burnOut);
}

// ---- Set-up and walking ----

void EnemyBase::start() {
  panelTopBar = plat::find("PanelGameOver");
  // Needed before initOther(), because a boss calls startMove() from there and is placed beside
  // this object.
  generaterPosition = older::findRoot("generator");
  initOther();
  // Read after initOther(), so that rearm() restores the kind's hit points and not the
  // constructor's 80.
  startHp_ = hp;
  sp = getComponent<plat::SpriteRenderer>();
  anim = getComponent<plat::Animator>();
  // A boss has already moved itself in initOther(), when sp was still empty, so the order is set
  // again from its new height.
  refreshOrder();
  if (plat::Transform* s = transform().find("shadow")) {
    shadow = &s->gameObject();
    shadowsp = s->gameObject().getComponent<plat::SpriteRenderer>();
    if (shadowsp) shadowsp->sortingOrder = 0;
  }
  attackSFX = "hit" + std::to_string(plat::random().rangeInclusive(1, 3));
  if (plat::Animator* a = anim.get()) a->speed *= plat::random().range(1.0f, 1.1f);
  esp = older::findNamed("esp", "EnemyBase");
  firesp = older::findNamed("magic_fire_small", "EnemyBase");
  bloodeffect = older::findNamed("bloodeffect", "EnemyBase");
  broadcastMessage("setupHp", hp);
  // sway() builds each position from these values and not from the current transform.
  orgPostion = transform().position();
  orgLocalRotationEA = transform().localEulerAngles();
  postion_x = orgPostion.x;
}

void EnemyBase::refreshOrder() {
  myorder = plat::heightOrder(transform().position().y);
  if (plat::SpriteRenderer* s = sp.get()) s->sortingOrder = myorder;
}

int32_t EnemyBase::spriteOrder() const {
  const plat::SpriteRenderer* s = sp.get();
  return s ? s->sortingOrder : 0;
}

void EnemyBase::startMove() {
  // HadDead is set only when a "monster1" goes back to the pool, so a first start skips this.
  if (HadDead) rearm();
  gameObject().setTag("enemy");
  refreshOrder();
  if (monster_name == "snowman" || monster_name == "Boss_Eye") {
    if (plat::GameObject* g = generaterPosition.get())
      transform().setPosition(g->transform().position() +
                              plat::Vec3{2, plat::random().range(1.0f, 2.6f), 0});
    else
      plat::log::warn("EnemyBase: no scene object \"generator\"; " + monster_name +
                      " starts where it stands");
  }
  canmove = true;
  // Detection begins here and not in start(), so an enemy that is placed but never started does
  // not scan or attack.
  startRoutine("detect");
  startRoutine("playStartSFX");
}

// A "monster1" that went home dead comes out of the pool as a new enemy.
void EnemyBase::rearm() {
  HadDead = false;
  isDead = false;
  isFrozon = false;
  isOnFire = false;
  _elapsedTime = 0;
  hp = startHp_;
  cEnemy = nullptr;
  if (plat::SpriteRenderer* s = sp.get()) s->setAlpha(1);
  if (plat::Animator* a = anim.get()) {
    a->speed = 1;
    // The animator was left in its death state, so it is sent back to the controller's entry
    // state.
    if (const plat::AnimatorController* c = a->controller())
      a->play(c->states()[size_t(c->entry())].name);
  }
  broadcastMessage("setupHp", hp);
}

void EnemyBase::fixedUpdate() {
  // afterDeath() does not destroy a "monster1"; its time is counted here instead, and after
  // lifeTime it goes back to the pool. HadDead prevents a second return and tells startMove() to
  // revive it.
  if (isDead && monster_name == "monster1") {
    _elapsedTime += plat::time().fixedDeltaTime;
    if (_elapsedTime > lifeTime && !HadDead) {
      _elapsedTime = 0;
      HadDead = true;
      Tamsel::ObjectPool::ObjectPool::Return("monster1", gameObject());
      return;
    }
  }
  if (transform().position().x < -8) leave();
  if (monster_name == "monster1" || monster_name == "monster2") {
    if (isOver) return;
    if (!canmove) {
      turnKeepingChildren(orgLocalRotationEA + plat::Vec3{0, 180, 0});
    } else if (!isFrozon) {
      sway();
    }
  } else if (canmove) {
    // Ends the step for a walking enemy only. A standing one of these kinds does not enter this
    // branch and still gets otherUpdate().
    if (isOver) return;
    if (!isFrozon) transform().translate(transform().transformDirection({-speed, 0, 0}));
  }
  otherUpdate();
}

void EnemyBase::sway() {
  // Added here, while the plain walk uses -speed: a kind with one of these two names needs a
  // negative speed to go left.
  postion_x += speed;
  transform().setPosition({postion_x, orgPostion.y, orgPostion.z});
  const float t = float(plat::time().time);
  // The z angle swings between 160 and 220 degrees around its original value, one full swing in
  // about 1.6 s.
  turnKeepingChildren({orgLocalRotationEA.x + 180, orgLocalRotationEA.y,
                       orgLocalRotationEA.z + 190 + 30 * std::cos(4 * t)});
  // The last x reached by walking, where the strike tween of a "monster2" in detect() ends.
  attack_postion_x = postion_x;
}

void EnemyBase::turnKeepingChildren(plat::Vec3 euler) {
  // A copy of the list, since setParent() changes the children while the loops run. Detached with
  // their world pose kept, the shadow and overlays do not turn with the body.
  std::vector<plat::Transform*> kids = transform().children();
  for (plat::Transform* k : kids) k->setParent(nullptr, true);
  transform().setLocalEulerAngles(euler);
  for (plat::Transform* k : kids) k->setParent(&transform(), true);
}

void EnemyBase::leave() {
  // A later physics step may come here again before the object is gone; the mark keeps "checkwin"
  // to one.
  if (left_) return;
  left_ = true;
  tellWallIfLast();
  plat::destroy(gameObject());
}

// ---- Detection and strikes ----

plat::Routine EnemyBase::detect() {
  for (;;) {
    co_await plat::waitSeconds(0.1f);
    // The loop goes on while attacks are off, so detection resumes within 0.1 s when canAttack is
    // set again.
    if (!canAttack) continue;
    const plat::Vec3 at = transform().position();
    bool found = false;
    for (plat::GameObject* o : stripAhead()) {
      enemyDis = o->transform().position().x - at.x;
      // An object nearer than detectDisMin is passed over; the first one beyond it is taken.
      if (std::abs(enemyDis) > detectDisMin) {
        found = true;
        cEnemy = o;
        break;
      }
    }
    if (isOver) continue;
    // cEnemy may still come from the scan before: a target that has gone gets one more attack cue,
    // is cleared below, and the enemy walks again 0.1 s later.
    if (!cEnemy) {
      canmove = true;
      trigger("run");
    } else {
      canmove = false;
      if (monster_name == "monster1" || monster_name == "monster2") {
        if (isFrozon) {
          plat::tween::pause(transform());
        } else if (monster_name == "monster1") {
          trigger("attack");
        } else {
          // This name strikes when its tween ends and not from a clip event. The wait below is as
          // long as the tween, so a second one does not start over it.
          plat::tween::moveX(transform(), attack_postion_x, 1)
              .setEase(plat::Ease::InElastic)
              .onComplete([this] { attack(); });
          co_await plat::waitSeconds(1);
        }
      } else {
        // Only cues the clip, again on every scan while the target is in reach; the strike itself
        // comes from the clip's event.
        trigger("attack");
      }
    }
    if (!found) cEnemy = nullptr;
  }
}

void EnemyBase::trigger(std::string_view name) {
  if (plat::Animator* a = anim.get()) a->setTrigger(name);
}

void EnemyBase::attack() {
  plat::GameObject* target = cEnemy.get();
  // A kind with 0 damage stops here, so it makes no strike sound either.
  if (!target || damage <= 0) return;
  const plat::Vec3 at = transform().position();
  // The point sent is the strike's, not the enemy's: with the default offsets, an enemy at (-3, 1)
  // reports (-2.4, 1).
  float info[3] = {damage, at.x + hitoffsetX, at.y + hitoffsetY};
  target->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  GameManager::getInstance().playSfx(attackSFX);
}

// ---- Damage ----

float EnemyBase::getHurt(int32_t weaponType) {
  // Only these three codes use the draw; the others get 0, which nothing reads.
  const bool rolls = weaponType >= 1002 && weaponType <= 1004;
  return getHurt(weaponType, rolls ? plat::random().rangeInclusive(0, 99) : 0);
}

float EnemyBase::getHurt(int32_t weaponType, int32_t r) {
  switch (weaponType) {
    case 88:
      return 10;
    case 3000:
      return 1;
    case 9999:
      return 200;
    default:
      break;
  }
  const WeaponRow* row = nullptr;
  // A code outside the table deals 0 and returns before any sound.
  for (const WeaponRow& w : kWeapons)
    if (w.code == weaponType) row = &w;
  if (!row) return 0;
  if (row->hit4) GameManager::getInstance().playSfx("hit4");
  const bool onlyOne = mode1 == 11 || mode1 == 22 || mode1 == 33;
  const bool weakTo = mode1 == 1 || mode1 == 2 || mode1 == 3;
  // With mode1 22, ice code 1002 deals 20 * 0.1 = 2 while fire code 1003 keeps its 20. With mode1
  // 1, ice code 2002 deals 50 * 1.1 = 55.
  const bool reduced = onlyOne && row->group != elementOf(mode1);
  float d = row->damage;
  if (reduced) d *= 0.1f;
  if (weakTo && row->group == elementOf(mode1)) d *= 1.1f;
  if (weaponType == 1001 && mode2 == 1) d *= 1.2f;
  // Leaves before the side effects, so a reduced hit cannot freeze, burn or heal the castle.
  if (reduced) return d;
  // The draw runs from 0 to 99 and the bounds are inclusive: 6 in 100 freeze, 36 in 100 burn and
  // 16 in 100 heal.
  if (weaponType == 1002 && r <= 5) frozon();
  if (weaponType == 1003 && r <= 35) fired();
  if (weaponType == 1004 && r <= 15) healCastle(r);
  return d;
}

void EnemyBase::healCastle(int32_t r) {
  GameData& gd = GameData::getInstance();
  // The draw that allowed the heal is also its amount, 0 to 15 points; at 95 of 100, a draw of 12
  // ends at 100.
  gd.Castle_Hp += float(r);
  if (gd.Castle_Hp > gd.Castle_MaxHp) gd.Castle_Hp = gd.Castle_MaxHp;
  GameManager::getInstance().playSfx("usepotion");
  if (plat::GameObject* w = older::findNamed("wallhitarea", "EnemyBase"))
    w->sendMessage("refreshHp");
}

void EnemyBase::hurtByWeapon(int32_t weaponType) {
  if (isDead || invincible) return;
  // A freeze or burn from this hit begins before the hit points drop, so even a killing hit can
  // leave an overlay for dieAnim() to remove.
  const float d = getHurt(weaponType);
  hp -= d;
  // The number shown loses its fraction while hp loses the full amount: a reduced 2102 takes 0.5
  // and shows 0.
  showHurtNumber(int32_t(d), boxSize(), false);
  if (d > 0) bleed();
  if (hp <= 0) runDeath();
  barChange(d);
}

void EnemyBase::bleed() {
  // Looked up again quietly: a missing template was reported once at set-up.
  if (!bloodeffect) bloodeffect = plat::find("bloodeffect");
  plat::GameObject* tmpl = bloodeffect.get();
  if (!tmpl) return;
  plat::GameObject& blood =
      older::cloneFor(*tmpl, transform().position() + plat::Vec3{0, 0.2f, 0}, 1);
  blood.transform().setParent(&transform(), true);
  if (auto* s = blood.getComponent<plat::SpriteRenderer>()) s->sortingOrder = myorder + 1;
}

// ---- Freeze and burn ----

plat::GameObject& EnemyBase::overlay(const plat::GameObject& tmpl, plat::Vec3 at) {
  plat::GameObject& o = plat::instantiate(tmpl);
  o.transform().setPosition(at);
  o.transform().setEulerAngles({0, 0, 0});
  if (auto* s = o.getComponent<plat::SpriteRenderer>()) {
    // Copies the sprite of this moment, so the overlay has the outline of the pose the enemy is
    // in.
    if (const plat::SpriteRenderer* mine = sp.get()) s->setSprite(mine->spriteName());
    s->sortingOrder = spriteOrder() + 1;
  }
  return o;
}

void EnemyBase::frozon() { freeze(5); }
void EnemyBase::frozon2() { freeze(10); }

void EnemyBase::holdAnimation() {
  if (plat::Animator* a = anim.get()) a->speed = 0;
}

void EnemyBase::onFreeze() {
  const plat::GameObject* tmpl = esp.get();
  if (!tmpl) return;
  plat::GameObject& ice = overlay(*tmpl, transform().position());
  if (auto* s = ice.getComponent<plat::SpriteRenderer>()) s->color = {0, 1, 1, 0.3f};
  // Set before the parent is: on a child the factor would multiply with the enemy's own scale, and
  // an enemy of scale 2 would get ice of 4.4 instead of 2.2.
  ice.transform().setLocalScale(transform().localScale() * 1.1f);
  ice.transform().setParent(&transform(), true);
  frozong = ice;
}

void EnemyBase::onThaw() {
  if (plat::GameObject* ice = frozong.get()) plat::destroy(*ice);
  // Back to plain speed 1; the random factor from start() is not restored.
  if (plat::Animator* a = anim.get()) a->speed = 1;
}

void EnemyBase::fired() { startBurn(5); }

// Returns whether a burn object was placed; without the template there is none and the result is
// false.
bool EnemyBase::onBurn() {
  if (const plat::GameObject* tmpl = firesp.get()) {
    const plat::Vec3 at = transform().position() + plat::Vec3{plat::random().range(-0.1f, 0.1f),
                                                              plat::random().range(0.0f, 0.1f), 0};
    plat::GameObject& fire = overlay(*tmpl, at);
    fire.transform().setParent(&transform(), true);
    onfired = fire;
    if (auto* burn = fire.getComponent<FireMagicsmall>()) {
      burn->setEnabled(true);
      burn->play();
    }
    return true;
  }
  return false;
}

void EnemyBase::onBurnOut() {
  if (plat::GameObject* fire = onfired.get()) plat::destroy(*fire);
}

// ---- Death ----

void EnemyBase::afterDeath() {
  // A "monster1" must outlive its death, because fixedUpdate() returns it to the pool.
  if (monster_name != "monster1") plat::destroy(gameObject(), 2);
}

void EnemyBase::die() {
  tellWallIfLast();
  GameData& gd = GameData::getInstance();
  gd.EnemyStageKilled += 1;
  gd.Trophy2_Need_EnemyKill += 1;
  if (plat::GameObject* panel = panelTopBar.get()) panel->sendMessage("refreshView");
}

void EnemyBase::dieAnim() {
  // Stops a strike tween whose end would still call attack(). It has to come before dieAnimEX(),
  // which may start the death tweens on the same transform.
  plat::tween::kill(transform());
  // Set before dieAnimEX(), where a boss may send "hurt" to every enemy, itself included.
  isDead = true;
  GameManager::getInstance().playSfx("diesound");
  trigger("die");
  canmove = false;
  if (plat::GameObject* ice = frozong.get()) plat::destroy(*ice);
  if (plat::GameObject* fire = onfired.get()) plat::destroy(*fire);
  dieAnimEX();
}

// Not virtual: tumble() and delayedFade() call this fade even in a kind that hides dead() with its
// own.
void EnemyBase::dead() { fadeSprite(sp.get(), 0, 1); }

void EnemyBase::fadeSprite(plat::SpriteRenderer* s, float alpha, float seconds) {
  if (s) plat::tween::fade(*s, alpha, seconds);
}

void EnemyBase::bounceScaleY() {
  // Read at the call, so an enemy of height 2 stretches to 2.6 and returns to 2.
  const plat::Vec3 s = transform().localScale();
  plat::tween::sequence()
      .append(plat::tween::scaleY(transform(), s.y * 1.3f, 0.2f))
      .append(plat::tween::scaleY(transform(), s.y, 0.2f));
}

void EnemyBase::tumble() {
  plat::tween::rotate(transform(), {0, 0, 180}, 0.2f).onComplete([this] { dead(); });
}

plat::Routine EnemyBase::delayedFade() {
  co_await plat::waitSeconds(1);
  dead();
}

plat::GameObject* EnemyBase::placeCopy(const plat::Ref<plat::GameObject>& tmpl, plat::Vec3 at) {
  const plat::GameObject* t = tmpl.get();
  if (!t) return nullptr;
  plat::GameObject& copy = plat::instantiate(*t);
  copy.transform().setPosition(at);
  copy.transform().setEulerAngles({0, 0, 0});
  return &copy;
}

// The parameter hides the field of the same name, so a boss whose own damage is 0 can still slam.
void EnemyBase::slamWall(float damage) {
  GameManager::getInstance().playSfx("hithard");
  if (plat::GameObject* target = cEnemy.get()) {
    const plat::Vec3 at = transform().position();
    float info[3] = {damage, at.x, at.y};
    target->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  }
  GameManager::getInstance().playSfx(attackSFX);
}

void EnemyBase::killAllAndWin(std::string_view who) {
  // The kills go out before "gameWin", so the other enemies die while the battle is still open. A
  // tagged object with no "hurt", such as a snowball, is passed over.
  for (plat::GameObject* e : plat::findAllWithTag("enemy"))
    e->sendMessage("hurt", 9999, plat::Send::DontRequire);
  plat::log::debug("win");
  if (plat::GameObject* w = older::findNamed("wallhitarea", who)) w->sendMessage("gameWin");
}

