// The battlefield's look: one composed field a chapter, in turn, by the mode's own level; every
// part of it a tile, so the whole field is one picture; and no decoration over a hero's place.
#include <gtest/gtest.h>

#include <string>

#include "battle/CanvasManager.hpp"
#include "battle/decor/FieldLook.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

namespace {

TEST(FieldLook, EachChapterWalksOnItsOwnFieldInTurn) {
  plat::testing::Harness h;
  plat::GameObject& ground = h.make("Ground");
  auto& picture = ground.addComponent<plat::SpriteRenderer>();
  auto& look = ground.addComponent<FieldLook>();
  look.looks = {"battlefield/1", "battlefield/2", "battlefield/3"};
  GameData& gd = GameData::getInstance();
  const struct {
    int32_t mode, stage, boss;
    const char* shows;
  } cases[] = {
      {BattleModes::Stage, 1, 1, "battlefield/1"},     {BattleModes::Stage, 10, 1, "battlefield/1"},
      {BattleModes::Stage, 11, 1, "battlefield/2"},    {BattleModes::Stage, 25, 1, "battlefield/3"},
      {BattleModes::Stage, 31, 1, "battlefield/1"},    {BattleModes::Boss, 1, 14, "battlefield/2"},
      {BattleModes::Survival, 25, 14, "battlefield/1"},
  };
  for (const auto& c : cases) {
    gd.BattleMode = c.mode;
    gd.currentLevel = c.stage;
    gd.Boss_currentLevel = c.boss;
    h.frames(1);
    EXPECT_EQ(picture.spriteName(), c.shows)
        << "mode " << c.mode << ", stage " << c.stage << ", boss level " << c.boss;
  }
  look.looks.clear();
  EXPECT_EQ(look.lookFor(5), "");
}

// The looks of the game's own mapping: composed of tiles only (a tile that stretches lies once
// over its part), so the renderer composes the field, road and stones into the ground's one
// texture; the ground first, over the whole field; nothing on the wall.
TEST(FieldLook, EveryLookIsOnePictureOfTilesOffTheWall) {
  std::string error;
  auto text =
      plat::Resources::readFile(std::string(CASTLE_SOURCE_DIR) + "/assets/art/art.json", error);
  ASSERT_TRUE(text) << error;
  std::vector<std::string> errors;
  const plat::ArtMap art = plat::ArtMap::read(*text, "art.json", errors, false);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const float wallEdge = (-5.0f + 9.6f) / 19.2f;  // of the field's width
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "battlefield/" + std::to_string(n);
    const plat::ArtEntry* e = art.find(name);
    ASSERT_NE(e, nullptr) << name;
    ASSERT_GT(e->layers.size(), 20u) << name << " is composed";
    const plat::Rect whole = e->layers.front().rect;
    EXPECT_TRUE(whole.x == 0 && whole.y == 0 && whole.w == 1 && whole.h == 1) << name;
    for (const plat::ArtLayer& l : e->layers) {
      const plat::ArtEntry* part = art.find(l.sprite);
      ASSERT_NE(part, nullptr) << name << ": " << l.sprite;
      EXPECT_NE(part->tile, plat::ArtEntry::Tile::None) << name << ": " << l.sprite;
      if (&l != &e->layers.front()) {
        EXPECT_TRUE(part->stretch || part->tile == plat::ArtEntry::Tile::Hex) << l.sprite;
        EXPECT_GE(l.rect.x + l.rect.w, wallEdge) << name << ": " << l.sprite << " on the wall";
      }
    }
  }
  // A part wholly off the view ends the ground's one picture: what follows it is drawn piece by
  // piece, every frame. Every part of the field and of the walls is at least partly in view.
  for (const char* name : {"battlefield/1", "battlefield/2", "battlefield/3", "battlefield/4",
                           "wall", "wallBoss"}) {
    const plat::ArtEntry* e = art.find(name);
    ASSERT_NE(e, nullptr) << name;
    for (const plat::ArtLayer& l : e->layers) {
      const plat::Rect& r = l.rect;
      EXPECT_TRUE(r.x < 1 && r.y < 1 && r.x + r.w > 0 && r.y + r.h > 0)
          << name << ": " << l.sprite << " at " << r.x << ", " << r.y << " is off the view";
    }
  }
}

// Where the battle's heroes stand and the decorations over the wall: no decoration covers a
// hero's figure, and no figure another's.
TEST(FieldLook, NoDecorationOverAHerosPlace) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
  h.frames(2);
  GameData::getInstance().TutorState[0] = 1;
  auto* manager = plat::world().findObjectOfType<CanvasManager>();
  ASSERT_NE(manager, nullptr);
  manager->Screen2_Active();
  h.frames(3);
  std::vector<plat::Rect> figures;
  // The heroes' sprite box, from the feet up.
  plat::GameObject* hero = plat::find("Hero00");
  plat::Transform* image = hero ? hero->transform().find("image") : nullptr;
  auto* body = image ? image->gameObject().getComponent<plat::SpriteRenderer>() : nullptr;
  ASSERT_NE(body, nullptr);
  const plat::Vec2 figure = body->size();
  ASSERT_GT(figure.y, 0);
  for (int i = 0; i < 7; ++i) {
    plat::GameObject* place = plat::find("HeroPosition" + std::to_string(i));
    ASSERT_NE(place, nullptr) << i;
    const plat::Vec3 p = place->transform().position();
    figures.push_back({p.x - figure.x * 0.5f, p.y, figure.x, figure.y});
  }
  auto overlap = [](const plat::Rect& a, const plat::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (size_t i = 0; i < figures.size(); ++i)
    for (size_t j = i + 1; j < figures.size(); ++j)
      EXPECT_FALSE(overlap(figures[i], figures[j])) << "heroes at places " << i << " and " << j;
  for (const char* decor : {"Windmill", "Flag", "Torch", "Smoke"}) {
    plat::GameObject* d = plat::find(decor);
    ASSERT_NE(d, nullptr) << decor;
    auto* sprite = d->getComponent<plat::SpriteRenderer>();
    if (!sprite) continue;
    for (size_t i = 0; i < figures.size(); ++i)
      EXPECT_FALSE(overlap(sprite->bounds(), figures[i])) << decor << " over the hero at place " << i;
  }
}

}  // namespace
