/*
 * Runs ten hero skills through one shared routine driven by a table. run() turns the skill level
 * into a class and a band, picks that band's step count, interval and spread, then calls the
 * family's step function once per turn. The steps choose positions and launch pooled items through
 * put() and fly(), or through borrow() and arm() when they need the item itself. One Use carries
 * the counters and aim from step to step. Between steps run() looks at the battle's outcome, and
 * finish() settles the hero's pose.
 */
#include "heroes/skills/HeroSkills.hpp"

#include <array>
#include <cmath>

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "heroes/HeroScript.hpp"
#include "heroes/skills/missileForward.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

using plat::Vec3;

// How a skill's pose ends: by the timer started with the skill, after its last step, or by a
// short timer after its last step.
enum class PoseEnd { Timer, AfterLast, TimerAfterLast };
// None leaves the item where it was put, Flight ends in missileForwardImpactParticle, and Fall
// ends in missileRainImpactParticle.
enum class Landing { None, Flight, Fall };

// Declared ahead because Skill holds a pointer to a step function that takes it.
struct Use;

// One skill's family values; the tables run by class band 0 / 1 / 2 (classes 2 and 3) / 3 (4).
struct Skill {
  const char* routine;
  const char* item;
  const char* sound;  // "" when the step plays its own
  float lifetime;
  // This array and the next two are indexed by band, not by class.
  std::array<int32_t, 4> steps;
  std::array<float, 4> interval;
  // Largest random offset to either side, copied to Use::tRange; the sword and soldier steps read
  // it.
  std::array<float, 4> spread;
  float firstWait;     // < 0: one interval
  float timerAtStart;  // the skill pose's timer, 0 for none
  float tail;          // a last wait after the last step, checked for a loss at its end
  PoseEnd end;
  bool sprite;  // a sprite item, whose "Image" renderer the launch switches on
  void (*step)(Use&);
};

// One use of a skill.
struct Use {
  const Skill* skill = nullptr;
  SkillBar bar;
  int32_t level = 1, slot = 0, cls = 0, band = 0;
  // left counts the remaining steps down while cnt counts finished ones up from 0; several steps
  // derive their positions from cnt.
  int32_t left = 0, cnt = 0;
  float interval = 0, tRange = 0;
  bool first_attack = true;
  // Keeps the missing-target warning to one per use.
  bool warned = false;

  // Reads through the bar's pointers on each call, so a marker moved during a skill shifts the
  // steps still to come. Both pointers must be set.
  Vec3 aim() const { return {*bar.skill_posX, *bar.skill_posY, 0}; }
};

// Start and end lines for items that cross the whole field.
constexpr float kLeft = -9, kRight = 14, kTop = 9, kBottom = -9;
constexpr const char* kImpact = "SwordHitYellowCritical";
constexpr float kNominalDamage = 30;
constexpr float kDegrees = 57.29578f;

// Classes 2 and 3 share band 2, and class 4 and above get band 3. Steps that need the finer split
// look at cls instead.
int32_t bandOf(int32_t cls) { return cls <= 0 ? 0 : cls == 1 ? 1 : cls <= 3 ? 2 : 3; }

plat::GameObject* heroObject(const Use& u) {
  if (u.slot < 0 || size_t(u.slot) >= u.bar.HeroCharacter.size()) return nullptr;
  return u.bar.HeroCharacter[size_t(u.slot)].get();
}

// Null for slots above 6, for an empty slot, or where the hero has no "image" child with a
// HeroScript. Callers then leave the pose alone.
HeroScript* figureOf(const Use& u) {
  plat::GameObject* hero = u.slot <= 6 ? heroObject(u) : nullptr;
  plat::Transform* image = hero ? hero->transform().find("image") : nullptr;
  return image ? image->gameObject().getComponent<HeroScript>() : nullptr;
}

// Falls back to the origin when the hero or its "arrowpos" child is missing.
Vec3 launchPoint(const Use& u) {
  plat::GameObject* hero = heroObject(u);
  plat::Transform* at = hero ? hero->transform().find("arrowpos") : nullptr;
  return at ? at->position() : Vec3{};
}

void sound(const char* name) { GameManager::getInstance().playSfx(name); }

// The first half of the common launch: the item borrowed, switched on, its look shown.
missileForward* borrow(const Use& u) {
  const Skill& s = *u.skill;
  plat::GameObject* obj = Tamsel::ObjectPool::ObjectPool::Borrow(s.item);
  auto* item = obj ? obj->getComponent<missileForward>() : nullptr;
  // arm() accepts this null, so a step goes on with its other items when the pool has none to
  // give.
  if (!item) return nullptr;
  obj->setActive(true);
  if (s.sprite)
    if (plat::Transform* image = obj->transform().find("Image"))
      if (auto* r = image->gameObject().getComponent<plat::SpriteRenderer>()) r->setEnabled(true);
  return item;
}

// The rest: placed, armed, its return set; a flying item then moves to `to` in `seconds` with a
// slow start, a falling one bursts where it lands.
void arm(Use& u, missileForward* item, Vec3 at, Landing landing = Landing::None, Vec3 to = {},
         float seconds = 0) {
  if (!item) return;
  const Skill& s = *u.skill;
  plat::Transform& t = item->transform();
  t.setPosition(at);
  item->missileForwardshowBullet(s.item, kImpact, kNominalDamage, u.level, 0);
  item->missileForwardPushOpjectPool(s.lifetime);
  if (landing != Landing::None) {
    // The tween may outlast the item, so the callback holds a ref and tests it first.
    plat::Ref<missileForward> keep = item;
    plat::tween::move(t, to, seconds).setEase(plat::Ease::InQuad).onComplete([keep, landing] {
      if (!keep) return;
      if (landing == Landing::Fall)
        keep->missileRainImpactParticle();
      else
        keep->missileForwardImpactParticle();
    });
  }
  // Recording is optional: only a bar that supplies a list gets an entry. An item that stays put
  // is noted with its start as its end too.
  if (u.bar.launches)
    u.bar.launches->push_back({plat::time().time, s.item, at, landing == Landing::None ? at : to});
}

void put(Use& u, Vec3 at) { arm(u, borrow(u), at); }
void fly(Use& u, Vec3 from, Vec3 to, float seconds) {
  arm(u, borrow(u), from, Landing::Flight, to, seconds);
}

// ---- The steps ----

void swordStep(Use& u) {
  const float r = plat::random().range(-u.tRange, u.tRange);
  // From class 4 on the blades spread around y 0 and ignore the aim.
  float y = u.cls >= 4 ? r : u.aim().y + r;
  if (u.first_attack) {
    u.first_attack = false;
    // The first blade of a use flies along y 0 whatever the aim or the random offset.
    y = 0;
  }
  fly(u, {kLeft, y, 0}, {kRight, y, 0}, 0.8f);
}

plat::Vec2 bladeBox(const missileForward* blade) {
  auto* box = blade ? blade->getComponent<plat::BoxCollider2D>() : nullptr;
  // A zero size stands for a failed borrow or a blade without a box. With no blade, arm() drops
  // the launch, so the zero does no harm there.
  return box ? box->size : plat::Vec2{0, 0};
}

void barbarianStep(Use& u) {
  const Vec3 a = u.aim();
  // Rows fly right, columns fall; each blade's own box sets the lattice spacing.
  auto row = [&](float startRow, float endRow) {
    // The blade is borrowed before it is placed because its own box gives the spacing.
    missileForward* b = borrow(u);
    const float h = bladeBox(b).y;
    arm(u, b, {kLeft, a.y + startRow * h, 0}, Landing::Flight, {kRight, a.y + endRow * h, 0}, 1);
  };
  auto column = [&](float startCol, float endCol) {
    missileForward* b = borrow(u);
    const float w = bladeBox(b).x;
    arm(u, b, {a.x + startCol * w, kTop, 0}, Landing::Flight, {a.x + endCol * w, kBottom, 0}, 1);
  };
  if (u.cls == 0) {
    // Three level rows and three straight columns centred on the aim: with a box height of 1 and
    // the aim at y 0, the rows run at y -1, 0 and 1.
    for (int i = 0; i < 3; ++i) row(float(i - 1), float(i - 1));
    for (int i = 0; i < 3; ++i) column(float(i - 1), float(i - 1));
  } else if (u.cls == 1) {
    // Five of each, slanted by one lattice cell. Rows start at offsets -2 to 2 and end one higher,
    // at -1 to 3; columns start at -1 to 3 and end one lower, at -2 to 2.
    for (int i = 0; i < 5; ++i) row(float(i - 2), float(i - 1));
    for (int i = 0; i < 5; ++i) column(float(i - 1), float(i - 2));
  } else {
    // From class 2 on each step sends one row and one column at separate random offsets, and the
    // density comes from the table's 10 or 30 steps.
    const float r = plat::random().range(-2.2f, 2.2f);
    fly(u, {kLeft, a.y + r, 0}, {kRight, a.y + r, 0}, 1);
    const float r2 = plat::random().range(-2.2f, 2.2f);
    fly(u, {a.x + r2, kTop, 0}, {a.x + r2, kBottom, 0}, 1);
  }
}

void centaurusStep(Use& u) {
  // Used as a distance in y, not as an angle: the three arrows end at the target's height, 2 above
  // it and 2 below it.
  constexpr float offsetShootAngle = 2;
  // Picks one of the scene objects RndTarget3 to RndTarget7 by name, anew for each volley.
  const std::string tRndTarget = "RndTarget" + std::to_string(plat::random().rangeInclusive(3, 7));
  plat::GameObject* target = plat::find(tRndTarget);
  if (!target) {
    if (!u.warned) plat::log::warn("no target object \"" + tRndTarget + "\": volley skipped");
    u.warned = true;
    return;
  }
  const Vec3 p = launchPoint(u);
  const Vec3 t = target->transform().position();
  for (float dy : {0.0f, offsetShootAngle, -offsetShootAngle}) {
    const Vec3 to{t.x, t.y + dy, t.z};
    missileForward* arrow = borrow(u);
    arm(u, arrow, p, Landing::Flight, to, 0.6f);
    // Tilts the arrow along its path: from (-6, 0) to (0, 2) the slope is 2/6, about 18.4 degrees.
    const float angle = std::atan((to.y - p.y) / (to.x - p.x)) * kDegrees;
    if (arrow) arrow->transform().setEulerAngles({0, 0, angle});
  }
}

void soldierStep(Use& u) {
  const float x = u.aim().x + plat::random().range(-u.tRange, u.tRange);
  // A fall of 8 to 11 from y 8 lands between y 0 and y -3.
  const float f = plat::random().range(8.0f, 11.0f);
  arm(u, borrow(u), {x, 8, 0}, Landing::Fall, {x, 8 - f, 0}, 0.3f);
}

// Psychic fields and Necromancer holes: one at the aim, two above and below it, a square of
// four over two steps, or the fixed grid of eight over four steps.
void fieldsStep(Use& u) {
  const Vec3 a = u.aim();
  const float k = float(u.cnt);
  if (u.cls == 0) {
    put(u, a);
  } else if (u.cls == 1) {
    put(u, {a.x, a.y - 1.5f, 0});
    put(u, {a.x, a.y + 1.5f, 0});
  } else if (u.cls <= 3) {
    // Step 0 places the pair 1.5 left of the aim and step 1 the pair 1.5 right of it, which
    // completes the square.
    put(u, {a.x - 1.5f + 3 * k, a.y - 1.5f, 0});
    put(u, {a.x - 1.5f + 3 * k, a.y + 1.5f, 0});
  } else {
    // Ignores the aim: over four steps the pairs stand at x -3, 0.3, 3.6 and 6.9.
    put(u, {3.3f * k - 3, -2, 0});
    put(u, {3.3f * k - 3, 2, 0});
  }
}

void darkStep(Use& u) {
  // Columns 2.5 apart, symmetric about the aim. An even count takes the middle of the list: 2 uses
  // -1.25 and 1.25, 4 uses -3.75 to 3.75, 6 uses them all.
  static constexpr std::array<float, 6> offsets = {-6.25f, -3.75f, -1.25f, 1.25f, 3.75f, 6.25f};
  const int n = std::array{1, 2, 4, 6}[size_t(u.band)];
  // The four steps walk down the field, at y 4, 1.5, -1 and -3.5.
  const float y = 4 - 2.5f * float(u.cnt);
  const float x = u.aim().x;
  // The list has no zero offset, so a single column is placed on the aim directly.
  if (n == 1) {
    put(u, {x, y, 0});
    return;
  }
  for (int i = 3 - n / 2; i < 3 + n / 2; ++i) put(u, {x + offsets[size_t(i)], y, 0});
}

void lizardmanStep(Use& u) {
  const Vec3 a = u.aim();
  const Vec3 from = launchPoint(u);
  auto group = [&](float x, std::initializer_list<float> rows) {
    // One sound per group, which is why this family's table sound is empty; the top band plays it
    // four times in its one step.
    sound("woodheavy6");
    for (float y : rows) arm(u, borrow(u), from, Landing::Flight, {x, y, 0}, 1);
  };
  switch (u.band) {
    // Only this band takes its rows from the aim's height. The others use fixed rows and follow
    // the aim in x alone.
    case 0: group(a.x, {a.y - 1, a.y + 1}); break;
    case 1: group(a.x, {-3, -1, 1, 3}); break;
    case 2: for (float dx : {-1.0f, 1.0f}) group(a.x + dx, {-3, -1, 1, 3}); break;
    default:
      for (float dx : {-3.0f, -1.0f, 1.0f, 3.0f}) group(a.x + dx, {-3, -1, 1, 3});
      break;
  }
}

void sorcererStep(Use& u) {
  const float k = float(u.cnt);
  // A wall that advances to the right: over the 13 steps x goes from -4 to 10.4, or from -5 to 9.4
  // from class 2 on.
  const float x = 1.2f * k - (u.cls <= 1 ? 4.0f : 5.0f);
  const float ay = u.aim().y;
  switch (u.band) {
    case 0: for (float dy : {-0.75f, 0.75f}) put(u, {x, ay + dy, 0}); break;
    case 1: for (float dy : {-1.5f, 0.0f, 1.5f}) put(u, {x, ay + dy, 0}); break;
    case 2:
      for (float dy : {-2.25f, -0.75f, 0.75f, 2.25f}) put(u, {x, ay + dy, 0});
      break;
    default:
      // Seven fixed rows from y -4.5 to 4.5, whatever the aim.
      for (float y : {0.0f, -1.5f, 1.5f, -3.0f, 3.0f, -4.5f, 4.5f}) put(u, {x, y, 0});
      break;
  }
}

void batmanStep(Use& u) {
  const float ay = u.aim().y;
  auto row = [&](float y) {
    missileForward* bat = borrow(u);
    arm(u, bat, {kLeft, y, 0}, Landing::Flight, {kRight, y, 0}, 1);
  };
  switch (u.band) {
    // Bands 0 and 1 send the same four rows; they differ in the table's step count, 1 against 2.
    case 0:
    case 1: for (float dy : {1.5f, 0.5f, -0.5f, -1.5f}) row(ay + dy); break;
    case 2: for (float dy : {2.0f, 1.0f, 0.0f, -1.0f, -2.0f}) row(ay + dy); break;
    default: for (float y : {3.0f, 2.0f, 1.0f, 0.0f, -1.0f, -2.0f, -3.0f}) row(y); break;
  }
}

// ---- The family table ----

constexpr std::array<float, 4> kNoSpread = {0, 0, 0, 0};

// The position in this table is the hero number that forHero, start and routineName take, and
// HERO_SKILL and kSoldier rely on it too, so reordering the entries means changing those as well.
// Reading across a row, the sword in band 2 makes 20 steps 0.2 s apart with a spread of 2.2.
const Skill kSkills[10] = {
    {"Skill_SwordAct", "Skill_Sword", "sword1", 3, {5, 10, 20, 40}, {0.3f, 0.3f, 0.2f, 0.1f},
     {1.0f, 1.6f, 2.2f, 3.4f}, -1, 1.5f, 0, PoseEnd::Timer, true, swordStep},
    {"Skill_BarbarianAct", "Skill_Barbarian", "windbolt13", 3, {1, 1, 10, 30},
     {0.01f, 0.01f, 0.5f, 0.2f}, {0, 0, 2.2f, 2.2f}, -1, 0, 0, PoseEnd::AfterLast, true,
     barbarianStep},
    {"Skill_CentaurusAct", "Skill_Centaurus", "woodheavy5", 3, {2, 5, 10, 20},
     {0.3f, 0.3f, 0.2f, 0.1f}, kNoSpread, -1, 0, 0, PoseEnd::AfterLast, true, centaurusStep},
    {"Skill_SoldierAct", "Skill_Soldier", "magicalimpact1", 3, {5, 10, 20, 40}, {0, 0, 0, 0},
     {1.5f, 3.5f, 3.5f, 5.5f}, -1, 1.5f, 0, PoseEnd::Timer, true, soldierStep},
    {"Skill_PsychicAct", "Skill_Psychic", "teleport8", 4, {1, 1, 2, 4}, {0.3f, 0.3f, 0.3f, 0.3f},
     kNoSpread, 0.3f, 1.5f, 0, PoseEnd::Timer, false, fieldsStep},
    {"Skill_DarkAct", "Skill_Dark", "magicalimpact10", 3, {4, 4, 4, 4}, {0.3f, 0.3f, 0.3f, 0.3f},
     kNoSpread, 0.3f, 1.5f, 0, PoseEnd::Timer, false, darkStep},
    {"Skill_LizardmanAct", "Skill_Lizardman", "", 4.8f, {1, 1, 1, 1}, {0, 0, 0, 0}, kNoSpread,
     0, 1.0f, 4.0f, PoseEnd::Timer, true, lizardmanStep},
    {"Skill_SorcererAct", "Skill_Sorcerer", "firebolt1", 0.5f, {13, 13, 13, 13},
     {0.1f, 0.1f, 0.1f, 0.1f}, kNoSpread, 0.5f, 0, 0, PoseEnd::TimerAfterLast, false,
     sorcererStep},
    {"Skill_NecromancerAct", "Skill_Necromancer", "teleport17", 3, {1, 1, 2, 4},
     {0.3f, 0.3f, 0.3f, 0.3f}, kNoSpread, 0.3f, 1.5f, 0, PoseEnd::Timer, false, fieldsStep},
    {"Skill_BatmanAct", "Skill_Batman", "waterbolt4", 3, {1, 2, 3, 4}, {0.3f, 0.3f, 0.3f, 0.2f},
     kNoSpread, -1, 0, 0, PoseEnd::AfterLast, false, batmanStep},
};
constexpr int32_t kSoldier = 3;

void startComplete(const Use& u, float seconds) {
  // The pose timer is a routine of its own on the host, so it can run out while the skill is still
  // launching. It needs bar.host to be set.
  u.bar.host->startRoutine("Skill_Complete", HeroSkills::Skill_Complete(u.bar, seconds, u.slot));
}

// The end of a use: after the last step (or a win), or after a loss.
void finish(const Use& u, bool lost) {
  HeroScript* fig = figureOf(u);
  // On a loss the skill pose gives way to the dying one, whichever way the skill's pose would have
  // ended.
  if (lost && fig) {
    fig->Anim_skill(false);
    fig->Anim_die(true);
  }
  // With PoseEnd::Timer nothing is done here, because the timer started along with the skill
  // clears the pose.
  if (u.skill->end == PoseEnd::AfterLast && fig) fig->Anim_skill(false);
  if (u.skill->end == PoseEnd::TimerAfterLast) startComplete(u, 0.2f);
}

bool battleOver() {
  const GameData& gd = GameData::getInstance();
  return gd.isWin || gd.isFail;
}

// A coroutine that outlives the call: bar is taken by value so the routine keeps its own copy,
// while the Skill reference is sound because the table is static.
plat::Routine run(const Skill& s, SkillBar bar, int32_t level, int32_t slot) {
  Use u;
  u.skill = &s;
  u.bar = bar;
  u.level = level;
  u.slot = slot;
  u.cls = HeroSkills::skillClass(level);
  u.band = bandOf(u.cls);
  u.left = s.steps[size_t(u.band)];
  u.tRange = s.spread[size_t(u.band)];
  u.interval = s.interval[size_t(u.band)];
  if (&s == &kSkills[kSoldier]) {
    // The soldier's table intervals are 0 and are replaced by one that shrinks with level: below
    // class 4, level 10 would wait 0.4 - 0.02 = 0.38 s.
    u.interval = (u.cls >= 4 ? 0.35f : 0.4f) - 0.002f * static_cast<float>(level);
    // Writes through the bar's pointer, so the aim itself moves to x 2.5 and not just this use's
    // view of it.
    if (u.cls >= 4) *bar.skill_posX = 2.5f;
  }
  // Started before the first wait, so the timer counts from the start of the skill.
  if (s.timerAtStart > 0) startComplete(u, s.timerAtStart);
  // Must come after the soldier's interval is worked out, since a negative firstWait falls back on
  // it.
  const float first = s.firstWait < 0 ? u.interval : s.firstWait;
  if (first > 0) co_await plat::waitSeconds(first);
  for (;;) {
    // A skill that wakes after its battle has ended launches nothing more.
    if (battleOver()) {
      // Reached on a win as well; the dying pose is asked for only when isFail is set.
      finish(u, GameData::getInstance().isFail);
      co_return;
    }
    if (*s.sound) sound(s.sound);
    // The step sees cnt before it is raised, so the first one works with 0.
    s.step(u);
    --u.left;
    ++u.cnt;
    // A skill with a tail leaves this check to the end of that tail.
    if (s.tail <= 0 && GameData::getInstance().isFail) {
      finish(u, true);
      co_return;
    }
    // Leaves before the wait, so no interval follows the last step.
    if (u.left <= 0) break;
    co_await plat::waitSeconds(u.interval);
  }
  if (s.tail > 0) {
    // Gives the items already launched time to play out before the outcome is looked at once more.
    co_await plat::waitSeconds(s.tail);
    if (GameData::getInstance().isFail) {
      finish(u, true);
      co_return;
    }
  }
  finish(u, false);
}

}  // namespace

// Each expansion defines one member function that binds a table row to run(). It isn't a coroutine
// itself; it passes on the routine that run() returns.
#define HERO_SKILL(n, Name)                                                                 \
  plat::Routine HeroSkills::Name(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num) { \
    return run(kSkills[n], bar, tskill_Lv, tskillBtn_num);                                 \
  }
HERO_SKILL(0, Skill_SwordAct)
HERO_SKILL(1, Skill_BarbarianAct)
HERO_SKILL(2, Skill_CentaurusAct)
HERO_SKILL(3, Skill_SoldierAct)
HERO_SKILL(4, Skill_PsychicAct)
HERO_SKILL(5, Skill_DarkAct)
HERO_SKILL(6, Skill_LizardmanAct)
HERO_SKILL(7, Skill_SorcererAct)
HERO_SKILL(8, Skill_NecromancerAct)
HERO_SKILL(9, Skill_BatmanAct)
#undef HERO_SKILL

plat::Routine HeroSkills::forHero(int32_t hero, SkillBar bar, int32_t tskill_Lv,
                                  int32_t tskillBtn_num) {
  // An unknown hero number gives an empty routine rather than an index outside the table.
  if (hero < 0 || hero > 9) return {};
  return run(kSkills[hero], bar, tskill_Lv, tskillBtn_num);
}

bool HeroSkills::start(int32_t hero, SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num) {
  // The host is checked here because both the skill and its pose timer run on it. The result is
  // also false when the host doesn't start the routine.
  if (hero < 0 || hero > 9 || !bar.host) return false;
  return bool(bar.host->startRoutine(routineName(hero), forHero(hero, bar, tskill_Lv,
                                                                 tskillBtn_num)));
}

const char* HeroSkills::routineName(int32_t hero) {
  return hero >= 0 && hero <= 9 ? kSkills[hero].routine : "";
}

plat::Routine HeroSkills::Skill_Complete(SkillBar bar, float twaitTime, int32_t tskillBtn_num) {
  co_await plat::waitSeconds(twaitTime);
  // A bare Use is enough, since figureOf reads only the bar and the slot.
  Use u;
  u.bar = bar;
  u.slot = tskillBtn_num;
  if (tskillBtn_num >= 0 && tskillBtn_num <= 6)
    if (HeroScript* fig = figureOf(u)) fig->Anim_skill(false);
}

// Lower bounds are inclusive: level 24 gives 0, 25 gives 1, 99 gives 2 and 100 gives 3. run()
// doesn't use this scale; it takes its class from skillClass.
int32_t HeroSkills::Skill_Class_Fuction(int32_t tempskill_Lv) {
  if (tempskill_Lv < 25) return 0;
  if (tempskill_Lv < 50) return 1;
  if (tempskill_Lv < 100) return 2;
  return 3;
}
