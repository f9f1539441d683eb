/*
 * Plays a hero's poses on either of two kinds of figure and launches its missile at the attack
 * moment. A skeletal figure gets an animation name and a speed, with routines that time the shot
 * and the return to idle; a state-machine figure gets booleans on its animator. MissleName has to
 * come before Anim_attack, since the launch reads the stored shot. The flag skill_Act keeps the
 * end of an attack from changing the speed of a skill under way.
 */
#include "heroes/HeroScript.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "heroes/arrowScript.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
constexpr float kStandSpeed = 2, kAttackSpeed = 7, kSkillSpeed = 6;
// Both attack waits count from Anim_attack, which starts the two routines together: the shot
// leaves at 0.04 s and the figure is sent back to idle at 0.15 s.
constexpr float kShotLeavesAfter = 0.04f, kAttackEndsAfter = 0.15f, kFreezeAfter = 0.2f;
}  // namespace

void HeroScript::describe(plat::Describe<HeroScript>& d) {
  d.field("unit_No", &HeroScript::unit_No)
      .field("RigworkType", &HeroScript::RigworkType)
      .field("skeletonAnimation", &HeroScript::skeletonAnimation)
      .field("CrazyBar", &HeroScript::CrazyBar)
      .method("Anim_Init", &HeroScript::Anim_Init)
      .method("Anim_Init2", &HeroScript::Anim_Init2)
      .method("Anim_dash", &HeroScript::Anim_dash)
      .method("Anim_idle", &HeroScript::Anim_idle)
      .method("Anim_attack", &HeroScript::Anim_attack)
      .method("AniEvent_OnAttack_Func", &HeroScript::AniEvent_OnAttack_Func)
      .method("Anim_skill", &HeroScript::Anim_skill)
      .method("AniEvent_OnSkillEnd_Func", &HeroScript::AniEvent_OnSkillEnd_Func)
      .method("Anim_win", &HeroScript::Anim_win)
      .method("Anim_die", &HeroScript::Anim_die)
      .routine("Anim_attackWait", &HeroScript::Anim_attackWait)
      .routine("Anim_attackEnd", &HeroScript::Anim_attackEnd)
      .routine("Anim_skillEnd", &HeroScript::Anim_skillEnd)
      .routine("Anim_Die", &HeroScript::Anim_Die);
}

// Upper bounds are inclusive: 25 gives "p1", 26 "p2", 99 "p4" and 100 "p5". Zero and negative
// levels fall into "p1".
const char* HeroScript::skinFor(int32_t heroLevel) {
  if (heroLevel <= 25) return "p1";
  if (heroLevel <= 50) return "p2";
  if (heroLevel <= 75) return "p3";
  if (heroLevel <= 99) return "p4";
  if (heroLevel <= 149) return "p5";
  return "p6";
}

plat::SkeletonAnimation* HeroScript::figure() {
  // An unset reference is filled from this object and kept. The result can still be null, so
  // callers check it.
  if (!skeletonAnimation) skeletonAnimation = getComponent<plat::SkeletonAnimation>();
  return skeletonAnimation.get();
}

void HeroScript::lookUpAnimator() { anim = getComponent<plat::Animator>(); }

void HeroScript::setBool(const char* name, bool value) {
  if (anim) anim->setBool(name, value);
}

void HeroScript::setBools(bool attack, bool idle, bool skill, bool die, bool win, bool dash) {
  setBool("attack", attack);
  setBool("idle", idle);
  setBool("skill", skill);
  setBool("die", die);
  setBool("win", win);
  setBool("dash", dash);
}

void HeroScript::showGauge(bool on) {
  if (CrazyBar) CrazyBar->setActive(on);
}

void HeroScript::loop(const char* animation, float speed) {
  plat::SkeletonAnimation* fig = figure();
  if (!fig) return;
  // The default of -1 leaves the running speed alone, while 0 would be taken as a speed and hold
  // the figure still.
  if (speed >= 0) fig->timeScale = speed;
  fig->setAnimation(animation, true);
}

void HeroScript::Skin_Init() {
  // A number outside 0..9 never indexes UnitLv; it counts as level 1 and so wears "p1".
  const int32_t level = unit_No >= 0 && unit_No < 10 ? GameData::getInstance().UnitLv[unit_No] : 1;
  // A state-machine figure has no skins of its own: the art draws it in its level's.
  if (anim) anim->artSkin = skinFor(level);
  plat::SkeletonAnimation* fig = figure();
  if (!fig) return;
  fig->setSkin(skinFor(level));
  fig->setSlotsToSetupPose();
  // The coded figure wears the skin's colours; with the art set the skin is a picture of its
  // own, drawn in its own colours.
  if (auto* body = getComponent<plat::SpriteRenderer>())
    body->color = plat::ArtLibrary::get().active() ? plat::Color(1, 1, 1, body->color.a) : fig->tint();
}

// ---- Poses ----

void HeroScript::awake() { lookUpAnimator(); }

void HeroScript::start() {
  if (skeletal()) {
    Skin_Init();
    loop("walking");
  } else {
    // The animator is looked up before Skin_Init, which sets the art skin through it.
    lookUpAnimator();
    Skin_Init();
    setBools(false, false, false, false, false, true);
  }
  skill_Act = false;
}

void HeroScript::Anim_Init() { reset(false); }

void HeroScript::Anim_Init2() { reset(true); }

void HeroScript::reset(bool standing) {
  if (skeletal()) {
    Skin_Init();
    loop(standing ? "idle" : "walking", kStandSpeed);
  } else {
    lookUpAnimator();
    Skin_Init();
    setBools(false, standing, false, false, false, !standing);
  }
  showGauge(false);
  skill_Act = false;
}

void HeroScript::Anim_dash(bool tfalg) {
  if (skeletal())
    loop(tfalg ? "walking" : "idle");
  else
    setBool("dash", tfalg);
  // Ending the dash is what brings back the gauge that reset hid.
  if (!tfalg) showGauge(true);
  skill_Act = false;
}

// A skeletal figure goes to idle for false as well as true; only the state machine heeds the flag.
void HeroScript::Anim_idle(bool tfalg) {
  if (skeletal())
    loop("idle");
  else
    setBool("idle", tfalg);
  skill_Act = false;
}

void HeroScript::MissleName(std::string tmissile_name, plat::Vec3 tarrowPos, plat::Vec3 ttouchPos,
                            float tHeroShootAngle, int32_t theroequipNum) {
  // The shot is only stored here, so a second call before the launch replaces the first.
  missile_name = std::move(tmissile_name);
  arrowPos = tarrowPos;
  touchPos = ttouchPos;
  HeroShootAngle = tHeroShootAngle;
  heroequipNum = theroequipNum;
}

void HeroScript::Anim_attack(bool tfalg) {
  if (!skeletal()) {
    setBool("attack", tfalg);
    return;
  }
  plat::SkeletonAnimation* fig = figure();
  // Only a figure playing "idle" may shoot, so calls during a walk, a skill or an earlier attack
  // change nothing.
  if (!tfalg || !fig || fig->currentAnimation() != "idle") return;  // dropped, not queued
  GameManager::getInstance().playSfx("arrowshoot");
  fig->setToSetupPose();
  fig->timeScale = kAttackSpeed;
  fig->setAnimation("attack", false);
  startRoutine("Anim_attackWait", Anim_attackWait());
  startRoutine("Anim_attackEnd", Anim_attackEnd());
}

plat::Routine HeroScript::Anim_attackWait() {
  co_await plat::waitSeconds(kShotLeavesAfter);
  AniEvent_OnAttack_Func();
}

plat::Routine HeroScript::Anim_attackEnd() {
  co_await plat::waitSeconds(kAttackEndsAfter);
  if (plat::SkeletonAnimation* fig = figure()) {
    fig->addAnimation("idle", true);
    // A skill begun within the 0.15 s wait has raised skill_Act and keeps its speed of 6;
    // otherwise the figure drops from 7 back to 2.
    if (!skill_Act) fig->timeScale = kStandSpeed;
  }
}

void HeroScript::AniEvent_OnAttack_Func() {
  // Only a state-machine figure is held back by "dash". No missile leaves then, but "attack" is
  // still cleared at the end.
  const bool dashing = !skeletal() && anim && anim->getBool("dash");
  if (!dashing)
    if (plat::GameObject* missile = Tamsel::ObjectPool::ObjectPool::Borrow(missile_name)) {
      missile->setActive(true);
      if (auto* arrow = missile->getComponent<arrowScript>()) {
        arrow->InitSet(arrowPos, missile_name, "RoundHitYellow");
        missile->transform().setPosition(arrowPos);
        arrow->showArrow(arrowPos, touchPos, HeroShootAngle);
        arrow->PushOpjectPool();
      }
    }
  if (!skeletal()) setBool("attack", false);
}

void HeroScript::Anim_skill(bool tfalg) {
  if (!skeletal()) {
    // The flags of four other poses are cleared before "skill" goes on; "dash" is left as it was.
    if (tfalg)
      for (const char* other : {"attack", "idle", "die", "win"}) setBool(other, false);
    setBool("skill", tfalg);
    return;
  }
  plat::SkeletonAnimation* fig = figure();
  if (!tfalg || !fig) return;
  skill_Act = true;
  fig->setToSetupPose();
  fig->timeScale = kSkillSpeed;
  fig->setAnimation("skill", false);
  startRoutine("Anim_skillEnd", Anim_skillEnd());
}

plat::Routine HeroScript::Anim_skillEnd() {
  // At speed 6 a wait of 0.3 s covers 1.8 s of the animation, and the 0.4 s of hero 3 covers 2.4
  // s.
  co_await plat::waitSeconds(unit_No == 3 ? 0.4f : 0.3f);
  if (plat::SkeletonAnimation* fig = figure()) {
    fig->addAnimation("idle", true);
    fig->timeScale = kStandSpeed;
  }
  skill_Act = false;
}

void HeroScript::Anim_win(bool tfalg) {
  // A skeletal figure has no win pose here and goes on with what it was playing.
  if (!skeletal()) setBool("win", tfalg);
}

void HeroScript::Anim_die(bool tfalg) {
  if (!skeletal()) {
    setBool("die", tfalg);
    return;
  }
  plat::SkeletonAnimation* fig = figure();
  if (!tfalg || !fig) return;
  fig->setAnimation("landing", false);
  startRoutine("Anim_Die", Anim_Die());
}

plat::Routine HeroScript::Anim_Die() {
  co_await plat::waitSeconds(kFreezeAfter);
  // Speed 0 holds the landing at the frame reached after 0.2 s. Anim_idle and Anim_dash set no
  // speed, so they do not set it moving again; Anim_Init does.
  if (plat::SkeletonAnimation* fig = figure()) fig->timeScale = 0;
}
