// What the backend draws, in which order; sprites, meshes and texts as the list sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/SpriteCatalog.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

SpriteRenderer& sprite(plat::testing::Harness& h, const std::string& name, const char* layer,
                       int order, float z = 0) {
  GameObject& o = h.make(name);
  o.transform().setPosition({0, 0, z});
  auto& r = o.addComponent<SpriteRenderer>();
  r.setSprite("Default/Square");
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

std::vector<std::string> drawOrder(plat::testing::Harness& h) {
  std::vector<std::string> out;
  for (const RenderItem& i : RenderList::get().items())
    out.push_back(i.renderer->gameObject().name());
  (void)h;
  return out;
}

// A repeatable run of picks below n.
struct Picks {
  uint32_t seed;
  uint32_t operator()(uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  }
};

// The names of `rs` in draw order, sorted here from their values.
std::vector<std::string> sortedNames(std::vector<SpriteRenderer*> rs) {
  std::sort(rs.begin(), rs.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex())
      return a->sortingLayerIndex() < b->sortingLayerIndex();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (a->transform().position().z != b->transform().position().z)
      return a->transform().position().z > b->transform().position().z;
    return a->serial() < b->serial();
  });
  std::vector<std::string> names;
  for (SpriteRenderer* r : rs) names.push_back(r->gameObject().name());
  return names;
}

TEST(RenderList, SortsByLayerOrderDepthThenCreation) {
  plat::testing::Harness h;
  SortingLayers::get().set({"Background", "Default", "UI"});
  sprite(h, "ui", "UI", -100);
  sprite(h, "front", "Default", 1000 - int(-2.5f * 100));  // lower on the field: drawn later
  sprite(h, "back", "Default", 1000 - int(3.1f * 100));
  sprite(h, "near", "Default", 5, -1);
  sprite(h, "far", "Default", 5, 4);
  sprite(h, "twinA", "Default", 5, -1);
  sprite(h, "sky", "Background", 9999);
  sprite(h, "typo", "Backgruond", 5, -1);  // unknown layer: Default, with one warning
  auto& off = sprite(h, "off", "Default", 0);
  off.setEnabled(false);
  sprite(h, "inactive", "Default", 0).gameObject().setActive(false);
  h.frame();
  EXPECT_EQ(drawOrder(h), (std::vector<std::string>{"sky", "far", "near", "twinA", "typo", "back",
                                                    "front", "ui"}));
  EXPECT_EQ(h.log().count("sorting layer \"Backgruond\" does not exist"), 1);
  h.frame();
  EXPECT_EQ(h.log().count("sorting layer \"Backgruond\" does not exist"), 1);
}

TEST(RenderList, ProjectLayersAndSpriteCatalogFromAssets) {
  plat::testing::Harness h;
  const auto& names = SortingLayers::get().names();
  ASSERT_FALSE(names.empty());
  EXPECT_NE(std::find(names.begin(), names.end(), "Default"), names.end());
  auto wall = SpriteCatalog::get().find("wall");
  ASSERT_TRUE(wall);
  EXPECT_FALSE(wall->placeholder);
  EXPECT_EQ(wall->size, (Vec2{4.2f, 10.8f}));
  EXPECT_EQ(wall->label, "WALL");
  auto hp = SpriteCatalog::get().find("hpbar");
  EXPECT_EQ(hp->pivot, (Vec2{0, 0.5f}));
}

TEST(RenderList, SpriteSizeFlipAndMissingNames) {
  plat::testing::Harness h;
  ASSERT_TRUE(SpriteCatalog::get().loadText(R"({"sprites": {
      "bar": {"shape": "rect", "color": "#ff000080", "size": [2, 0.5], "pivot": [0, 0.5]},
      "bad": {"shape": "blob"}}})",
                                            "test catalog"));
  EXPECT_TRUE(h.log().contains("test catalog: /sprites/bad: shape"));
  GameObject& o = h.make("o");
  o.transform().setPosition({1, 1, 0});
  o.transform().setLocalScale({2, 1, 1});
  auto& r = o.addComponent<SpriteRenderer>();
  r.setSprite("bar");
  EXPECT_EQ(r.size(), (Vec2{2, 0.5f}));
  EXPECT_NEAR(r.sprite()->color.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(r.bounds(), (Rect{1, 0.75f, 4, 0.5f}));  // from the pivot at the left, scaled
  r.flipX = true;
  EXPECT_EQ(r.bounds(), (Rect{-3, 0.75f, 4, 0.5f}));
  r.setAlpha(0.25f);
  EXPECT_EQ(r.color.a, 0.25f);
  // A missing name: a placeholder, one warning per name however often it is asked for.
  r.setSprite("nope");
  EXPECT_TRUE(r.sprite()->placeholder);
  auto& r2 = h.make("o2").addComponent<SpriteRenderer>();
  r2.setSprite("nope");
  EXPECT_TRUE(r2.hasContent());
  EXPECT_EQ(h.log().count("sprite \"nope\" is not in the sprite catalog"), 1);
  // No sprite: nothing to draw.
  r2.setSprite("");
  h.frame();
  for (const RenderItem& i : RenderList::get().items()) EXPECT_NE(i.renderer, &r2);
}

TEST(RenderList, TextureSpritesMeshesAndTexts) {
  plat::testing::Harness h;
  auto tex = Texture::create(32, 16, "stripes");
  for (int x = 0; x < 32; ++x) tex->setPixel(x, 3, Rgba8{255, 0, 0, 255});
  EXPECT_EQ(tex->pixel(5, 3), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(tex->pixel(5, 4), (Rgba8{}));
  EXPECT_EQ(tex->pixel(-1, 3), (Rgba8{}));  // outside: transparent, and writes are ignored
  tex->setPixel(40, 40, Rgba8{1, 1, 1, 1});
  EXPECT_EQ(tex->filterMode, FilterMode::Point);
  tex->wrapMode = WrapMode::Repeat;
  EXPECT_EQ(tex->sample({1 + 5.5f / 32, 3.5f / 16}), (Rgba8{255, 0, 0, 255}));
  auto spr = Sprite::create(tex, {0, 0, 32, 16}, {0.5f, 0}, 16, "stripes");
  EXPECT_EQ(spr->size, (Vec2{2, 1}));
  SpriteCatalog::get().add(spr);
  GameObject& a = h.make("a");
  a.addComponent<SpriteRenderer>().setSprite("stripes");
  EXPECT_EQ(a.getComponent<SpriteRenderer>()->bounds(), (Rect{-1, 0, 2, 1}));

  // A mesh whose UVs are replaced at run time, drawn with a scrolling material.
  GameObject& m = h.make("m");
  auto& mr = m.addComponent<MeshRenderer>();
  mr.mesh = Mesh::quad({4, 2});
  mr.material = Material::create(tex);
  uint64_t v = mr.mesh->version();
  mr.mesh->setUv({{0, 0}, {2, 0}, {0, 1}, {2, 1}});
  EXPECT_GT(mr.mesh->version(), v);
  EXPECT_FALSE(mr.mesh->setTriangles({0, 1, 7}));
  EXPECT_EQ(mr.mesh->triangles().size(), 6u);
  mr.material->scroll({0.75f, 0});
  mr.material->scroll({0.5f, 0});
  EXPECT_NEAR(mr.material->mainTextureOffset.x, 0.25f, 1e-6);
  EXPECT_EQ(mr.bounds(), (Rect{-2, -1, 4, 2}));

  // World text: the object gets a mesh renderer, which carries its sorting order.
  GameObject& t = h.make("t");
  auto& text = t.addComponent<TextMesh>();
  text.text = "<color=#ff0000>12</color>";
  auto* tr = t.getComponent<MeshRenderer>();
  ASSERT_NE(tr, nullptr);
  tr->sortingOrder = 5000;
  h.make("cam").addComponent<Camera>();
  h.frame();
  const auto& items = RenderList::get().items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items.back().renderer, tr);
  EXPECT_EQ(items.back().kind, RenderKind::Text);
  EXPECT_TRUE(tr->isVisible());
  // A copy has its own renderer and text.
  GameObject& copy = h.world().instantiate(t);
  ASSERT_EQ(copy.getComponents<MeshRenderer>().size(), 1u);
  EXPECT_EQ(copy.getComponent<MeshRenderer>()->text(), copy.getComponent<TextMesh>());
}

TEST(RenderList, ADestroyedRendererLeavesTheList) {
  plat::testing::Harness h;
  auto& r = sprite(h, "gone", "Default", 0);
  sprite(h, "stays", "Default", 0);
  h.frame();
  ASSERT_EQ(RenderList::get().items().size(), 2u);
  h.world().destroyImmediate(r.gameObject());
  EXPECT_EQ(drawOrder(h), (std::vector<std::string>{"stays"}));
}

TEST(RenderList, SwitchingRenderersOffAndOnKeepsTheDrawOrder) {
  plat::testing::Harness h;
  std::vector<SpriteRenderer*> rs;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) rs.push_back(&sprite(h, name, "Default", 0));
  rs[4]->sortingOrder = -1;
  rs[1]->transform().setPosition({0, 0, 2});
  h.frame();
  const std::vector<std::string> order = drawOrder(h);
  EXPECT_EQ(order, (std::vector<std::string>{"e", "b", "a", "c", "d", "f"}));
  for (int i : {2, 5, 0}) rs[size_t(i)]->setEnabled(false);
  rs[3]->gameObject().setActive(false);
  h.frame();
  EXPECT_EQ(drawOrder(h), (std::vector<std::string>{"e", "b"}));
  rs[3]->gameObject().setActive(true);
  for (int i : {0, 5, 2}) rs[size_t(i)]->setEnabled(true);
  h.frame();
  EXPECT_EQ(drawOrder(h), order);
}

TEST(RenderList, TheOrderStaysRightAsRenderersMoveComeAndGoFromFrameToFrame) {
  plat::testing::Harness h;
  SortingLayers::get().set({"Back", "Default", "Front"});
  const char* layers[] = {"Back", "Default", "Front"};
  std::vector<SpriteRenderer*> rs;
  Picks next{7};
  auto add = [&] {
    rs.push_back(&sprite(h, "r" + std::to_string(rs.size()), layers[next(3)], int(next(5)),
                         float(next(3))));
  };
  for (int i = 0; i < 60; ++i) add();
  for (int frame = 0; frame < 12; ++frame) {
    // A few move in the order, a few come, a few go off or back on.
    for (int k = 0; k < 3 + frame % 4; ++k) {
      SpriteRenderer* r = rs[next(uint32_t(rs.size()))];
      switch (next(4)) {
        case 0: r->sortingOrder = int(next(5)); break;
        case 1: r->transform().setPosition({0, 0, float(next(3))}); break;
        case 2: r->setEnabled(!r->enabled()); break;
        default: r->sortingLayerName = layers[next(3)]; break;
      }
    }
    if (frame % 3 == 0) add();
    h.frame();
    std::vector<SpriteRenderer*> want;
    for (SpriteRenderer* r : rs)
      if (r->enabled()) want.push_back(r);
    ASSERT_EQ(drawOrder(h), sortedNames(want)) << "frame " << frame;
  }
}

// Each frame's list against a full sort of what should be drawn, while renderers join (new
// and pooled ones switched back on), change their order, depth, layer or sprite, stop showing
// anything, and are destroyed; also when the project's list of layers changes.
TEST(RenderList, OrderAfterJoinsChangesAndRemovalsMatchesAFullSort) {
  plat::testing::Harness h;
  SortingLayers::get().set({"Back", "Default", "Front"});
  const char* layers[] = {"Back", "Default", "Front"};
  std::vector<SpriteRenderer*> rs;
  Picks next{11};
  int made = 0;
  auto add = [&] {
    rs.push_back(&sprite(h, "r" + std::to_string(made++), layers[next(3)], int(next(7)) - 3,
                         float(next(3))));
  };
  for (int i = 0; i < 200; ++i) add();
  h.frame();
  for (int frame = 0; frame < 40; ++frame) {
    // A few changes most frames, many in some (the list then sorts in full).
    const int changes = frame % 7 == 3 ? 120 : 2 + frame % 5;
    for (int k = 0; k < changes && !rs.empty(); ++k) {
      const size_t at = next(uint32_t(rs.size()));
      SpriteRenderer* r = rs[at];
      switch (next(7)) {
        case 0: r->sortingOrder = int(next(7)) - 3; break;
        case 1: r->transform().setPosition({0, 0, float(next(3)) - 1}); break;
        case 2: r->gameObject().setActive(!r->gameObject().activeSelf()); break;
        case 3: r->sortingLayerName = layers[next(3)]; break;
        case 4: r->setSprite(r->spriteName().empty() ? "Default/Square" : ""); break;
        case 5:
          h.world().destroy(r->gameObject());
          rs.erase(rs.begin() + std::ptrdiff_t(at));
          break;
        default: add(); break;
      }
    }
    if (frame == 20) SortingLayers::get().set({"Front", "Default", "Back"});
    h.frame();
    std::vector<SpriteRenderer*> want;
    for (SpriteRenderer* r : rs)
      if (r->gameObject().activeSelf() && !r->spriteName().empty()) want.push_back(r);
    ASSERT_EQ(drawOrder(h), sortedNames(want)) << "frame " << frame;
  }
}

// The list stays from frame to frame: renderers that leave and come back before the next
// frame, go idle and come back, or are destroyed in any of those states (the list must never
// hold one that is gone, not even until the next frame) keep the order of a full sort, and each
// one's visibility follows whether it is drawn.
TEST(RenderList, LeavingAndComingBackBetweenFramesKeepsTheOrderAndTheVisibility) {
  plat::testing::Harness h;
  h.make("cam").addComponent<Camera>().orthographicSize = 50;
  std::vector<SpriteRenderer*> rs;
  Picks next{23};
  int made = 0;
  auto add = [&]() -> SpriteRenderer& {
    rs.push_back(&sprite(h, "r" + std::to_string(made++), "Default", int(next(9)) - 4,
                         float(next(3))));
    return *rs.back();
  };
  auto drops = [](SpriteRenderer* r) {
    for (const RenderItem& i : RenderList::get().items())
      if (i.renderer == r) return false;
    return true;
  };
  for (int i = 0; i < 80; ++i) add();
  h.frame();
  for (int frame = 0; frame < 60; ++frame) {
    for (int k = 0; k < 1 + frame % 6; ++k) {
      const size_t at = next(uint32_t(rs.size()));
      SpriteRenderer* r = rs[at];
      switch (next(10)) {
        case 0: r->setEnabled(false), r->setEnabled(true); break;
        case 1:
          r->gameObject().setActive(false);
          r->gameObject().setActive(true);
          break;
        case 2: r->setEnabled(!r->enabled()); break;
        case 3: add().setEnabled(false); break;
        case 4: {
          SpriteRenderer& fresh = add();
          rs.pop_back();
          h.world().destroyImmediate(fresh.gameObject());
          break;
        }
        case 5:
          h.world().destroyImmediate(r->gameObject());
          rs.erase(rs.begin() + std::ptrdiff_t(at));
          ASSERT_TRUE(drops(r)) << "frame " << frame;
          break;
        case 6: r->setSprite(""), r->setSprite("Default/Square"); break;
        case 7: r->setSprite(r->spriteName().empty() ? "Default/Square" : ""); break;
        case 8: r->sortingOrder = int(next(9)) - 4; break;
        default: add(); break;
      }
    }
    h.frame();
    std::vector<SpriteRenderer*> want;
    for (SpriteRenderer* r : rs) {
      const bool drawn = r->enabled() && !r->spriteName().empty();
      if (drawn) want.push_back(r);
      ASSERT_EQ(r->isVisible(), drawn) << r->gameObject().name() << " frame " << frame;
    }
    ASSERT_EQ(drawOrder(h), sortedNames(want)) << "frame " << frame;
  }
}

// Runs queued changes in the update pass, as a script would during the frame.
class Meddler : public Component {
  PLAT_COMPONENT(Meddler)
 public:
  std::vector<std::function<void()>> queued;
  void update() override {
    auto q = std::move(queued);
    queued.clear();
    for (auto& f : q) f();
  }
};

// The world box of a renderer's sprite straight from its transform's corners.
Rect plainBounds(const SpriteRenderer& r) {
  Rect l = r.sprite()->localRect();
  if (r.flipX) l.x = -(l.x + l.w);
  if (r.flipY) l.y = -(l.y + l.h);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : {Vec2{l.x, l.y}, Vec2{l.x + l.w, l.y}, Vec2{l.x, l.y + l.h},
                 Vec2{l.x + l.w, l.y + l.h}}) {
    const Vec2 p = r.transform().transformPoint(Vec3(c)).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Only the renderers that told of a change are read again, so every way a renderer's place,
// box or visibility can change must reach the list: each frame's list against a full sort, each
// record's box against its transform's corners, and each renderer's visibility against the
// camera's view, while parents move, turn and scale, objects change parent, scale, flip and
// swap sprites, switch off and on, go back to a pool and come out elsewhere, are destroyed
// during the frame, and the camera moves.
TEST(RenderList, EveryWayARendererChangesReachesTheListAsAFullSortWouldHaveIt) {
  plat::testing::Harness h;
  ASSERT_TRUE(SpriteCatalog::get().loadText(R"({"sprites": {
      "bar": {"shape": "rect", "size": [3, 0.5], "pivot": [0, 0.5]}}})",
                                            "test catalog"));
  SortingLayers::get().set({"Back", "Default", "Front"});
  const char* layers[] = {"Back", "Default", "Front"};
  const char* sprites[] = {"Default/Square", "bar"};
  Camera& cam = h.make("cam").addComponent<Camera>();
  cam.orthographicSize = 10;
  Meddler& meddler = h.make("meddler").addComponent<Meddler>();
  std::vector<GameObject*> holders;
  for (int i = 0; i < 6; ++i) holders.push_back(&h.make("holder" + std::to_string(i)));
  holders[1]->transform().setParent(&holders[0]->transform());
  holders[4]->transform().setParent(&holders[3]->transform());
  std::vector<SpriteRenderer*> rs;
  std::vector<SpriteRenderer*> pooled;  // switched off, waiting to be taken out again
  Picks next{31};
  int made = 0;
  auto spot = [&] { return Vec3{float(next(31)) - 15, float(next(21)) - 10, float(next(3))}; };
  auto add = [&]() -> SpriteRenderer& {
    GameObject* parent = next(3) == 0 ? nullptr : holders[next(uint32_t(holders.size()))];
    GameObject& o = h.make("r" + std::to_string(made++), parent);
    o.transform().setPosition(spot());
    auto& r = o.addComponent<SpriteRenderer>();
    r.setSprite(sprites[next(2)]);
    r.sortingLayerName = layers[next(3)];
    r.sortingOrder = int(next(9)) - 4;
    rs.push_back(&r);
    return r;
  };
  auto forget = [&](SpriteRenderer* r) {
    std::erase(rs, r);
    std::erase(pooled, r);
  };
  for (int i = 0; i < 120; ++i) add();
  h.frame();
  for (int frame = 0; frame < 60; ++frame) {
    for (int k = 0; k < 2 + frame % 7; ++k) {
      SpriteRenderer* r = rs[next(uint32_t(rs.size()))];
      Transform& holder = holders[next(uint32_t(holders.size()))]->transform();
      switch (next(14)) {
        case 0: holder.setPosition(holder.position() + Vec3{float(next(5)) - 2, 1, 0}); break;
        case 1: holder.setLocalEulerAngles({0, 0, float(next(8)) * 45}); break;
        case 2: holder.setLocalScale({float(next(3)) + 0.5f, 1, 1}); break;
        case 3: r->transform().setLocalScale({1, float(next(3)) + 0.5f, 1}); break;
        case 4: r->transform().setParent(next(4) == 0 ? nullptr : &holder, next(2) == 0); break;
        case 5: r->setSprite(r->spriteName() == sprites[0] ? sprites[1] : sprites[0]); break;
        case 6: r->flipX = !r->flipX, r->flipY = next(2) == 0; break;
        case 7: r->setEnabled(!r->enabled()); break;
        case 8:  // back to the pool, moved there while off
          if (!r->gameObject().activeSelf()) break;
          r->gameObject().setActive(false);
          r->transform().setPosition(spot());
          pooled.push_back(r);
          break;
        case 9:  // out of the pool elsewhere, with another look
          if (pooled.empty()) break;
          r = pooled[next(uint32_t(pooled.size()))];
          std::erase(pooled, r);
          r->transform().setPosition(spot());
          r->sortingOrder = int(next(9)) - 4;
          r->gameObject().setActive(true);
          break;
        case 10:  // destroyed by a script during the frame, after a change
          meddler.queued.push_back([&h, r] {
            r->sortingOrder = r->sortingOrder + 1;
            h.world().destroy(r->gameObject());
          });
          forget(r);
          break;
        case 11:  // moved by a script during the frame, then moved back and forth
          meddler.queued.push_back([r] {
            const Vec3 p = r->transform().position();
            r->transform().setPosition(p + Vec3{40, 0, 0});
            r->transform().setPosition(p + Vec3{0.5f, 0, 0});
          });
          break;
        case 12: holders[next(2) * 3]->setActive(!holders[next(2) * 3]->activeSelf()); break;
        default: add(); break;
      }
    }
    if (frame % 10 == 5) cam.transform().setPosition({float(next(11)) - 5, 0, -10});
    if (frame % 10 == 9)
      for (int k = 0; k < 5; ++k) {
        GameObject& o = rs[next(uint32_t(rs.size()))]->gameObject();
        o.layer = o.layer == 0 ? 3 : 0;
      }
    if (frame % 20 == 10) cam.cullingMask = ~(1u << 3);
    h.frame();
    std::vector<SpriteRenderer*> want;
    const Rect view = cam.viewRect();
    for (SpriteRenderer* r : rs) {
      const bool drawn = r->isActiveAndEnabled();
      if (drawn) want.push_back(r);
      const Rect b = plainBounds(*r);
      const bool inView = b.x <= view.x + view.w && view.x <= b.x + b.w &&
                          b.y <= view.y + view.h && view.y <= b.y + b.h &&
                          (cam.cullingMask & (1u << (unsigned(r->gameObject().layer) & 31u)));
      ASSERT_EQ(r->isVisible(), drawn && inView) << r->gameObject().name() << " frame " << frame;
    }
    ASSERT_EQ(drawOrder(h), sortedNames(want)) << "frame " << frame;
    for (const RenderItem& i : RenderList::get().items()) {
      const Rect b = plainBounds(static_cast<const SpriteRenderer&>(*i.renderer));
      ASSERT_EQ(i.bounds, b) << i.renderer->gameObject().name() << " frame " << frame;
    }
  }
}

// Renderers hear of their ancestors' moves in the render phase, however the tree was rebuilt in
// between: a subtree taken to another holder follows that holder and no longer the old one, a
// holder set several times (and read in between) draws where it was set last, and a holder whose
// renderers all went is moved without harm.
TEST(RenderList, DrawnBoundsFollowTheHoldersOfASubtreeAsItIsMovedAround) {
  plat::testing::Harness h;
  GameObject& a = h.make("a");
  GameObject& b = h.make("b");
  GameObject& mid = h.make("mid", &a);
  GameObject& leaf = h.make("leaf", &mid);
  auto& top = mid.addComponent<SpriteRenderer>();
  top.setSprite("Default/Square");
  auto& low = leaf.addComponent<SpriteRenderer>();
  low.setSprite("Default/Square");
  leaf.transform().setLocalPosition({0.5f, 0, 0});
  b.transform().setPosition({-4, 2, 0});
  auto drawnAt = [](const SpriteRenderer& r) {
    for (const RenderItem& i : RenderList::get().items())
      if (i.renderer == &r) return i.bounds;
    return Rect{-1e9f, -1e9f, 0, 0};
  };
  bool lowThere = true;
  auto expectFollowing = [&](const char* when) {
    h.frame();
    EXPECT_EQ(drawnAt(top), plainBounds(top)) << when;
    if (lowThere) {
      EXPECT_EQ(drawnAt(low), plainBounds(low)) << when;
    }
  };
  expectFollowing("first frame");
  a.transform().setPosition({1, 1, 0});
  expectFollowing("a moved");
  mid.transform().setParent(&b.transform(), false);
  expectFollowing("mid under b");
  const Rect before = drawnAt(low);
  a.transform().setPosition({7, 7, 0});
  h.frame();
  EXPECT_EQ(drawnAt(low), before) << "the old holder moved";
  for (int i = 0; i < 4; ++i) {
    b.transform().setPosition(b.transform().position() + Vec3{1, 0, 0});
    b.transform().setLocalEulerAngles({0, 0, float(30 * i)});
    (void)low.bounds();
  }
  expectFollowing("b set four times, read in between");
  leaf.transform().setParent(&a.transform());
  mid.transform().setParent(nullptr);
  b.transform().setLocalScale({2, 2, 1});
  a.transform().setLocalScale({3, 1, 1});
  expectFollowing("leaf under a, mid alone");
  h.world().destroy(leaf);
  lowThere = false;
  h.frame();
  a.transform().setPosition({0, 0, 0});
  mid.transform().setParent(&a.transform());
  a.transform().setPosition({-2, 0, 0});
  expectFollowing("leaf gone, mid back under a");
  EXPECT_EQ(RenderList::get().items().size(), 1u);
}

// Most renderers destroyed at once (the list then packs its table of renderers and each one's
// place in the draw list is found anew): the ones left are still refreshed in their own records.
TEST(RenderList, RecordsStayRightAfterMostRenderersAreDestroyed) {
  plat::testing::Harness h;
  std::vector<SpriteRenderer*> rs;
  for (int i = 0; i < 100; ++i)
    rs.push_back(&sprite(h, "r" + std::to_string(i), "Default", i % 5, float(i % 3)));
  h.frame();
  Picks next{5};
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 35; ++k) {
      const size_t at = next(uint32_t(rs.size()));
      h.world().destroyImmediate(rs[at]->gameObject());
      rs.erase(rs.begin() + std::ptrdiff_t(at));
    }
    for (SpriteRenderer* r : rs)
      if (next(2) == 0) r->transform().setPosition({float(next(9)), float(next(9)), float(next(3))});
    rs[0]->sortingOrder = -7;
    h.frame();
    ASSERT_EQ(drawOrder(h), sortedNames(rs)) << "round " << round;
    for (const RenderItem& i : RenderList::get().items())
      ASSERT_EQ(i.bounds, plainBounds(static_cast<const SpriteRenderer&>(*i.renderer)))
          << i.renderer->gameObject().name() << " round " << round;
  }
}

// A crowd where many records change places in one frame, as a battle's walkers and deaths do:
// orders nudged up and down, records leaving and joining all along the list, frames where more
// join than leave and the other way round, and depths that change. Each frame's list is the full
// sort (a record whose place was lost would be refreshed in the wrong one in the next frames).
TEST(RenderList, ACrowdChangingPlacesAllAlongTheListStaysInFullSortOrder) {
  plat::testing::Harness h;
  std::vector<SpriteRenderer*> live, off;
  Picks next{77};
  int made = 0;
  auto add = [&] {
    live.push_back(&sprite(h, "c" + std::to_string(made++), "Default", int(next(400)),
                           float(next(2))));
  };
  for (int i = 0; i < 200; ++i) add();
  h.frame();
  for (int frame = 0; frame < 40; ++frame) {
    const uint32_t leaving = frame % 4 == 1 ? 25 : 6, joining = frame % 4 == 3 ? 25 : 6;
    for (int k = 0; k < 30; ++k) {
      SpriteRenderer* r = live[next(uint32_t(live.size()))];
      r->sortingOrder = r->sortingOrder + int(next(7)) - 3;
    }
    for (uint32_t k = 0; k < leaving && live.size() > 20; ++k) {
      const size_t at = next(uint32_t(live.size()));
      SpriteRenderer* r = live[at];
      live.erase(live.begin() + std::ptrdiff_t(at));
      if (next(4) == 0) {
        h.world().destroyImmediate(r->gameObject());
      } else {
        r->gameObject().setActive(false);
        off.push_back(r);
      }
    }
    for (uint32_t k = 0; k < joining; ++k) {
      if (off.empty() || next(3) == 0) {
        add();
        continue;
      }
      const size_t at = next(uint32_t(off.size()));
      SpriteRenderer* r = off[at];
      off.erase(off.begin() + std::ptrdiff_t(at));
      r->sortingOrder = int(next(400));
      r->gameObject().setActive(true);
      live.push_back(r);
    }
    for (int k = 0; k < 4; ++k) {
      Transform& t = live[next(uint32_t(live.size()))]->transform();
      t.setPosition(t.position() + Vec3{0.25f, 0, next(2) == 0 ? 1.0f : -1.0f});
    }
    h.frame();
    ASSERT_EQ(drawOrder(h), sortedNames(live)) << "frame " << frame;
  }
}

// A turned and stretched sprite walking frame after frame (its record moved along without its
// corners being turned again) is drawn to the bit where its corners are, and so it is after a
// turn, a flip and a new sprite between the steps.
TEST(RenderList, AWalkingTurnedSpriteIsDrawnExactlyWhereItsCornersAre) {
  plat::testing::Harness h;
  ASSERT_TRUE(SpriteCatalog::get().loadText(R"({"sprites": {
      "bar": {"shape": "rect", "size": [2.3, 0.7], "pivot": [0.1, 0.6]},
      "dot": {"shape": "rect", "size": [0.9, 1.3]}}})",
                                            "test catalog"));
  GameObject& holder = h.make("holder");
  SpriteRenderer& r = sprite(h, "walker", "Default", 0);
  r.transform().setParent(&holder.transform());
  r.setSprite("bar");
  holder.transform().setLocalEulerAngles({0, 0, 33});
  r.transform().setLocalScale({1.7f, 0.6f, 1});
  auto drawn = [&] {
    for (const RenderItem& i : RenderList::get().items())
      if (i.renderer == &r) return i.bounds;
    return Rect{-1e9f, -1e9f, 0, 0};
  };
  for (int step = 0; step < 24; ++step) {
    if (step == 8) holder.transform().setLocalEulerAngles({0, 0, -71});
    if (step == 12) r.flipX = true;
    if (step == 16) r.setSprite("dot");
    if (step == 20) holder.transform().setLocalScale({0.3f, 2.1f, 1});
    const Vec3 p = holder.transform().position();
    holder.transform().setPosition(p + Vec3{-0.137f, 0.0291f * float(step % 5), 0});
    h.frame();
    ASSERT_EQ(drawn(), plainBounds(r)) << "step " << step;
  }
}

TEST(RenderList, BoundsFollowTheParentAndTheSpriteAfterTheyWereRead) {
  plat::testing::Harness h;
  ASSERT_TRUE(SpriteCatalog::get().loadText(R"({"sprites": {
      "bar": {"shape": "rect", "size": [2, 0.5], "pivot": [0, 0.5]},
      "dot": {"shape": "rect", "size": [1, 1]}}})",
                                            "test catalog"));
  GameObject& holder = h.make("holder");
  GameObject& o = h.make("o", &holder);
  auto& r = o.addComponent<SpriteRenderer>();
  r.setSprite("bar");
  EXPECT_EQ(r.bounds(), (Rect{0, -0.25f, 2, 0.5f}));
  holder.transform().setPosition({3, 1, 0});
  EXPECT_EQ(r.bounds(), (Rect{3, 0.75f, 2, 0.5f}));
  holder.transform().setLocalEulerAngles({0, 0, 90});  // the bar now points up
  const Rect up = r.bounds();
  EXPECT_NEAR(up.x, 2.75f, 1e-5f);
  EXPECT_NEAR(up.y, 1, 1e-5f);
  EXPECT_NEAR(up.w, 0.5f, 1e-5f);
  EXPECT_NEAR(up.h, 2, 1e-5f);
  holder.transform().setLocalEulerAngles({0, 0, 0});
  r.setSprite("dot");
  EXPECT_EQ(r.bounds(), (Rect{2.5f, 0.5f, 1, 1}));
  o.transform().setLocalScale({2, 2, 1});
  EXPECT_EQ(r.bounds(), (Rect{2, 0, 2, 2}));
}

}  // namespace

namespace {

// Objects moved and then destroyed, or left without a renderer, before the render phase: the
// list of moved objects with renderers must not keep them (asan sees a freed one read), and an
// object that gets a renderer again is drawn where it is.
TEST(RenderList, ObjectsMovedThenDestroyedOrLeftWithoutRenderersBeforeTheRenderPhase) {
  plat::testing::Harness h;
  GameObject& holder = h.make("holder");
  std::vector<SpriteRenderer*> rs;
  for (int i = 0; i < 8; ++i) {
    SpriteRenderer& r = sprite(h, "r" + std::to_string(i), "Default", i);
    r.transform().setParent(i < 4 ? &holder.transform() : nullptr);
    rs.push_back(&r);
  }
  h.frame();
  holder.transform().setPosition({2, 0, 0});  // moves r0-r3
  for (int i = 4; i < 8; ++i) rs[size_t(i)]->transform().setPosition({float(i), 1, 0});
  h.world().destroyImmediate(rs[1]->gameObject());  // a child of the moved holder
  h.world().destroyImmediate(rs[5]->gameObject());  // moved itself
  GameObject& bare = rs[6]->gameObject();           // moved, keeps the object, loses its renderer
  h.world().destroy(*rs[6]);
  h.frame();
  EXPECT_EQ(drawOrder(h), (std::vector<std::string>{"r0", "r2", "r3", "r4", "r7"}));
  // Moved with no renderer, then one again, moved again.
  bare.transform().setPosition({9, 9, 0});
  auto& again = bare.addComponent<SpriteRenderer>();
  again.setSprite("Default/Square");
  again.sortingOrder = 10;
  bare.transform().setPosition({-3, 2, 0});
  holder.transform().setPosition({-1, 0, 0});
  h.frame();
  EXPECT_EQ(drawOrder(h), (std::vector<std::string>{"r0", "r2", "r3", "r4", "r7", "r6"}));
  for (const RenderItem& i : RenderList::get().items())
    EXPECT_EQ(i.bounds, plainBounds(static_cast<const SpriteRenderer&>(*i.renderer)))
        << i.renderer->gameObject().name();
}

}  // namespace
