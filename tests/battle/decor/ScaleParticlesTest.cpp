// Particle effects scaled with their object by the length of its local scale vector.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/decor/ScaleParticles.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/testing/Harness.hpp"

namespace {

plat::ParticleSystem& system(plat::testing::Harness& h, const char* name, plat::GameObject* parent,
                             float size, float length, float velocity) {
  auto& ps = h.make(name, parent).addComponent<plat::ParticleSystem>();
  ps.startSize = size;
  ps.lengthScale = length;
  ps.velocityScale = velocity;
  return ps;
}

struct ScaleCase {
  const char* what;
  plat::Vec3 scale;
  float factor;
};

TEST(ScaleParticles, MultipliesEverySystemsSizesByTheLengthOfTheObjectsScale) {
  const ScaleCase cases[] = {
      {"unscaled: sqrt 3, not 1", {1, 1, 1}, std::sqrt(3.0f)},
      {"scaled by 2: about 3.46", {2, 2, 2}, 2 * std::sqrt(3.0f)},
      {"flat along z", {3, 4, 0}, 5},
  };
  for (const ScaleCase& c : cases) {
    plat::testing::Harness h;
    plat::GameObject& root = h.make("Smoke");
    root.transform().setLocalScale(c.scale);
    root.setActive(false);  // as a pool's copy
    plat::ParticleSystem& own = system(h, "core", &root, 0.2f, 2, 0);
    plat::GameObject& puffs = h.make("puffs", &root);
    plat::ParticleSystem& child = system(h, "puff", &puffs, 0.5f, 1.5f, 0.25f);
    plat::GameObject& off = h.make("off", &root);
    off.setActive(false);
    plat::ParticleSystem& unused = system(h, "spark", &off, 0.3f, 2, 0);
    // It scales when it wakes, its object still switched off.
    auto& scaler = root.addComponent<ScaleParticles>();
    // Three entries per system, in the order found; the switched-off branch is left out.
    EXPECT_EQ(scaler.initialSizes, (std::vector<float>{0.2f, 2, 0, 0.5f, 1.5f, 0.25f})) << c.what;
    EXPECT_NEAR(own.startSize, 0.2f * c.factor, 1e-5) << c.what;
    EXPECT_NEAR(own.lengthScale, 2 * c.factor, 1e-5) << c.what;
    EXPECT_NEAR(child.startSize, 0.5f * c.factor, 1e-5) << c.what;
    EXPECT_NEAR(child.velocityScale, 0.25f * c.factor, 1e-5) << c.what;
    EXPECT_EQ(unused.startSize, 0.3f) << c.what;
    // Rescaling again starts from the recording, not from the scaled values.
    scaler.UpdateScale();
    EXPECT_NEAR(own.startSize, 0.2f * c.factor, 1e-5) << c.what;
  }
}

}  // namespace
