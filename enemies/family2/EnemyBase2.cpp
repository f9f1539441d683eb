/*
 * Runs the shared life of pooled enemies, from set-up to the return to the pool. startMove()
 * begins a life and starts detect(), which looks for a target and switches canmove, while
 * fixedUpdate() walks as long as that flag is set. The attack animation calls
 * AniEvent_OnAttack_Func(), which acts on the target held in cEnemy. hurtByWeapon() gets damage
 * and statuses from getHurt() and calls runDeath() once hp runs out. Since bodies are reused,
 * whatever one life changes must be reset in startMove() or removed at death.
 */
#include "enemies/family2/EnemyBase2.hpp"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/CameraShake.hpp"
#include "combat/shared/Hit.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Testobject.hpp"
#include "enemies/family2/NatureMan_Shell.hpp"
#include "enemies/family2/ResultPanelNotice.hpp"
#include "enemies/older/Blast01_arrow.hpp"
#include "enemies/older/FireMagicsmall.hpp"
#include "enemies/older/FlamerUnit_Flame.hpp"
#include "enemies/older/OlderScene.hpp"
#include "enemies/older/stone_W2.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

using Pool = Tamsel::ObjectPool::ObjectPool;

GameData& data() { return GameData::getInstance(); }

// An empty name is skipped, so a kind with no attackSFX set is simply silent.
void sfx(std::string_view name) {
  if (!name.empty()) GameManager::getInstance().playSfx(name);
}

// The element groups of the damage table.
enum class Group { None, Ice, Fire, Lightning };

// `full` is the damage before mode1 and mode2 are applied; `group` decides which of the mode1
// rules can touch it.
struct CodeRow {
  int code;
  Group group;
  float full;
};

// Full damage by weapon code; a reduced hit does a tenth, a weak spot 1.1 times.
constexpr CodeRow kCodes[] = {
    {88, Group::None, 10},        {1001, Group::None, 70},       {1002, Group::Ice, 60},
    {1003, Group::Fire, 70},      {1004, Group::Lightning, 60},  {2002, Group::Ice, 70},
    {2003, Group::Fire, 70},      {2004, Group::Lightning, 60},  {2102, Group::Ice, 60},
    {2103, Group::Fire, 60},      {2104, Group::Lightning, 70},  {2105, Group::Fire, 60},
    {2504, Group::Fire, 70},      {3000, Group::None, 1},        {9999, Group::None, 200},
    {10000, Group::None, 80},     {11000, Group::None, 80},
};

// The group that `mode1` lets through alone (11, 22, 33), or names as a weakness (1, 2, 3).
Group onlyGroup(int32_t mode1) {
  switch (mode1) {
    case 11: return Group::Ice;
    case 22: return Group::Fire;
    case 33: return Group::Lightning;
    default: return Group::None;
  }
}
// A match here only raises damage and filters nothing. The values differ from those in
// onlyGroup(), so one mode1 can never do both.
Group weakGroup(int32_t mode1) {
  switch (mode1) {
    case 1: return Group::Ice;
    case 2: return Group::Fire;
    case 3: return Group::Lightning;
    default: return Group::None;
  }
}

// The name may be a path, as in "Pivot/Image"; the result is null when there is no such child.
plat::GameObject* childNamed(const plat::Transform& t, std::string_view name) {
  plat::Transform* c = t.find(name);
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

// A default only: a kind's initOther() may replace it at each startMove().
EnemyBase2::EnemyBase2() { detectDis = 0.6f; }

// "unfrozon" is the name under which describe() registers thaw(); keep the two equal.
const LifeRules& EnemyBase2::rules() const {
  static constexpr LifeRules kRules{"unfrozon", true, true};
  return kRules;
}

// Messages and routines are found by these strings, which do not always match the method:
// "unshocked" runs shockOut() and "unfired" runs burnOut(). Renaming an entry breaks callers that
// use the text, such as startRoutine("detect").
void EnemyBase2::describe(plat::Describe<EnemyBase2>& d) {
  d.field("monster_name", &EnemyBase2::monster_name)
      .field("poolItemname", &EnemyBase2::poolItemname)
      .field("initMaxHp", &EnemyBase2::initMaxHp)
      .field("initDamage", &EnemyBase2::initDamage)
      .field("initSpeed", &EnemyBase2::initSpeed)
      .field("initAttack_duration", &EnemyBase2::initAttack_duration)
      .field("increaseRate", &EnemyBase2::increaseRate)
      .field("attackSFX", &EnemyBase2::attackSFX)
      .field("startSFX", &EnemyBase2::startSFX)
      .field("detectDis", &EnemyBase2::detectDis)
      .field("detectDisMin", &EnemyBase2::detectDisMin)
      .field("hitoffsetX", &EnemyBase2::hitoffsetX)
      .field("hitoffsetY", &EnemyBase2::hitoffsetY)
      .field("mode1", &EnemyBase2::mode1)
      .field("mode2", &EnemyBase2::mode2)
      .field("sp", &EnemyBase2::sp)
      .method("startMove", &EnemyBase2::startMove)
      .method("hurtByWeapon", &EnemyBase2::hurtByWeapon)
      .method("hurt", &EnemyBase2::hurt)
      .method("cure", &EnemyBase2::cure)
      .method("frozon", &EnemyBase2::frozon)
      .method("AniEvent_OnAttack_Func", &EnemyBase2::AniEvent_OnAttack_Func)
      .method("AniEvnet_AttackEnd_Func", &EnemyBase2::AniEvnet_AttackEnd_Func)
      .routine("detect", &EnemyBase2::detect)
      .routine("playStartSFX", &EnemyBase2::playStartSFX)
      .routine("unfrozon", &EnemyBase2::thaw)
      .routine("unshocked", &EnemyBase2::shockOut)
      .routine("unfired", &EnemyBase2::burnOut);
}

// Each call draws anew, so a kind that uses it in initOther() gets a slightly different stopping
// distance in every life.
float EnemyBase2::reach(float a, float b) { return plat::random().range(a, b); }

plat::SpriteRenderer* EnemyBase2::imageRenderer() const {
  plat::GameObject* image = childNamed(transform(), "Pivot/Image");
  return image ? image->getComponent<plat::SpriteRenderer>() : nullptr;
}

plat::SpriteRenderer* EnemyBase2::hpbarRenderer() const {
  plat::GameObject* bar = childNamed(transform(), "hpbar");
  return bar ? bar->getComponent<plat::SpriteRenderer>() : nullptr;
}

// ---- set-up --------------------------------------------------------------------------------

void EnemyBase2::start() {
  // These look-ups prepare the body, but detection, the "enemy" tag and the level's values wait
  // for startMove().
  panelTopBar = plat::find("PanelGameOver");
  anim = getComponent<plat::Animator>();
  myorder = orderAt(transform().position().y);
  plat::Animator* a = animator();
  if (a && monster_name == "ChiefChicken") a->play("Move");
  shadow = childNamed(transform(), "shadow");
  if (shadow) {
    shadowsp = shadow->getComponent<plat::SpriteRenderer>();
    if (shadowsp) shadowsp->sortingOrder = 0;
  }
  const bool clockwork = monster_name == "ClockworkMan";
  if (a) a->speed = clockwork ? reach(2, 2.1f) : reach(1, 1.1f);
  // May find nothing yet; onBurn() looks again when the first burn needs it.
  firesp = plat::find("magic_fire_small");
  speed = initSpeed;
  attack_duration = initAttack_duration;
  // The developer's test mode sets the game speed for the whole battle; without the test
  // settings object the speed is left as it is.
  if (const Testobject* settings = Testobject::Find())
    plat::time().timeScale = settings->test_Mode ? data().test_SpeedX : 1;
}

void EnemyBase2::initOther() {}
void EnemyBase2::otherUpdate() {}
void EnemyBase2::attack() {}
void EnemyBase2::SelfDie_Func() {}
void EnemyBase2::createFire(int) {}

void EnemyBase2::startMove() {
  // The kind's set-up must come first: the monster_name it sets is tested below. Its detectDis
  // stands, but values it gives to hp, damage, speed or attack_duration are overwritten further
  // down.
  initOther();
  gameObject().setTag("enemy");
  ResultPanelNotice::battleSeen();
  // A reused enemy lives again: the marks of its last death and the freeze or shock it took
  // into the pool (whose timed ends its return stopped) are gone.
  isDead = isOver = false;
  isFrozon = isShocked = false;
  // Speed 0 is what holdAnimation() leaves behind. Without this, a body pooled while frozen would
  // walk its next life with a still animation.
  if (plat::Animator* a = animator(); a && a->speed == 0) a->speed = 1;
  const float level = float(data().currentLevel);
  // Growth is linear in the level: with initMaxHp 100, increaseRate 0.1 and level 5 this gives 100
  // + 0.1 * 500 = 150. Damage grows by the same rule.
  maxHp = initMaxHp + increaseRate * (initMaxHp * level);
  damage = initDamage + increaseRate * (initDamage * level);
  hp = maxHp;
  gameObject().broadcastMessage("setupHp", maxHp, plat::Send::DontRequire);
  speed = initSpeed;
  attack_duration = initAttack_duration;
  myorder = orderAt(transform().position().y);
  if (monster_name != "ChiefChicken")
    if (plat::SpriteRenderer* image = imageRenderer()) image->sortingOrder = myorder;
  if (plat::SpriteRenderer* bar = hpbarRenderer()) {
    // One above the body, so the bar is drawn over its own enemy.
    bar->sortingOrder = myorder + 1;
    if (monster_name == "Kraken") {
      // While invincible is set, hurtByWeapon() returns at once, so neither damage nor statuses
      // from weapon codes get through.
      invincible = true;
      plat::tween::fade(*bar, 0, 1);
    }
  }
  if (monster_name == "Reaper") reaper_invisible_cnt = 0;
  canmove = true;
  cEnemy = nullptr;
  // Stopping first keeps a single loop per enemy; two would both write canmove and cEnemy.
  stopRoutine("detect");
  startRoutine("detect");
  startRoutine("playStartSFX");
}

// ---- walking and detection -----------------------------------------------------------------

void EnemyBase2::fixedUpdate() {
  if (canmove) {
    // This also skips otherUpdate(), but only while canmove is set; a stopped enemy still gets
    // that call.
    if (isOver) return;
    if (!isFrozon) {
      // Shock halves the step: speed 0.02 moves 0.01 to the left per fixed update. A freeze stops
      // the step without touching canmove.
      const float step = isShocked ? speed * 0.5f : speed;
      transform().translate(transform().right() * -step);
    }
  }
  otherUpdate();
}

// Takes the first object ahead that is further off than detectDisMin. With the enemy at x 3 and
// the object at -1, enemyDis is 4. A failed scan leaves cEnemy as it was, and detect() relies on
// that.
bool EnemyBase2::scan() {
  const plat::Vec3 p = transform().position();
  for (plat::GameObject* o : stripAhead()) {
    enemyDis = p.x - o->transform().position().x;
    if (std::abs(enemyDis) <= detectDisMin) continue;
    cEnemy = o;
    if (plat::Animator* a = animator())
      a->setBool(monster_name == "ChiefChicken" ? "AttackReady" : "Contact", true);
    return true;
  }
  return false;
}

plat::Routine EnemyBase2::detect() {
  co_await plat::waitSeconds(0.1f);
  for (;;) {
    if (!canAttack) {
      co_await plat::waitSeconds(0.1f);
      continue;
    }
    // `found` speaks for this pass only, while cEnemy may still hold the target of the pass
    // before. A target just lost therefore gets one more attack before it is dropped.
    const bool found = scan();
    if (!isOver) {
      if (cEnemy && !isFrozon) {
        canmove = false;
        if (plat::Animator* a = animator()) {
          a->setBool("Attack", true);
          if (monster_name == "ChiefChicken") a->play("Attack");
        }
        co_await plat::waitSeconds(attack_duration);
        // Cleared only after the wait, because the attack event fires during it and needs cEnemy.
        if (!found) cEnemy = nullptr;
        co_await plat::waitSeconds(0.1f);
        continue;
      }
      if (cEnemy) {
        // Frozen at the wall: a knock-back still under way holds still until the freeze ends.
        canmove = false;
        plat::tween::pause(&transform());
      } else {
        // With no target left, for instance after a knock-back, the walk resumes here.
        canmove = true;
      }
    }
    if (!found) cEnemy = nullptr;
    co_await plat::waitSeconds(0.1f);
  }
}

// ---- attacks -------------------------------------------------------------------------------

void EnemyBase2::AniEvent_OnAttack_Func() {
  // knockBack() may have cleared the target between the start of the attack and this event. Past
  // this line cEnemy is set, which meleeHit() depends on.
  if (!cEnemy || damage <= 0) return;
  // These kinds get only the sound and the animator flags here, and their damage comes from
  // elsewhere: Chernobyl, for one, throws its stone after calling this method. A ranged kind left
  // out of the list would deal the melee hit as well.
  static constexpr std::string_view kRanged[] = {
      "FullMetalJacket", "NatureMan", "Marine",     "Marine2",      "MarineArmor", "MarineArmor2",
      "Flamer",          "FlamerArmored", "Mortal", "Kraken",       "Hunter",      "Hunter2",
      "HunterBot",       "HunterBot2", "Chernobyl", "MagicBoy",     "Reaper",      "Dragon",
      "MeatBoy"};
  const bool ownAttack =
      std::find(std::begin(kRanged), std::end(kRanged), monster_name) != std::end(kRanged);
  if (monster_name == "MeatBall") {
    sfx(attackSFX);
    return;
  }
  // This kind blows itself up instead of hitting, so its attack is also its death.
  if (monster_name == "Terrorist")
    terrorist_dieAnim();
  else if (!ownAttack)
    meleeHit();
  sfx(attackSFX);
  if (plat::Animator* a = animator()) {
    a->setBool("Contact", true);
    // Lowered here so that the attack does not repeat by itself; detect() raises it again on its
    // next pass with a target.
    a->setBool("Attack", false);
  }
}

void EnemyBase2::meleeHit() {
  const plat::Vec3 p = transform().position();
  // The effect is optional: without a pool or a free item the hit below is still sent.
  if (plat::GameObject* fx = Pool::instance() ? Pool::instance()->PopFromPool("tHit_1_effect")
                                              : nullptr) {
    auto* hit = fx->getComponent<Hit>();
    if (hit) hit->showHit(orderAt(p.y) + 1);
    // Placed at the reach of the strike: from x 2 with detectDis 0.6 the effect shows at 1.4.
    fx->transform().setPosition({p.x - detectDis, p.y + 0.2f, 0});
    fx->setActive(true);
    if (hit) hit->Hit_PushOpjectPool("tHit_1_effect");
  }
  // The message carries damage, x and y in this order, the same layout terrorist_dieAnim() sends.
  float info[3] = {damage, p.x + hitoffsetX, p.y + hitoffsetY};
  cEnemy->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
}

void EnemyBase2::AniEvnet_AttackEnd_Func() {
  if (plat::Animator* a = animator()) {
    a->setBool("AttackReady", true);
    a->play("Idle");
  }
}

// An empty loan from the pool means no shot. The shell gets this life's damage, already scaled by
// level.
void EnemyBase2::fireShell(plat::Vec3 origin) {
  plat::GameObject* obj = Pool::Borrow("tBullet");
  if (!obj) return;
  obj->setActive(true);
  if (auto* shell = obj->getComponent<NatureMan_Shell>()) {
    shell->showBullet(origin, damage);
    shell->bulletPushOpjectPool();
  }
}

void EnemyBase2::throwStone() {
  plat::GameObject* stone = Pool::Borrow("Stone");
  if (!stone) return;
  stone->setActive(true);
  if (auto* s = stone->getComponent<stone_W2>()) s->initDamage(damage);
  stone->transform().setPosition(transform().position() + plat::Vec3{0.2f, 1, 0});
  if (auto* body = stone->getComponent<plat::Rigidbody2D>()) {
    // A kinematic body ignores forces, so this must come before the push, which throws the stone
    // up and to the left.
    body->setKinematic(false);
    body->addForceAtPosition({-300, 300}, {-0.1f, 0});
  }
}

plat::GameObject* EnemyBase2::breathe(std::string_view item, plat::Vec3 offset) {
  plat::GameObject* fx = Pool::Borrow(item);
  if (!fx) return nullptr;
  fx->setActive(true);
  fx->transform().setPosition(transform().position() + offset);
  // The order follows from the effect's own y, so it can be set only after the effect has been
  // placed.
  if (auto* r = fx->getComponent<plat::Renderer>())
    r->sortingOrder = orderAt(fx->transform().position().y);
  return fx;
}

plat::GameObject* EnemyBase2::breatheFlame() {
  // An attack event can still arrive once the hit points are gone; a dying enemy breathes nothing.
  if (hp <= 0) return nullptr;
  plat::GameObject* flame = breathe("FlamerFlame", {0.4f, 0.4f, 0});
  if (flame)
    if (auto* f = flame->getComponent<FlamerUnit_Flame>()) f->play(1, damage);
  return flame;
}

plat::GameObject* EnemyBase2::breatheBlast() {
  // Same rule as for the flame; the caller gets null and must expect it.
  if (hp <= 0) return nullptr;
  plat::GameObject* blast = breathe("Blast01_arrow", {-0.5f, 2, 0});
  if (blast)
    if (auto* b = blast->getComponent<Blast01_arrow>()) b->play(1, damage);
  return blast;
}

// ---- damage --------------------------------------------------------------------------------

float EnemyBase2::getHurt(int weaponType) {
  // Works out the damage and, for three of the codes, also starts a status on the enemy. A code
  // missing from the table deals 0 and has no effect here.
  const CodeRow* row = nullptr;
  for (const CodeRow& r : kCodes)
    if (r.code == weaponType) row = &r;
  if (!row) return 0;
  const bool hitSound = weaponType >= 1001 && weaponType <= 1004;
  if (hitSound) sfx("hit4");
  const Group only = onlyGroup(mode1);
  // A code of another element than the one let through, or code 1001, does a tenth.
  const bool filtered = row->group != Group::None || weaponType == 1001;
  // With mode1 22 only fire passes in full, so code 1002 deals 60 / 10 = 6. Codes without a group,
  // apart from 1001, are never reduced.
  const bool reduced = only != Group::None && filtered && row->group != only;
  float d = reduced ? row->full / 10 : row->full;
  // With mode1 1, code 1002 is a weakness hit: 60 * 1.1 = 66.
  if (!reduced && row->group != Group::None && row->group == weakGroup(mode1)) d *= 1.1f;
  // Applies to a reduced hit too: 70 * 1.2 = 84 in full, or 7 * 1.2 = 8.4 when mode1 filters the
  // code.
  if (weaponType == 1001 && mode2 == 1) d *= 1.2f;
  // A reduced hit must leave before the switch, so that it never freezes, burns or shocks.
  if (reduced) return d;
  switch (weaponType) {
    case 1002:
      // Values 0 to 5 out of 0 to 9 freeze, a chance of 6 in 10.
      if (plat::random().rangeInclusive(0, 9) <= 5) frozon();
      break;
    case 1003:
      // Values 0 to 35 out of 0 to 39 burn, a chance of 36 in 40, or 90 %.
      if (plat::random().rangeInclusive(0, 39) <= 35) fired();
      break;
    case 1004:
      shock();
      break;
    default:
      break;
  }
  return d;
}

void EnemyBase2::knockBack() {
  // A frozen enemy is only shaken in place; any other is pushed back.
  if (isFrozon)
    shake(0.1f, -0.2f, 0.05f, 10);
  else
    pushBack(1.2f, 0.05f);
  // Dropping the target makes detect() scan afresh from the new place, and the animator goes back
  // to walking to match.
  cEnemy = nullptr;
  if (plat::Animator* a = animator()) {
    a->setBool("Contact", false);
    a->setBool("Attack", false);
    a->setBool("AttackReady", false);
    a->play("Move");
  }
  holdFrozen(0.5f);
}

void EnemyBase2::hurtByWeapon(int weaponType) {
  if (isDead || invincible) return;
  // Statuses start inside this call, before hp is lowered, so even a killing hit can set one off.
  const float d = getHurt(weaponType);
  hp -= d;
  // The shown number is cut to a whole one: a hit of 8.4 shows 8 but takes 8.4.
  showHurtNumber(int32_t(d), boxSize(), false);
  if (weaponType == 2105)
    knockBack();
  else
    shake(0.1f, -0.2f, 0.05f, 10);
  // isDead, set in dieAnim(), keeps later hits from reaching this point again in the same life.
  if (hp <= 0) runDeath();
  barChange(d);
}

// ---- statuses ------------------------------------------------------------------------------

void EnemyBase2::frozon() { freeze(3); }

void EnemyBase2::frozon2() { frozon(); }

// startMove() recognises a body pooled while frozen by this speed of 0.
void EnemyBase2::holdAnimation() {
  if (plat::Animator* a = animator()) a->speed = 0;
}

void EnemyBase2::onThaw() {
  // Goes back to plain 1, not to the random speed drawn in start().
  if (plat::Animator* a = animator()) a->speed = 1;
}

void EnemyBase2::shock() { startShock(20); }

void EnemyBase2::fired() { startBurn(5); }

// Returns true only if a flame was really placed; with no template to copy it returns false and
// changes nothing.
bool EnemyBase2::onBurn() {
  if (!firesp) firesp = older::findNamed("magic_fire_small", monster_name);
  if (firesp) {
    const plat::Vec3 p = transform().position();
    const plat::Vec3 at = p + plat::Vec3{reach(-0.1f, 0.1f), reach(0, 0.1f), 0};
    plat::GameObject& fire = plat::instantiate(*firesp);
    fire.transform().setPosition(at);
    fire.transform().setEulerAngles({});
    // Remembered so that removeBurn() can destroy this very flame.
    onfired = fire;
    auto* burn = fire.getComponent<FireMagicsmall>();
    if (burn) burn->setEnabled(true);
    if (auto* r = fire.getComponent<plat::SpriteRenderer>()) {
      if (sp) {
        // The flame takes the body's current sprite and is drawn one order above it, so it covers
        // the enemy's shape.
        r->setSprite(sp->sprite());
        r->sortingOrder = sp->sortingOrder + 1;
      }
    }
    // As a child the flame moves along with the enemy; it is activated only once it is fully set
    // up.
    fire.transform().setParent(&transform(), true);
    fire.setActive(true);
    if (burn) burn->play();
    return true;
  }
  return false;
}

// The flame is a child of a reused body: left in place, it would go into the pool and reappear in
// the next life. Does nothing if there is no flame.
void EnemyBase2::removeBurn() {
  if (onfired) plat::destroy(*onfired);
  onfired = nullptr;
}

// ---- death ---------------------------------------------------------------------------------

void EnemyBase2::sendCheckwin() const {
  // While streams are still running a death cannot decide the battle, so the wall is not asked to
  // check.
  if (!allStreamsEnded()) return;
  if (plat::GameObject* wall = plat::find("wallhitarea"))
    wall->sendMessage("checkwin", {}, plat::Send::DontRequire);
}

void EnemyBase2::sendRefreshView() { ResultPanelNotice::send(panelTopBar.get()); }

void EnemyBase2::die() {
  sendCheckwin();
  // Raised before the view is told to refresh. dieAnim() sends the same two notices but leaves
  // this counter alone.
  data().EnemyStageKilled += 1;
  sendRefreshView();
}

void EnemyBase2::dieAnim() {
  // Ends a shake or push still under way, which would otherwise go on moving the dying body.
  plat::tween::kill(&transform());
  // Marked dead for the rest of this life, so a direct call that still reaches the pooled
  // enemy counts no second death.
  isDead = true;
  sfx("diesound");
  showDeathEffects();
  canmove = false;
  sendCheckwin();
  sendRefreshView();
  removeBurn();
  // Must stay last: by default it hands the body back to the pool at once, so the flame and the
  // notices have to be dealt with before it.
  dieAnimEX();
}

// The default has no animation of its own; a kind overrides this to show one first.
void EnemyBase2::dieAnimEX() { dead(); }

void EnemyBase2::dead() { backToPool(poolItem()); }

void EnemyBase2::terrorist_dieAnim() {
  plat::tween::kill(&transform());
  // Set by hand, because this death comes from the enemy's own attack event and not from a weapon
  // hit.
  hp = 0;
  isDead = true;
  sfx("diesound");
  showDeathEffects();
  canmove = false;
  // Kept in a local so that the explosion, the search box and the hit message all use the same
  // point.
  const plat::Vec3 p = transform().position();
  if (plat::GameObject* blast = older::findNamed("explosion", monster_name))
    older::cloneFor(*blast, p, 1);
  isOver = true;
  const auto hits =
      plat::Physics2D::get().overlapAreaAll({p.x - 0.2f, p.y + 0.1f}, {p.x + 0.2f, p.y - 0.1f});
  sfx("explosion");
  // Each collider tagged "Player" in the box sends one hit with the level-scaled damage. At (1, 0)
  // the box covers x 0.8 to 1.2 and y -0.1 to 0.1.
  for (plat::Collider2D* c : hits) {
    if (!c->gameObject().compareTag("Player")) continue;
    float info[3] = {damage, p.x, p.y};
    if (plat::GameObject* wall = plat::find("wallhitarea"))
      wall->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
    sfx("explosion");
  }
  sendCheckwin();
  sendRefreshView();
  removeBurn();
  CameraShake::shakeMain(0.3f);
  // Last for the same reason as in dieAnim(): the body may be back in the pool after this call.
  dieAnimEX();
}
