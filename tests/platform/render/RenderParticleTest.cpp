// Particles: seeded and repeatable, on game time, emission rate settable.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

std::vector<Vec3> runFor(uint32_t seed, int frames, uint64_t harnessSeed) {
  plat::testing::HarnessOptions opt;
  opt.seed = harnessSeed;
  plat::testing::Harness h(opt);
  GameObject& o = h.make("fx");
  auto& ps = o.addComponent<ParticleSystem>();
  ps.seed = seed;
  ps.rateOverTime = 30;
  ps.shapeAngle = 40;
  ps.shapeRadius = 0.3f;
  h.frames(frames);
  std::vector<Vec3> out;
  for (const Particle& p : ps.particles()) out.push_back(p.position);
  return out;
}

TEST(RenderParticle, SameSeedSameParticles) {
  auto a = runFor(42, 30, 1), b = runFor(42, 30, 2);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);  // the game's generator does not matter with a seed
  EXPECT_NE(runFor(43, 30, 1), a);
  EXPECT_NE(runFor(0, 30, 1), runFor(0, 30, 2));  // no seed: from the game's generator
}

TEST(RenderParticle, RateLifetimeGameTimeAndEmissionChanges) {
  plat::testing::Harness h;
  GameObject& o = h.make("trail");
  o.transform().setPosition({2, 0, 0});
  auto& ps = o.addComponent<ParticleSystem>();
  ps.seed = 7;
  ps.rateOverTime = 60;
  ps.startLifetime = 0.5f;
  ps.startSpeed = 4;
  ps.shapeAngle = 0;
  ps.sortingLayerName = "Effect";
  ps.sortingOrder = 3000;
  h.frames(60);  // one second: the live ones are those of the last half second
  EXPECT_NEAR(ps.particleCount(), 30, 1);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, 2, 1e-4);  // straight up
    EXPECT_NEAR(p.position.y, 4 * p.age, 1e-3);
    EXPECT_GE(p.color.a, 0);
  }
  // Held at time scale 0.
  h.time().timeScale = 0;
  auto before = ps.particles();
  h.frames(30);
  EXPECT_EQ(ps.particles().size(), before.size());
  EXPECT_EQ(ps.particles()[0].position, before[0].position);
  h.time().timeScale = 1;
  // No emission: the rest die out within their lifetime.
  ps.setEmissionRate(0);
  h.frames(31);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());
  ps.setEmissionRate(120);
  h.frames(30);
  EXPECT_NEAR(ps.particleCount(), 60, 1);
  // A single shot without loop ends by itself; switching off clears.
  ps.stop(true);
  ps.loop = false;
  ps.duration = 0.25f;
  ps.play();
  h.frames(60);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isAlive());
  ps.play();
  h.frames(5);
  EXPECT_GT(ps.particleCount(), 0);
  o.setActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
}

}  // namespace
