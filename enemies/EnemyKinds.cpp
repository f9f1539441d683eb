/*
 * Builds a table of enemy kinds keyed by name on the first lookup and answers later lookups from
 * it. The helpers each write one group of fields for a list of names and create a record when a
 * name first turns up, so one kind gathers its values from several calls. A lookup always gives a
 * record: a name without an entry gets one shared set of defaults. The table is constant once
 * built, so the references handed out stay good until the program ends.
 */
#include "enemies/EnemyKinds.hpp"

#include <functional>
#include <initializer_list>
#include <map>

namespace {

// The order matters to callers: families() hands this array out as it stands. build() joins each
// name with 1 to 5, so "Ak" gives "Ak1" to "Ak5".
const char* const kFamilies[] = {"Ak", "Bboo", "Cho", "Ka", "Moong", "Pol", "Poo", "Too"};
// Case counts: a name spelled otherwise in build(), such as "Lucifer" for "lucifer", would make a
// second record and leave this one without its values.
const char* const kBosses[] = {"Amaimon", "Asmodeus", "Bear",      "Beelzebub",
                               "Dragon",  "FireGolem", "lucifer",  "Zombie",
                               "Frog",    "leviathan", "satan",    "Belphegor"};

using Table = std::map<std::string, EnemyKind, std::less<>>;

// Finds the record or makes a default one, so repeated calls add to a kind and never reset it.
// References into a std::map survive later insertions, so a caller may hold one while more kinds
// are added.
EnemyKind& entry(Table& t, const std::string& name) {
  EnemyKind& k = t[name];
  k.name = name;
  return k;
}

void each(Table& t, std::initializer_list<const char*> names,
          const std::function<void(EnemyKind&)>& set) {
  for (const char* n : names) set(entry(t, n));
}

// A non-empty `projectile` is what makes EnemyKind::ranged() true. The lambda may capture by
// reference because each() has finished with it before this returns.
void shoots(Table& t, std::initializer_list<const char*> names, const char* muzzle,
            const char* projectile, bool effectMissile, plat::Vec3 scale = {}) {
  each(t, names, [&](EnemyKind& k) {
    k.muzzle = muzzle;
    k.projectile = projectile;
    k.effectMissile = effectMissile;
    k.projectileScale = scale;
  });
}

void strikes(Table& t, std::initializer_list<const char*> names, const char* explosion, float dy,
             float scale) {
  each(t, names, [&](EnemyKind& k) {
    k.explosion = explosion;
    k.explosionDy = dy;
    k.explosionScale = scale;
  });
}

// Replaces the default impact. Kinds in no such list keep "LightningBlast" at 0.2, as "Bboo2" and
// "Cho2" do although they shoot.
void impacts(Table& t, std::initializer_list<const char*> names, const char* impact, float scale) {
  each(t, names, [&](EnemyKind& k) {
    k.impact = impact;
    k.impactScale = scale;
  });
}

// Apart from the name, no two steps write the same field of the same kind, so the blocks don't
// depend on their order. Keep it so, or the later step wins.
Table build() {
  Table t;
  constexpr bool kBullet = false, kEffect = true;
  // Ranged kinds: muzzle flash, projectile, its component.
  shoots(t, {"Ak2"}, "EnergyNovaMuzzleFire", "enemyBulletR2", kBullet);
  shoots(t, {"Ak3"}, "EnergyNovaMuzzleFire", "enemyBulletR3", kBullet);
  shoots(t, {"Ak4"}, "EnergyNovaMuzzleFire", "enemyEnergyNovaFire", kEffect);
  // An empty muzzle means no flash. These four are also the kinds given a throwForce below, so
  // their bullets arc.
  shoots(t, {"Bboo2", "Cho2", "Ka2", "Pol2"}, "", "enemyBulletS", kBullet);
  shoots(t, {"Bboo3", "Pol3"}, "EnergyNovaMuzzleGreen", "enemyBulletG1", kBullet);
  shoots(t, {"Bboo4", "Pol4"}, "EnergyNovaMuzzleGreen", "enemyBulletG2", kBullet);
  shoots(t, {"Cho3"}, "EnergyNovaMuzzleBlue", "enemyBulletB2", kBullet);
  shoots(t, {"Cho4", "Poo4"}, "EnergyNovaMuzzleBlue", "enemyEnergyNovaBlue", kEffect);
  shoots(t, {"Ka3"}, "LightningMuzzleYellow", "enemyBulletY1", kBullet);
  shoots(t, {"Ka4", "Too4"}, "LightningMuzzleYellow", "enemyLightningMissileYellow", kEffect);
  shoots(t, {"Moong2"}, "EnergyNovaMuzzleFire", "enemyBulletG3", kBullet);
  shoots(t, {"Moong3"}, "EnergyNovaMuzzleFire", "enemyBulletR1", kBullet);
  shoots(t, {"Moong4"}, "EnergyNovaMuzzleFire", "enemyEnergyNovaFire2", kEffect);
  shoots(t, {"Poo2"}, "EnergyNovaMuzzleBlue", "enemyBulletR4", kBullet);
  shoots(t, {"Poo3"}, "EnergyNovaMuzzleBlue", "enemyBulletB4", kBullet);
  shoots(t, {"Too2"}, "EnergyNovaMuzzleFire", "enemyBulletY1", kBullet);
  shoots(t, {"Too3"}, "LightningMuzzleYellow", "enemyBulletR3", kBullet);
  shoots(t, {"satan"}, "", "enemyBulletG1", kBullet, {0.7f, 0.7f, 0.7f});
  shoots(t, {"DarkHero_1", "DarkHero_4"}, "", "enemyBulletDark4", kBullet, {0.6f, 0.6f, 0.6f});
  shoots(t, {"DarkHero_3", "DarkHero_6"}, "", "enemyBulletDark3", kBullet, {0.6f, 0.6f, 0.6f});
  shoots(t, {"DarkHero_2", "DarkHero_10"}, "", "enemyBulletDark5", kBullet, {0.8f, 0.8f, 0.8f});
  // Not the same as leaving the scale out: a zero vector keeps the template's scale, while this
  // one asks for 1 on each axis.
  shoots(t, {"DarkHero_5", "DarkHero_8"}, "", "enemyBulletDark1", kBullet, {1, 1, 1});
  shoots(t, {"DarkHero_7", "DarkHero_9"}, "", "enemyBulletDark7", kBullet, {1.5f, 1.5f, 1});

  // Melee blows of the bosses by name.
  strikes(t, {"Belphegor"}, "ExplosionNovaBlue", 0.01f, 0.9f);
  strikes(t, {"Amaimon", "Asmodeus", "Bear"}, "LightningBlast", 0.01f, 1.6f);
  strikes(t, {"lucifer"}, "LightningBlast", 0.3f, 1.6f);
  strikes(t, {"Zombie"}, "LightningBlast", 0.9f, 1.6f);
  strikes(t, {"Frog", "Beelzebub"}, "ExplosionNovaGreen", 0.01f, 0.9f);
  strikes(t, {"Dragon", "FireGolem"}, "ExplosionNovaFire", 0.01f, 0.9f);
  // With this row every name in kBosses except "satan" has a blow of its own; "satan" has a
  // projectile and so counts as ranged.
  strikes(t, {"leviathan"}, "ExplosionNovaFire", -0.3f, 0.9f);

  // Bullet impacts by the launcher's kind.
  impacts(t, {"Ak2", "Ak3", "Ak4", "Moong2", "Moong3", "Moong4"}, "ExplosionNovaFire", 0.2f);
  impacts(t, {"Bboo3", "Bboo4", "Pol3", "Pol4"}, "ExplosionNovaGreen", 0.2f);
  impacts(t, {"Cho3", "Cho4", "Poo2", "Poo3", "Poo4"}, "ExplosionNovaBlue", 0.2f);
  impacts(t, {"Ka3", "Ka4"}, "LightningExplosionYellow", 0.2f);
  impacts(t, {"Too2", "Too3", "Too4"}, "LightningExplosionYellow", 0.4f);
  impacts(t, {"satan", "DarkHero_3", "DarkHero_6"}, "ExplosionNovaGreen", 1);
  impacts(t, {"DarkHero_1", "DarkHero_2", "DarkHero_4", "DarkHero_10"}, "ExplosionNovaBlue", 1);
  impacts(t, {"DarkHero_5", "DarkHero_8"}, "LightningBlast", 1);
  impacts(t, {"DarkHero_7", "DarkHero_9"}, "ExplosionNovaFire", 1);

  // Arcing bullets: one push up and to the left, then gravity.
  each(t, {"Bboo2", "Ka2"}, [](EnemyKind& k) { k.throwForce = {-250, 250}; });
  // Equal parts left and up push at 45 degrees. 320 against 250 is 1.28 times the force on each
  // axis, so a bullet of the same mass flies higher and farther.
  each(t, {"Cho2", "Pol2"}, [](EnemyKind& k) { k.throwForce = {-320, 320}; });

  // Skeletal attacks: delay to the hit.
  each(t, {"Asmodeus", "lucifer", "Frog", "leviathan"}, [](EnemyKind& k) { k.hitDelay = 0.3f; });
  each(t, {"Bear", "Zombie"}, [](EnemyKind& k) { k.hitDelay = 0.4f; });
  each(t, {"Beelzebub", "FireGolem"}, [](EnemyKind& k) { k.hitDelay = 0.5f; });
  // Of the names in kBosses, "Amaimon" and "satan" are in none of these rows and keep the default
  // 0.2 s.
  entry(t, "Belphegor").hitDelay = 0.6f;
  entry(t, "Dragon").hitDelay = 1.0f;

  // Skeletal boss attacks: animation and time scale.
  entry(t, "Dragon").bossAttackAnimation = "skill";
  // A kind left at 0 uses the common 6, so 15 plays this attack 2.5 times as fast as that.
  entry(t, "Dragon").bossAttackTimeScale = 15;
  entry(t, "Belphegor").bossAttackTimeScale = 9;
  entry(t, "satan").bossAttackTimeScale = 10;

  // Reach by name.
  each(t, {"Moong1", "Poo1", "Too1"}, [](EnemyKind& k) { k.nearReach = 1.6f; });
  entry(t, "Too5").nearReach = 1.3f;
  const struct {
    const char* name;
    float reach;
  } bossReach[] = {{"Amaimon", 7},          {"Asmodeus", 6.5f},      {"Bear", 5.2f},
                   {"Beelzebub", 5.2f},     {"Dragon", 10},          {"Belphegor", 10},
                   {"FireGolem", 4.8f},     {"lucifer", 5.1f},       {"Zombie", 4.4f},
                   {"Frog", 9.5f},          {"leviathan", 9},        {"satan", 11},
                   {"alianBat1", 2.1f},     {"alianBat2", 2.1f},     {"alianEye1", 2.1f},
                   {"alianEye2", 2.1f},     {"alianSlime1", 2.1f},   {"alianSlime2", 2.1f},
                   {"alianBatZako1", 2.1f}, {"alianBatZako2", 2.1f}, {"alianWalker", 3},
                   {"alianInsect", 4}};
  for (const auto& b : bossReach) entry(t, b.name).bossReach = b.reach;

  // These records already hold a projectile and an impact from the lists above; the loop adds what
  // all ten share.
  for (int n = 1; n <= 10; ++n) {
    EnemyKind& k = entry(t, "DarkHero_" + std::to_string(n));
    k.darkHero = true;
    k.bossReach = 13.6f;
    k.bossAttackTimeScale = 2.5f;
  }
  // "Zombie_7" gets 7. The underscore keeps these kinds apart from the boss "Zombie".
  for (int n = 1; n <= 15; ++n) entry(t, "Zombie_" + std::to_string(n)).survivalBonus = n;
  each(t,
       {"alianBat1", "alianBat2", "alianEye1", "alianEye2", "alianSlime1", "alianSlime2",
        "alianWorm", "alianWalker", "alianInsect"},
       [](EnemyKind& k) { k.bossAlien = true; });
  entry(t, "KeyMon").selfDestructs = true;
  entry(t, "KeyMon").sixSkins = true;
  each(t, {"SpaceA", "KeyMon"}, [](EnemyKind& k) { k.highDamageFactor = 4; });
  entry(t, "ShieldA").highHpFactor = 3;
  entry(t, "PuddleA").shieldedUntilAttack = true;
  // Both also have a bossReach of 2.1 from the list above; the fixed 2 is the one that holds.
  each(t, {"alianBatZako1", "alianBatZako2"}, [](EnemyKind& k) { k.fixedReach = 2; });
  // The families and bosses are kinds too, with the defaults where nothing above applies.
  for (const char* f : kFamilies)
    for (int s = 1; s <= 5; ++s) entry(t, f + std::to_string(s));
  // For a name already present entry() only writes the same name again, so these passes lose
  // nothing. "Ak1", in no list above, gets its record here and differs from an unknown kind by its
  // name alone.
  for (const char* b : kBosses) entry(t, b);
  return t;
}

// The local static is built once, on first use, even if several threads ask together, and it is
// ready for another file's static initialisers too.
const Table& table() {
  static const Table t = build();
  return t;
}

}  // namespace

namespace EnemyKinds {

const EnemyKind& of(std::string_view name) {
  const Table& t = table();
  // The table's std::less<> lets find() compare a string_view directly, without making a
  // std::string for each lookup.
  if (auto it = t.find(name); it != t.end()) return it->second;
  static const EnemyKind defaults;
  return defaults;
}

std::span<const char* const> families() { return kFamilies; }
std::span<const char* const> bosses() { return kBosses; }
bool isDarkHero(std::string_view name) { return of(name).darkHero; }

}  // namespace EnemyKinds
