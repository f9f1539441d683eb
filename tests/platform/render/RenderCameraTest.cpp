// Cameras: conversions between world, viewport and screen; the main camera; visibility calls.
#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

TEST(RenderCamera, ConversionsRoundTripAndMatchTheView) {
  plat::testing::Harness h;
  h.device().screenWidth = 1920;
  h.device().screenHeight = 1080;
  GameObject& o = h.make("cam");
  o.transform().setPosition({3, -1, -10});
  Camera& cam = o.addComponent<Camera>();
  cam.orthographicSize = 5;
  // Full screen: 16:9, sees x 3 ± 8.888, y −1 ± 5.
  EXPECT_NEAR(cam.aspect(), 16.0f / 9, 1e-6);
  Vec3 c = cam.worldToScreenPoint({3, -1, 0});
  EXPECT_NEAR(c.x, 960, 1e-3);
  EXPECT_NEAR(c.y, 540, 1e-3);
  EXPECT_NEAR(c.z, 10, 1e-6);
  Vec3 corner = cam.worldToViewportPoint({3 - 5 * 16.0f / 9, 4, 0});
  EXPECT_NEAR(corner.x, 0, 1e-5);
  EXPECT_NEAR(corner.y, 1, 1e-5);
  // The right half of the screen only: the same world height over half the pixels.
  cam.rect = {0.5f, 0, 0.5f, 1};
  EXPECT_NEAR(cam.aspect(), 8.0f / 9, 1e-6);
  Vec3 mid = cam.worldToScreenPoint({3, -1, 0});
  EXPECT_NEAR(mid.x, 1440, 1e-3);
  const Vec3 points[] = {{0, 0, 0}, {3.25f, 7.5f, 2}, {-12, -4, 10}, {100, 0.01f, 0}};
  for (Vec3 p : points) {
    Vec3 s = cam.worldToScreenPoint(p);
    Vec3 back = cam.screenToWorldPoint(s);
    EXPECT_NEAR(back.x, p.x, 1e-3 * std::max(1.0f, std::fabs(p.x)));
    EXPECT_NEAR(back.y, p.y, 1e-3);
    EXPECT_NEAR(back.z, p.z, 1e-5);
    Vec3 v = cam.worldToViewportPoint(p);
    Vec3 vs = cam.viewportToScreenPoint(v);
    EXPECT_NEAR(vs.x, s.x, 1e-2);
    Vec3 sv = cam.screenToViewportPoint(s);
    EXPECT_NEAR(sv.y, v.y, 1e-5);
  }
}

TEST(RenderCamera, MainIsTheTaggedOneElseTheFirst) {
  plat::testing::Harness h;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = h.make("ui").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &first);
  GameObject& m = h.make("main");
  m.setTag("MainCamera");
  Camera& tagged = m.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
}

class Watcher : public Component {
  PLAT_COMPONENT(Watcher)
 public:
  std::vector<std::string> seen;
  void onBecameVisible() override { seen.push_back("visible"); }
  void onBecameInvisible() override { seen.push_back("invisible"); }
};

TEST(RenderCamera, VisibilityCallbacksWhenBoundsEnterAndLeaveTheView) {
  plat::testing::Harness h;
  GameObject& camObj = h.make("cam");
  Camera& cam = camObj.addComponent<Camera>();
  cam.orthographicSize = 5;  // sees x ±8.89, y ±5
  GameObject& o = h.make("enemy");
  o.transform().setPosition({20, 0, 0});
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.setSprite("Default/Square");
  Watcher& w = o.addComponent<Watcher>();
  h.frame();
  EXPECT_TRUE(w.seen.empty());
  EXPECT_FALSE(sr.isVisible());
  // Its 1×1 box reaches into the view at x = 9.3 (left edge 8.8).
  o.transform().setPosition({9.3f, 0, 0});
  h.frame();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"visible"}));
  h.frames(3);
  EXPECT_EQ(w.seen.size(), 1u);
  o.transform().setPosition({9.5f, 0, 0});
  h.frame();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"visible", "invisible"}));
  // Disabling the renderer makes it invisible; a switched-off object hears nothing, and is seen
  // afresh when it returns.
  o.transform().setPosition({0, 0, 0});
  h.frame();
  sr.setEnabled(false);
  h.frame();
  EXPECT_EQ(w.seen.back(), "invisible");
  sr.setEnabled(true);
  h.frame();
  w.seen.clear();
  o.setActive(false);
  h.frame();
  EXPECT_TRUE(w.seen.empty());
  o.setActive(true);
  h.frame();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"visible"}));
  // The camera's culling mask leaves the object's layer out.
  o.layer = 3;
  cam.cullingMask = ~(1u << 3);
  h.frame();
  EXPECT_EQ(w.seen.back(), "invisible");
}

std::vector<std::string>& sightings() {
  static std::vector<std::string> s;
  return s;
}

class NamedWatcher : public Component {
  PLAT_COMPONENT(NamedWatcher)
 public:
  void onBecameVisible() override { sightings().push_back(gameObject().name() + "+"); }
  void onBecameInvisible() override { sightings().push_back(gameObject().name() + "-"); }
};

TEST(RenderCamera, VisibilityCallbacksGoOutInCreationOrderWhateverTheSwitchingOrder) {
  plat::testing::Harness h;
  h.make("cam").addComponent<Camera>().orthographicSize = 5;
  std::vector<SpriteRenderer*> rs;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    GameObject& o = h.make(name);
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.setSprite("Default/Square");
    o.addComponent<NamedWatcher>();
    rs.push_back(&sr);
  }
  sightings().clear();
  h.frame();
  using Seen = std::vector<std::string>;
  EXPECT_EQ(sightings(), (Seen{"a+", "b+", "c+", "d+", "e+"}));
  sightings().clear();
  for (int i : {3, 0, 4, 1}) rs[size_t(i)]->setEnabled(false);
  h.frame();
  EXPECT_EQ(sightings(), (Seen{"a-", "b-", "d-", "e-"}));
  sightings().clear();
  for (int i : {4, 1, 0, 3}) rs[size_t(i)]->setEnabled(true);
  h.frame();
  EXPECT_EQ(sightings(), (Seen{"a+", "b+", "d+", "e+"}));
  // Off and on again between two frames: nothing changed as far as anyone saw.
  sightings().clear();
  rs[2]->setEnabled(false);
  rs[2]->setEnabled(true);
  rs[1]->gameObject().setActive(false);
  rs[1]->gameObject().setActive(true);
  h.frame();
  EXPECT_TRUE(sightings().empty());
  EXPECT_TRUE(rs[1]->isVisible() && rs[2]->isVisible());
  // A renderer switched off and then its object: the object hears nothing, and is seen afresh
  // when both come back.
  rs[0]->setEnabled(false);
  rs[0]->gameObject().setActive(false);
  h.frame();
  EXPECT_TRUE(sightings().empty());
  EXPECT_FALSE(rs[0]->isVisible());
  rs[0]->gameObject().setActive(true);
  h.frame();
  EXPECT_TRUE(sightings().empty());
  rs[0]->setEnabled(true);
  h.frame();
  EXPECT_EQ(sightings(), Seen{"a+"});
  // Switched off while seen and destroyed before the next frame: no callback, nothing left.
  sightings().clear();
  rs[4]->setEnabled(false);
  h.world().destroyImmediate(rs[4]->gameObject());
  h.frame();
  EXPECT_TRUE(sightings().empty());
  EXPECT_EQ(RenderList::get().items().size(), 4u);
}

}  // namespace
