// Fast hero missiles hit what they fly through: at every battle speed, with stim and at high
// levels one frame's flight is longer than a missile and an enemy together, and still every
// aimed shot lands, and a penetrating shot strikes a line of enemies in the order it meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeroFixture.hpp"
#include "platform/core/Random.hpp"

namespace {

// The shipped missiles: a turned sprite, a spinning sprite (not turned, a square box) and a
// particle missile (scaled to 0.45 at set-up).
struct Look {
  const char* label;
  const char* item;
  int32_t hero;
};
constexpr Look kLooks[] = {
    {"sprite", "Missile_00", 0}, {"spinning", "Missile_01", 1}, {"particle", "Missile_03", 3}};

class MissileHitsInFlightTest : public HeroFixture {
 protected:
  MissileHitsInFlightTest() {
    for (const Look& l : kLooks) pool_->objectPool.push_back({l.item, {}, 0, {}, l.item});
  }

  void setHero(int32_t hero, int32_t level, bool stim, float speed, int32_t penetrate) {
    gd().UnitLv[size_t(hero)] = level;
    gd().crazyMode[size_t(hero)] = stim;
    gd().TotalHeroAtk[size_t(hero)] = 10;
    gd().TotalHeroAtkCri[size_t(hero)] = 0;
    gd().TotalHeroAtkPenetrate[size_t(hero)] = penetrate;
    gd().AutoShootFlag = true;
    gd().test_SpeedMode = false;
    gd().BattelSpeed[0] = speed;
    gd().BattelSpeedNo = 0;
  }

  arrowScript& shoot(const Look& l, plat::Vec3 from, plat::Vec3 to) {
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * plat::kRad2Deg;
    return launch(l.item, from, to, angle);
  }
};

// Ten lanes, one enemy in each; every volley sends one aimed single-hit shot down each lane at
// its enemy, placed anew between volleys anywhere from the wall's edge to the right limit.
TEST_F(MissileHitsInFlightTest, EveryAimedShotHitsAtEverySpeedStimAndLevel) {
  constexpr int kLanes = 10, kShots = 400;
  std::vector<EnemyScript*> enemies;
  for (int i = 0; i < kLanes; ++i)
    enemies.push_back(&makeEnemy({.pos = {0, -9.0f + 1.8f * float(i), 0}}));
  plat::Random rng(41);
  for (const Look& look : kLooks)
    for (float speed : {1.0f, 1.3f, 1.8f, 2.2f})
      for (bool stim : {false, true})
        for (int32_t level : {1, 100, 150}) {
          const std::string row = std::string(look.label) + " at x" + std::to_string(speed) +
                                  (stim ? " with stim" : "") + ", level " +
                                  std::to_string(level);
          SCOPED_TRACE(row);
          setHero(look.hero, level, stim, speed, 0);
          int landed = 0;
          for (int volley = 0; volley < kShots / kLanes; ++volley) {
            std::vector<float> hp;
            for (EnemyScript* e : enemies) {
              plat::Vec3 at = e->transform().position();
              at.x = rng.range(-4.6f, 8.5f);
              e->transform().setPosition(at);
              hp.push_back(e->hp);
            }
            h.gameSeconds(0.03f);  // a pass sees the enemies where they were placed
            std::vector<arrowScript*> shots;
            for (EnemyScript* e : enemies) {
              const plat::Vec3 at = e->transform().position();
              const plat::Vec3 from{rng.range(0.0f, 1.0f) < 0.5f ? -6.2f : -7.2f,
                                    at.y + 0.6f + rng.range(-0.3f, 0.3f), 0};
              const plat::Vec3 aim{at.x + rng.range(-0.3f, 0.3f), at.y + 0.6f + rng.range(-0.5f, 0.5f),
                                   0};
              shots.push_back(&shoot(look, from, aim));
            }
            // Until every shot has gone past its enemy, and the contact pass after that.
            h.until(
                [&] {
                  for (size_t i = 0; i < shots.size(); ++i)
                    if (shots[i]->transform().position().x < enemies[i]->transform().position().x + 1.5f)
                      return false;
                  return true;
                },
                120);
            h.gameSeconds(0.03f);
            for (size_t i = 0; i < enemies.size(); ++i)
              if (hp[i] - enemies[i]->hp == 10 && shots[i]->nHit == 0) ++landed;
          }
          EXPECT_EQ(landed, kShots);
          h.gameSeconds(1.6f);  // every missile home before the next row
        }
}

// A line of ten enemies, one unit apart: a shot with n hits strikes the first n it meets, and
// not one beyond, at the slowest and the fastest flights.
TEST_F(MissileHitsInFlightTest, APenetratingShotHitsTheLineInOrderUntilItsHitsAreUsed) {
  std::vector<EnemyScript*> line;
  for (int i = 0; i < 10; ++i) line.push_back(&makeEnemy({.pos = {-4.0f + float(i), 0, 0}}));
  const struct {
    int32_t penetrate;
    size_t hits;
  } shots[] = {{0, 1}, {200, 3}, {500, 6}, {900, 10}, {1500, 10}};
  for (const Look& look : kLooks)
    for (bool fastest : {false, true})
      for (const auto& s : shots) {
        SCOPED_TRACE(std::string(look.label) + (fastest ? " fastest" : " slowest") + ", " +
                     std::to_string(s.hits) + " hits");
        setHero(look.hero, fastest ? 150 : 1, fastest, fastest ? 2.2f : 1.0f, s.penetrate);
        std::vector<float> hp;
        for (EnemyScript* e : line) hp.push_back(e->hp);
        shoot(look, {-6.2f, 0.6f, 0}, {5, 0.6f, 0});
        h.gameSeconds(0.6f);
        for (size_t i = 0; i < line.size(); ++i)
          EXPECT_FLOAT_EQ(hp[i] - line[i]->hp, i < s.hits ? 10.0f : 0.0f) << "enemy " << i;
        h.gameSeconds(1.0f);
      }
}

}  // namespace
