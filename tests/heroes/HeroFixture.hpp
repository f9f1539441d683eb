/*
 * Builds a small battle out of plain objects, so that hero tests need no prefab files. The
 * constructor makes switched-off templates and lists them in one object pool, from which hero
 * figures borrow missiles and effects while they play. A test adds actors with makeHero and
 * makeEnemy, fires through a figure or directly with launch, moves time on through the harness,
 * and then reads the outcome from the pool counts and the objects still showing. The harness and
 * the pool pointer are shared by all the helpers.
 */
#pragma once
// A battlefield for the heroes built in code: the pool with hero missiles of both looks and the
// impact and muzzle effects, enemies laid out as their templates are (trigger box, body
// "Pivot"/"Image"), and hero figures of both kinds.
#include <gtest/gtest.h>

#include <string>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/effects/MuzzleEffect.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/HeroScript.hpp"
#include "heroes/arrowScript.hpp"
#include "heroes/skills/missileForward.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/testing/Harness.hpp"

// The name serves as both object name and monster_name, and hp sets the current and the maximum
// value alike. The boss flag changes the size of the trigger box as well as the boss type.
struct EnemySpec {
  std::string name = "Ak1";
  plat::Vec3 pos{3, 0, 0};
  int32_t element = 0;
  bool boss = false;
  bool invincible = false;
  std::string tag = "enemy";
  int32_t order = 700;
  float hp = 100000;
};

class HeroFixture : public ::testing::Test {
 protected:
  HeroFixture() {
    plat::GameObject& holder = h.make("ObjectPool");
    holder.setActive(false);  // fills its entries once they are all set
    pool_ = static_cast<Tamsel::ObjectPool::ObjectPool*>(
        &holder.attach(std::make_unique<Tamsel::ObjectPool::ObjectPool>()));
    for (const char* fx : {"RoundHitYellow", "ExplosionNovaFire", "ExplosionNovaBlue",
                           "SwordHitYellowCritical", "NukeVerticalExplosionFire"})
      addEffect<GlimmerExplosion>(fx, "explosion");
    addEffect<MuzzleEffect>("EnergyNovaMuzzleFire", "muzzle");
    // Only heroes 3, 5, 6 and 8 get a missile entry, which covers the sprite, particle and
    // animated looks. A shot for another hero finds no list, and the test of a missing pool list
    // relies on that for Missile_09.
    addMissile("Missile_03", 3, Image_Type::Sprite);
    addMissile("Missile_05", 5, Image_Type::Particle, Explosion_Type::NovaFire);
    addMissile("Missile_06", 6, Image_Type::Particle, Explosion_Type::Normal, Muzzle_Type::None);
    addMissile("Missile_08", 8, Image_Type::Anim);
    const char* heroes[] = {"Sword", "Barbarian", "Centaurus",   "Soldier", "Psychic",
                            "Dark",  "Lizardman", "Sorcerer", "Necromancer", "Batman"};
    for (int32_t n = 0; n < 10; ++n) {
      // The same split that the content test demands of the real skill templates: 0 to 3 and 6 are
      // sprites, 4, 5 and 8 tick, 7 and 9 do neither. Keep the two in step, or these tests run
      // against items unlike the game's.
      const bool sprite = n <= 3 || n == 6;
      const bool ticks = n == 4 || n == 5 || n == 8;
      addSkill(std::string("Skill_") + heroes[n], n, sprite, ticks,
               n == 1 ? plat::Vec2{0.6f, 1.2f} : plat::Vec2{0.8f, 0.8f});
    }
    holder.setActive(true);
  }

  // Pools a single copy of an effect. The child's name goes with the effect type: "explosion" for
  // GlimmerExplosion and "muzzle" for MuzzleEffect. The template itself is switched off, so it
  // never shows on the field.
  template <class Fx>
  void addEffect(const std::string& item, const char* child) {
    plat::GameObject& t = h.make("template_" + item);
    t.addComponent<Fx>();
    h.make(child, &t).addComponent<plat::SpriteRenderer>().setSprite("Default/Circle");
    t.setActive(false);
    pool_->objectPool.push_back({item, &t, 1, {}, {}});
  }

  // Pools two copies, a number the tests' missilesOut counts from. The box is a trigger on a
  // kinematic body, so a hit is an overlap and pushes nothing.
  void addMissile(const std::string& item, int32_t hero, Image_Type look,
                  Explosion_Type explosion = Explosion_Type::Normal,
                  Muzzle_Type muzzle = Muzzle_Type::Normal) {
    plat::GameObject& t = h.make("template_" + item);
    t.setTag("Missile");
    auto& box = t.addComponent<plat::BoxCollider2D>();
    box.size = {1.0f, 0.3f};
    box.isTrigger = true;
    t.addComponent<plat::Rigidbody2D>().bodyType = plat::BodyType::Kinematic;
    auto& a = t.addComponent<arrowScript>();
    a.unit_No = hero;
    a.image_type = look;
    a.explosion_Type = explosion;
    a.muzzle_Type = muzzle;
    const char* child = look == Image_Type::Particle ? "missileFx" : "Image";
    plat::GameObject& c = h.make(child, &t);
    c.addComponent<plat::SpriteRenderer>().setSprite("Default/Diamond");
    // A particle look starts hidden under its own child name, while an "Image" child starts
    // switched on; addSkill follows the same rule.
    if (look == Image_Type::Particle) c.setActive(false);
    t.setActive(false);
    pool_->objectPool.push_back({item, &t, 2, {}, {}});
  }

  // Pools four copies. The constructor passes a narrow, tall box of 0.6 by 1.2 for hero 1 and a
  // square of 0.8 for the others.
  void addSkill(const std::string& item, int32_t hero, bool sprite, bool ticks, plat::Vec2 box) {
    plat::GameObject& t = h.make("template_" + item);
    t.setTag("Skill");
    auto& c = t.addComponent<plat::BoxCollider2D>();
    c.size = box;
    c.isTrigger = true;
    t.addComponent<plat::Rigidbody2D>().bodyType = plat::BodyType::Kinematic;
    auto& m = t.addComponent<missileForward>();
    m.unit_No = hero;
    m.simage_type = sprite ? Image_Type::Sprite : Image_Type::Particle;
    m.burning_Type = ticks ? Burning_Type::Bunning : Burning_Type::None;
    plat::GameObject& look = h.make(sprite ? "Image" : "missileFx", &t);
    look.addComponent<plat::SpriteRenderer>().setSprite("Default/Circle");
    if (!sprite) look.setActive(false);
    t.setActive(false);
    pool_->objectPool.push_back({item, &t, 4, {}, {}});
  }

  EnemyScript& makeEnemy(const EnemySpec& s) {
    plat::GameObject& root = h.make(s.name);
    root.setTag(s.tag);
    root.transform().setPosition(s.pos);
    auto& box = root.addComponent<plat::BoxCollider2D>();
    box.size = s.boss ? plat::Vec2{2, 3} : plat::Vec2{0.8f, 1.2f};
    // Half the height lifts the box so that its bottom edge sits at the root's position: a normal
    // enemy's box, 1.2 high, is offset by 0.6 and spans 0 to 1.2, and a boss's spans 0 to 3.
    box.offset = {0, box.size.y / 2};
    box.isTrigger = true;
    plat::GameObject& pivot = h.make("Pivot", &root);
    h.make("Image", &pivot).addComponent<plat::SpriteRenderer>().sortingOrder = s.order;
    auto& e = root.addComponent<EnemyScript>();
    // The fields are filled straight after the component is added, so they are in place before the
    // next frame runs.
    e.monster_name = s.name;
    e.enemyAttributeType = s.element;
    e.bossType = s.boss ? BossType::NearBoss : BossType::Normal;
    e.invincible = s.invincible;
    e.hp = e.maxHp = s.hp;
    return e;
  }

  // A missile as the hero figure launches it, from `from` aimed at `to`.
  arrowScript& launch(const std::string& item, plat::Vec3 from, plat::Vec3 to, float angle = 0) {
    // The item must be one that addMissile registered and must have a copy to lend, since the
    // result is used at once. "RoundHitYellow" is among the effects the constructor pools.
    plat::GameObject* m = pool_->PopFromPool(item);
    m->setActive(true);
    auto& a = *m->getComponent<arrowScript>();
    a.InitSet(from, item, "RoundHitYellow");
    m->transform().setPosition(from);
    a.showArrow(from, to, angle);
    a.PushOpjectPool();
    return a;
  }

  // A hero object "Hero0<n>" with "image" (the figure), "arrowpos" and "shadow", and a gauge.
  HeroScript& makeHero(int32_t hero, bool skeletal) {
    // The number is appended to "Hero0", so the name only matches the game's pattern for heroes 0
    // to 9.
    plat::GameObject& root = h.make("Hero0" + std::to_string(hero));
    plat::GameObject& image = h.make("image", &root);
    h.make("arrowpos", &root).transform().setLocalPosition({0.3f, 0.5f, 0});
    h.make("shadow", &root);
    plat::GameObject& gauge = h.make("CrazyBar", &root);
    // The figure gets exactly one of the two animation components, on the same object as
    // HeroScript and before it. RigworkType below must agree with that choice, as it tells the
    // script which kind it drives.
    if (skeletal)
      image.addComponent<plat::SkeletonAnimation>().setSkeleton("hero");
    else
      image.addComponent<plat::Animator>().setController("hero");
    auto& fig = image.addComponent<HeroScript>();
    fig.unit_No = hero;
    fig.RigworkType = skeletal ? 1 : 0;
    fig.CrazyBar = &gauge;
    return fig;
  }

  // Free copies of the item in the pool.
  size_t freeCopies(const std::string& item) { return pool_->GetPoolItem(item)->poolList.size(); }
  // Both conditions are needed: the item's entry must hold the object, and the object must be
  // switched off. A copy that is still showing is not home.
  bool home(const std::string& item, const plat::GameObject& obj) {
    return pool_->GetPoolItem(item)->contains(obj) && !obj.activeSelf();
  }
  // The active copies of an effect item (borrowed and not yet back).
  std::vector<plat::GameObject*> shown(const std::string& item) {
    // Effects are found by the default tag, which addEffect leaves alone; missiles and skills
    // carry tags of their own, so this never finds them. Templates drop out twice, being inactive
    // and named with a "template_" prefix.
    std::vector<plat::GameObject*> out;
    for (plat::GameObject* o : plat::findAllWithTag("Untagged"))
      if (o->name() == item && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  GameData& gd() { return GameData::getInstance(); }

  // Declared first, so the harness exists before the constructor body makes its first object. The
  // pool pointer below owns nothing: the component was handed to its holder object and is only
  // valid while that object lives.
  plat::testing::Harness h;
  Tamsel::ObjectPool::ObjectPool* pool_ = nullptr;
};
