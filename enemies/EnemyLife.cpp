/*
 * Carries the parts of an enemy's life that the families share: timed statuses, damage, hit
 * numbers, recoil, death and the return to the pool. A status is refused or taken, its mark and
 * timer are set, a family hook reacts, and a routine started by name waits and then ends it. That
 * last step works only if the family has registered the routine under the same name. Plain damage
 * runs from hurt() through runDeath(), when the points run out, to the bar.
 */
#include "enemies/EnemyLife.hpp"

#include <algorithm>
#include <utility>

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "enemies/DeadBreedScript.hpp"
#include "enemies/EnemyDieScript.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "platform/context/Context.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/HitFlash.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"

using Pool = Tamsel::ObjectPool::ObjectPool;

// ---- statuses ---------------------------------------------------------------------------------

void EnemyLife::freeze(float seconds) {
  holdAnimation();
  if (isDead || frozenMark()) return;
  onFreeze();
  holdFrozen(seconds);
}

void EnemyLife::holdFrozen(float seconds) {
  frozenMark() = true;
  // Set before the routine starts, because thaw() reads the timer as it begins to wait.
  frozen_timer = seconds;
  startRoutine(rules().thawRoutine);
}

plat::Routine EnemyLife::thaw() {
  co_await plat::waitSeconds(frozen_timer);
  frozenMark() = false;
  onThaw();
}

void EnemyLife::startShock(float seconds) {
  if (isDead || isShocked) return;
  isShocked = true;
  shocked_timer = seconds;
  onShock();
  startRoutine("unshocked");
}

plat::Routine EnemyLife::shockOut() {
  co_await plat::waitSeconds(shocked_timer);
  isShocked = false;
  onShockOut();
}

void EnemyLife::startBurn(float seconds) {
  if (isOnFire || (isDead && !rules().burnsWhenDead)) return;
  isOnFire = true;
  fire_timer = seconds;
  // When the hook returns false no end is timed here, and the burn mark stays until the family
  // clears it.
  if (onBurn()) startRoutine("unfired");
}

plat::Routine EnemyLife::burnOut() {
  co_await plat::waitSeconds(fire_timer);
  onBurnOut();
  // With burnOncePerLife the mark outlasts the flame, and the first test in startBurn() then
  // refuses every later burn.
  if (!rules().burnOncePerLife) isOnFire = false;
}

// ---- damage -----------------------------------------------------------------------------------

void EnemyLife::hurt(int32_t n) {
  if (isDead || invincible) return;
  hp -= float(n);
  // The points are not held at 0: a hit of 8 on 5 points leaves -3, the death steps run, and the
  // bar is still told of the full 8.
  if (hp <= 0) runDeath();
  barChange(float(n));
}

void EnemyLife::cure(int32_t n) {
  if (isDead || !takesCure()) return;
  hp -= float(n);
  // The number is passed on negative, so a cure of 20 reaches the hook as -20, while the bar below
  // takes it as a loss of 20.
  showCureNumber(-n);
  barChange(float(n));
}

void EnemyLife::runDeath() {
  if (isDead) return;
  // The test above reads isDead but nothing here sets it: the family's die() must, or a second
  // call would run the death steps again.
  die();
  dieAnim();
  stopRoutine("detect");
  afterDeath();
}

// ---- shared small operations ------------------------------------------------------------------

int32_t EnemyLife::CompareCondition(const plat::GameObject& enemy1,
                                    const plat::GameObject& enemy2) const {
  const plat::Vec3 p = transform().position();
  const float d1 = plat::Vec3::distance(enemy1.transform().position(), p);
  const float d2 = plat::Vec3::distance(enemy2.transform().position(), p);
  return d1 > d2 ? 1 : -1;
}

// Reading the timer also advances it by this frame's time, so call it once a frame; two calls
// would count the frame twice.
float EnemyLife::GetTimer() {
  _elapsedTime += plat::time().deltaTime;
  return _elapsedTime;
}

plat::Routine EnemyLife::playStartSFX() {
  co_await plat::waitSeconds(0.1f);
  if (!startSFX.empty()) GameManager::getInstance().playSfx(startSFX);
}

bool EnemyLife::allStreamsEnded() {
  const GameData& gd = GameData::getInstance();
  return gd.EnemyGenerate_isEnd1 && gd.EnemyGenerate_isEnd2 && gd.EnemyGenerate_isEnd3 &&
         gd.EnemyGenerate_isEnd4;
}

// The order of steps matters: InitSet places the number, spread moves it to its row, and
// PushOpjectPool starts the rise from where it then stands. When the pool lends nothing, the
// number is dropped and the row memory is left alone.
void EnemyLife::showHurtNumber(int32_t num, plat::Vec2 size, bool critical, int32_t bossType,
                               float scale, int32_t order) const {
  plat::GameObject* obj = Pool::Borrow("EnemyHurtText");
  if (!obj) return;
  auto* text = obj->getComponent<EnemyHurtText>();
  if (text)
    text->InitSet(transform().position(), num, size.x, size.y, canmove, bossType, critical);
  if (scale > 0) obj->transform().setLocalScale({scale, scale, scale});
  if (text) {
    const float now = plat::time().time;
    // The window runs from the last number, not the first. With a window of 0.5 s and three rows,
    // hits at 1.0, 1.3, 1.6 and 1.9 s take rows 0, 1, 2 and 0. A numberAt_ below 0 means no number
    // yet, and the max below keeps a row count of 0 from dividing by zero.
    const bool close = numberAt_ >= 0 && now - numberAt_ <= text->spreadWindow;
    numberRow_ = close ? (numberRow_ + 1) % std::max(1, text->spreadRows) : 0;
    numberAt_ = now;
    text->spread(numberRow_);
  }
  obj->setActive(true);
  if (text) text->PushOpjectPool();
  if (order != kNoOrder) setOrder(obj, order);
}

plat::Vec2 EnemyLife::boxSize() const {
  const auto* box = gameObject().getComponent<plat::BoxCollider2D>();
  return box ? box->size : plat::Vec2{};
}

void EnemyLife::barChange(float d) {
  if (d > 0) flashHit();
  gameObject().broadcastMessage("hpChange", -d, plat::Send::DontRequire);
}

void EnemyLife::shake(float duration, float sx, float sy, int vibrato) {
  if (deathFollows) return;
  plat::tween::shakePosition(transform(), duration, plat::Vec3{sx, sy, 0}, vibrato, 90, false,
                             true);
}

void EnemyLife::pushBack(float dx, float seconds) {
  if (deathFollows) return;
  const plat::Vec3 p = transform().position();
  // The goal is fixed from where the enemy stands now, so a push made during another one counts
  // from the point reached so far.
  plat::tween::move(transform(), {p.x + dx, p.y, 0}, seconds);
}

void EnemyLife::pullInto(float x, float y, std::function<void()> done) {
  plat::tween::move(transform(), {x, y, 0}, 1)
      .setEase(plat::Ease::Linear)
      .onComplete(std::move(done));
}

std::vector<plat::GameObject*> EnemyLife::stripAhead() const {
  const plat::Vec3 p = transform().position();
  std::vector<plat::GameObject*> found;
  // The strip lies to the left and is 0.2 high: at x 5 with a reach of 3 it covers x 2 to 5.
  for (plat::Collider2D* c :
       plat::Physics2D::get().overlapAreaAll({p.x - detectDis, p.y + 0.1f}, {p.x, p.y - 0.1f}))
    found.push_back(&c->gameObject());
  std::stable_sort(found.begin(), found.end(), [this](plat::GameObject* a, plat::GameObject* b) {
    // True when b is farther than a. Equal distances give false both ways, as the sort requires,
    // and keep the order in which they were found.
    return CompareCondition(*b, *a) > 0;
  });
  std::erase_if(found, [](plat::GameObject* o) { return !o->compareTag("Player"); });
  return found;
}

void EnemyLife::setOrder(plat::GameObject* obj, int32_t order) {
  if (auto* r = obj ? obj->getComponent<plat::Renderer>() : nullptr) r->sortingOrder = order;
}

void EnemyLife::applyOrder(plat::GameObject* body, plat::GameObject* bar,
                           plat::GameObject* shadow) const {
  setOrder(body, myorder);
  setOrder(bar, myorder + 1);
  setOrder(shadow, myorder - 1);
}

void EnemyLife::showDeathEffects(float dieScale, float breedScale) {
  const plat::Vec3 p = transform().position();
  const plat::SpriteRenderer* body = dieScale > 0 ? nullptr : bodyFigure();
  for (const char* item : {"EnemyDie", "DeadBreed"}) {
    plat::GameObject* fx = Pool::Borrow(item);
    if (!fx) continue;
    fx->transform().setPosition(p);
    if (dieScale > 0) {
      // The component found on the effect, not its pool name, decides which scale it gets.
      const float s = fx->getComponent<DeadBreedScript>() ? breedScale : dieScale;
      fx->transform().setLocalScale({s, s, s});
    }
    fx->setActive(true);
    if (auto* e = fx->getComponent<EnemyDieScript>()) {
      e->PushOpjectPool();
      // A body already hidden or switched off gets no falling figure, and a scaled death has left
      // `body` null.
      if (body && body->enabled() && body->gameObject().activeInHierarchy())
        e->showFigure(*body);
    }
  }
}

const plat::SpriteRenderer* EnemyLife::bodyFigure() const {
  for (const plat::SpriteRenderer* r :
       gameObject().getComponentsInChildren<plat::SpriteRenderer>()) {
    // The parts are told apart by object name alone, so a renamed bar or shadow could be taken for
    // the body.
    const std::string& n = r->gameObject().name();
    if (n != "hpbar" && n != "shadow" && !r->spriteName().empty()) return r;
  }
  return nullptr;
}

void EnemyLife::flashHit() {
  auto* flash = gameObject().getComponent<plat::HitFlash>();
  // Added at the first strike and found again at later ones, so a prefab need not carry it.
  if (!flash) flash = &gameObject().addComponent<plat::HitFlash>();
  flash->strike(plat::time().time);
}

void EnemyLife::backToPool(std::string_view item) {
  // A knock-back or a pull still running must not reach the enemy's next life.
  plat::tween::kill(&transform());
  // Keep this last: once returned, the object may be lent out for another life.
  Pool::Return(item, gameObject());
}
