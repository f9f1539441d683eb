/*
 * Runs up to two independent routines over the heroes found in the scene: drill walks them in,
 * borrows the enemies and then fires volley after volley, while skills casts one skill per turn.
 * Each takes its own list of heroes once, at its start, so heroes added later take no part. A shot
 * is handed over with MissleName before Anim_attack, because the figure launches the shot stored
 * last.
 */
#include "heroes/HeroDrill.hpp"

#include <cmath>
#include <numbers>

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "heroes/HeroScript.hpp"
#include "heroes/skills/HeroSkills.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {
struct Standing {
  HeroScript* figure;
  plat::GameObject* hero;
  int32_t number;
};

std::vector<Standing> heroesOnTheField() {
  std::vector<Standing> out;
  for (int32_t n = 0; n < 10; ++n) {
    plat::GameObject* hero = plat::find("Hero0" + std::to_string(n));
    plat::Transform* image = hero ? hero->transform().find("image") : nullptr;
    // Missing heroes are skipped, so a place in the list is not the hero's number: with only
    // Hero00 and Hero03 present, slot 1 holds number 3.
    if (auto* fig = image ? image->gameObject().getComponent<HeroScript>() : nullptr)
      out.push_back({fig, hero, n});
  }
  return out;
}
}  // namespace

void HeroDrill::describe(plat::Describe<HeroDrill>& d) {
  d.field("enemyKinds", &HeroDrill::enemyKinds)
      .field("enemyPlaces", &HeroDrill::enemyPlaces)
      .field("interval", &HeroDrill::interval)
      .field("skillEvery", &HeroDrill::skillEvery)
      .field("skillLevel", &HeroDrill::skillLevel)
      .routine("drill", &HeroDrill::drill)
      .routine("skills", &HeroDrill::skills);
}

void HeroDrill::start() {
  startRoutine("drill");
  if (skillEvery > 0) startRoutine("skills");
}

plat::Routine HeroDrill::skills() {
  const std::vector<Standing> heroes = heroesOnTheField();
  if (heroes.empty()) co_return;
  for (size_t slot = 0; slot < heroes.size() && slot < HeroCharacter.size(); ++slot)
    HeroCharacter[slot] = heroes[slot].hero;
  // The bar gets the addresses of the aim fields, not their values, so one bar made before the
  // loop serves each turn although the aim changes.
  const SkillBar bar{this, &skill_posX, &skill_posY, HeroCharacter, nullptr};
  co_await plat::waitSeconds(2);
  for (size_t turn = 0;; ++turn) {
    // Hero and enemy wrap round separately: with 3 heroes and 2 enemies, turn 4 casts from slot 1
    // at enemy 0.
    const size_t slot = turn % heroes.size();
    std::vector<plat::GameObject*> enemies = plat::findAllWithTag("enemy");
    const plat::Vec3 aim = enemies.empty() ? plat::Vec3{3, 0, 0}
                                           : enemies[turn % enemies.size()]->transform().position();
    skill_posX = aim.x;
    skill_posY = aim.y + 0.6f;
    const int32_t hero = heroes[slot].number;
    const int32_t level =
        skillLevel > 0 ? skillLevel : GameData::getInstance().Skill_Lv[size_t(hero)];
    heroes[slot].figure->Anim_skill(true);
    HeroSkills::start(hero, bar, level, int32_t(slot));
    co_await plat::waitSeconds(skillEvery);
  }
}

plat::Routine HeroDrill::drill() {
  const std::vector<Standing> heroes = heroesOnTheField();
  for (const Standing& s : heroes) {
    s.figure->Anim_Init();
    const plat::Vec3 place = s.hero->transform().position();
    // Each hero starts 4 units to the left and is back after 1.5 s, the time the routine waits
    // below before it ends the walk.
    s.hero->transform().setPosition(place - plat::Vec3{4, 0, 0});
    plat::tween::move(s.hero->transform(), place, 1.5f).setEase(plat::Ease::Linear);
  }
  // The shorter list decides: 3 kinds and 2 places set out two enemies at most.
  for (size_t i = 0; i < enemyKinds.size() && i < enemyPlaces.size(); ++i)
    if (plat::GameObject* e = Tamsel::ObjectPool::ObjectPool::Borrow(enemyKinds[i])) {
      e->transform().setPosition(enemyPlaces[i]);
      e->setActive(true);
      e->sendMessage("startMove", {}, plat::Send::DontRequire);
    }
  co_await plat::waitSeconds(1.5f);
  for (const Standing& s : heroes) s.figure->Anim_dash(false);
  for (;;) {
    co_await plat::waitSeconds(interval);
    std::vector<plat::GameObject*> enemies = plat::findAllWithTag("enemy");
    // An empty field skips the volley, which also keeps the modulo below from dividing by zero.
    if (enemies.empty()) continue;
    int32_t slot = 0;
    for (const Standing& s : heroes) {
      plat::GameObject* enemy = enemies[size_t(slot) % enemies.size()];
      const plat::Vec3 from = s.hero->transform().find("arrowpos")->position();
      const plat::Vec3 to = enemy->transform().position() + plat::Vec3{0, 0.6f, 0};
      // Degrees from the positive x axis: a target 2 right and 2 up gives 45.
      const float angle =
          std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
      s.figure->MissleName("Missile_0" + std::to_string(s.number), from, to, angle, slot++);
      s.figure->Anim_attack(true);
    }
  }
}
