// The field's right-hand limit: a scene with an enemy spawner must hold it (scene-lint reports
// one without it), and every battle scene of the game does.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFieldCheck.hpp"
#include "enemies/FieldLimit.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// Returns the checker's message for a scene text, empty when it finds no problem. The message is
// held in its own string before discard() drops the built objects. A failed build is only an
// EXPECT, so the check still runs on whatever roots came back.
std::string problemOf(const std::string& text) {
  plat::SceneBuild b = plat::SceneLoader::buildSceneText(text, "test.json", 77);
  EXPECT_TRUE(b.ok) << b.error;
  std::string p = BattleFieldCheck::problemIn(b.roots);
  plat::SceneLoader::discard(b);
  return p;
}

TEST(FieldLimit, ASpawnerWithoutTheLimitIsABrokenBattleField) {
  plat::testing::Harness h;
  const std::string spawner =
      R"({ "name": "generator", "components": [{ "type": "LevelGenerator", "waveFile": "waves.json" }] })";
  const struct {
    const char* what;
    std::string objects;
    bool broken;
  } cases[] = {
      {"spawner, no limit", spawner, true},
      {"spawner and limit", spawner + R"(, { "prefab": "limitpositon_x1" })", false},
      {"limit below another object",
       spawner + R"(, { "name": "Field", "children": [{ "name": "limitpositon_x1" }] })", false},
      {"no spawner: no battle field", R"({ "name": "Lobby" })", false},
  };
  for (const auto& c : cases) {
    // Each case holds a comma-separated run of objects without brackets, and this line wraps it
    // into a full scene.
    const std::string p = problemOf(R"({ "objects": [)" + c.objects + "] }");
    EXPECT_EQ(!p.empty(), c.broken) << c.what << ": " << p;
    if (c.broken) {
      EXPECT_NE(p.find("\"limitpositon_x1\""), std::string::npos) << p;
    }
  }
}

TEST(FieldLimit, WithoutTheLimitEnemiesAreHeldAtNoEdgeRatherThanAtZero) {
  plat::testing::Harness h;
  // With no limit object the edge lies beyond any position on the field; a fallback of 0 would be
  // a real coordinate and would stop enemies there.
  EXPECT_GT(FieldLimit::x(), 1e30f);
  EXPECT_FALSE(FieldLimit::reportIfMissing());
  EXPECT_TRUE(h.log().contains("has no object \"limitpositon_x1\""));
  // The object appears after x() has already been asked once, so a missing limit must not be
  // remembered as the answer.
  h.make("limitpositon_x1").transform().setPosition({8.5f, 0, 0});
  EXPECT_FLOAT_EQ(FieldLimit::x(), 8.5f);
  EXPECT_TRUE(FieldLimit::reportIfMissing());
}

}  // namespace
