#pragma once
// The life every enemy lives, whatever its family: the values of one life under the names every
// family uses, the statuses (freeze, shock, burn) with their timed ends, the hit number, plain
// damage and the cure, knock-backs and pulls, the death steps, the return to the pool and the
// draw order by height. Each family (the live enemy and its skeletal twin, the two older
// families) derives from it and fills in the hooks below; what differs between the families
// stays in the family, as a hook or one of its `LifeRules`.
//
// The base registers nothing: each family's table names its own messages and routines, pointing
// at the base's bodies where the base writes them (the freeze's end "unfrozen"/"unfrozon", the
// shock's end "unshocked", the burn's end "unfired"), so scenes, prefabs and animation events
// keep the names they know. The statuses start their ends by those names.
//
// The freeze rule, the same for every family: the figure's animation stops at once (even when
// the freeze is refused); a dead or already frozen enemy takes no second freeze; otherwise it is
// frozen for the given seconds and thaws by itself when they are up.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// What a family says once about the shared rules.
struct LifeRules {
  // The name its table gives the freeze's end ("unfrozen" or "unfrozon").
  const char* thawRoutine = "unfrozen";
  // The burn mark stays for the rest of the life: a second burn never attaches, and the burn's
  // end only takes the flame away.
  bool burnOncePerLife = false;
  // A dead enemy can still be set burning (the older families look at the burn mark alone).
  bool burnsWhenDead = false;
};

namespace plat {
class SpriteRenderer;
}

class EnemyLife : public plat::Component {
 public:
  // ---- One life's values (the same names in every family) ----
  std::string monster_name;  // the kind name
  float hp = 0, maxHp = 0;
  float damage = 0;           // 0 or less: a strike sends nothing
  float speed = 0;            // per physics step
  float attack_duration = 1;  // seconds between attacks at the wall
  float detectDis = 0;        // the reach of the strip scanned ahead
  float detectDisMin = 0;     // a wall this close (in x) or closer is not attacked
  float enemyDis = 0;         // x distance to the wall last looked at
  int32_t myorder = 0;        // draw order by height
  bool canmove = false;
  bool isDead = false;
  bool isOver = false;  // walking stops, detection changes nothing
  bool invincible = false;
  bool isShocked = false, isOnFire = false;
  float frozen_timer = 0, shocked_timer = 0, fire_timer = 0;
  plat::Ref<plat::GameObject> cEnemy;  // the wall found by detection
  std::string startSFX;                // played 0.1 s into a walk ("playStartSFX")
  float _elapsedTime = 0;

  // ---- Statuses ----
  // The freeze rule (above) for `seconds`.
  void freeze(float seconds);
  // Frozen for `seconds` without the rule's refusals (the hold after a knock-back).
  void holdFrozen(float seconds);
  // Shocked for `seconds`; a dead or shocked enemy takes no second shock.
  void startShock(float seconds);
  // Burning for `seconds`; a burning enemy (or a dead one, unless `burnsWhenDead`) takes no
  // second burn.
  void startBurn(float seconds);
  plat::Routine thaw();
  plat::Routine shockOut();
  plat::Routine burnOut();

  // ---- Damage ----
  // "hurt" with a whole number: plain damage, the bar follows, an empty bar runs the death steps.
  void hurt(int32_t n);
  // "cure": takes `n` off the hit points (a cure hurts an enemy) with its number and the bar.
  void cure(int32_t n);
  // Every path to 0 hit points ends here: the death steps run once per life.
  void runDeath();

  // ---- Shared small operations ----
  // 1 when `enemy1` is farther from this enemy than `enemy2`, else -1 (nearest first).
  int32_t CompareCondition(const plat::GameObject& enemy1, const plat::GameObject& enemy2) const;
  float getHp() const { return hp; }
  float GetTimer();
  void SetTimer() { _elapsedTime = 0; }
  plat::Routine playStartSFX();
  // Every spawn stream has ended (a death then asks the wall to check for the win).
  static bool allStreamsEnded();

 protected:
  // ---- Hooks (each family's, one line each) ----
  // The per-family values of the shared rules.
  virtual const LifeRules& rules() const = 0;
  // The family's frozen mark (`isFrozen` or `isFrozon`).
  virtual bool& frozenMark() = 0;
  // The figure's animation stops as a freeze arrives (nothing by default).
  virtual void holdAnimation() {}
  // A freeze taken (after the rule's refusals, before the mark): its overlay.
  virtual void onFreeze() {}
  // The freeze is over (the mark is already off).
  virtual void onThaw() {}
  // A shock taken (the mark and timer are set) / over (the mark is off).
  virtual void onShock() {}
  virtual void onShockOut() {}
  // A burn taken (mark and timer set): its flame and hurt; true when its end is to be timed.
  virtual bool onBurn() { return true; }
  // The burn's time is up: the flame goes.
  virtual void onBurnOut() {}
  // The death bookkeeping, then the death look (the kind's dieAnimEX at its end).
  virtual void die() = 0;
  virtual void dieAnim() = 0;
  // After the death steps (the detection has stopped).
  virtual void afterDeath() {}
  // Whether a "cure" reaches this enemy, and the number it shows (none by default).
  virtual bool takesCure() const { return true; }
  virtual void showCureNumber(int32_t n) { (void)n; }

  // ---- Helpers for the families ----
  // The hit number above the enemy: `size` is its box, `scale` above 0 scales the number,
  // `order` (when given) is its draw order.
  void showHurtNumber(int32_t num, plat::Vec2 size, bool critical, int32_t bossType = 0,
                      float scale = 0, int32_t order = kNoOrder) const;
  static constexpr int32_t kNoOrder = std::numeric_limits<int32_t>::min();
  // The size of the enemy's box (zero without one).
  plat::Vec2 boxSize() const;
  // The bar follows a loss of `d` hit points.
  void barChange(float d);
  // Shaken in place (a hit's recoil). Neither this nor a push starts anything while
  // `deathFollows` is set.
  void shake(float duration, float sx, float sy, int vibrato);
  // Pushed `dx` to the right over `seconds`.
  void pushBack(float dx, float seconds);
  // Set by a family while a hit that has emptied the hit points reacts: the death steps run
  // right after and end every tween on the enemy's transform before any could move it, so a
  // recoil or push made then would only be made and thrown away.
  bool deathFollows = false;
  // The spread of this enemy's hit numbers: the row the last one stood in, and when.
  mutable int32_t numberRow_ = 0;
  mutable float numberAt_ = -1;
  // Pulled into the hole at (x, y) over 1 s; `done` when it arrives.
  void pullInto(float x, float y, std::function<void()> done);
  // The "Player" objects in the strip ahead (reach `detectDis`), nearest first.
  std::vector<plat::GameObject*> stripAhead() const;
  // Draw orders: the renderer of `obj` (if any) at `order`; body, bar and shadow at `myorder`,
  // one above and one below (null parts are skipped).
  static void setOrder(plat::GameObject* obj, int32_t order);
  void applyOrder(plat::GameObject* body, plat::GameObject* bar, plat::GameObject* shadow) const;
  // The two pooled death effects ("EnemyDie", "DeadBreed") at the enemy, scaled when `dieScale`
  // is above 0 ("DeadBreed" by `breedScale`). Unscaled, "EnemyDie" also shows the body's figure
  // falling where the body stood (a scaled one follows a death the body has shown itself).
  void showDeathEffects(float dieScale = 0, float breedScale = 0);
  // The renderer that draws the body: the first sprite under the enemy that is not its bar or
  // shadow (null when none).
  const plat::SpriteRenderer* bodyFigure() const;
  // The body was struck: its figure flashes and recoils (see plat::HitFlash).
  void flashHit();
  // Switched off where it stands and back to the pool item `item` (its transform's tweens end).
  void backToPool(std::string_view item);
};
