// The world's renderers through the desktop renderer: a camera, catalog and texture sprites
// (flipped), a textured mesh, world texts in every language and particles, photographed offscreen.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PngImage.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteCatalog.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

const Color kSky{0.05f, 0.1f, 0.2f, 1};

using Shot = desktoptest::PngImage;

bool sky(SDL_Color c) {
  return std::abs(c.r - 13) <= 2 && std::abs(c.g - 26) <= 2 && std::abs(c.b - 51) <= 2;
}

// The screen rectangle of a world box seen by the camera, shrunk by a pixel on each side.
Rect onScreen(const Camera& cam, Rect world) {
  Vec3 a = cam.worldToScreenPoint({world.x, world.y, 0});
  Vec3 b = cam.worldToScreenPoint({world.x + world.w, world.y + world.h, 0});
  return {a.x + 1, a.y + 1, b.x - a.x - 2, b.y - a.y - 2};
}

std::shared_ptr<Texture> twoColours(Rgba8 left, Rgba8 right, int w, int h) {
  auto t = Texture::create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel(x, y, x < w / 2 ? left : right);
  return t;
}

// A world with a main camera at the origin, drawn offscreen.
struct RenderModel : ::testing::Test {
  plat::testing::Harness h;
  std::unique_ptr<sdl::SdlBackend> backend;
  Camera* cam = nullptr;
  void SetUp() override {
    sdl::SdlBackend::Options o;
    o.offscreen = true;
    o.audio = false;
    o.fixedDelta = 1.0f / 60;
    backend = std::make_unique<sdl::SdlBackend>(h.context(), o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    auto& camObj = h.make("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    cam = &camObj.addComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = kSky;
  }
  // Runs `frames` frames and photographs the next one (null when that fails).
  std::unique_ptr<Shot> shoot(int frames) {
    auto dir =
        std::filesystem::temp_directory_path() / ("castle_model_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "model.png").string();
    backend->run(frames);
    backend->screenshotNextFrame(path);
    backend->frame();
    auto shot = backend->lastScreenshotOk() ? std::make_unique<Shot>(path) : nullptr;
    std::filesystem::remove_all(dir);
    return shot && shot->s ? std::move(shot) : nullptr;
  }
};

bool yellow(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 60; }
bool green(SDL_Color c) { return c.g > 150 && c.r < 60 && c.b < 60; }

}  // namespace

TEST_F(RenderModel, CamerasSpritesMeshesTextsAndParticlesReachTheScreen) {
  SpriteCatalog::get().loadText(
      R"({"sprites": {"hero_test": {"shape": "circle", "color": "#e03030", "label": "H",
                                    "size": [2, 2]}}})");
  auto& hero = h.make("hero");
  hero.transform().setPosition({-6, 2, 0});
  hero.addComponent<SpriteRenderer>().setSprite("hero_test");

  // A texture sprite, red on its left and blue on its right, shown mirrored.
  auto& flag = h.make("flag");
  flag.transform().setPosition({-3, 3, 0});
  auto& flagSprite = flag.addComponent<SpriteRenderer>();
  flagSprite.setSprite(Sprite::create(twoColours({255, 0, 0, 255}, {0, 0, 255, 255}, 2, 1),
                                      {0, 0, 2, 1}, {0.5f, 0.5f}, 1));
  flagSprite.flipX = true;

  auto& board = h.make("board");
  board.transform().setPosition({1, 3, 0});
  auto& mr = board.addComponent<MeshRenderer>();
  mr.mesh = Mesh::quad({2, 2});
  mr.material = Material::create(twoColours({255, 255, 0, 255}, {0, 200, 0, 255}, 4, 4));

  auto& sparks = h.make("sparks");
  sparks.transform().setPosition({5, 3, 0});
  auto& ps = sparks.addComponent<ParticleSystem>();
  ps.startSpeed = 0;
  ps.startSize = 0.5f;
  ps.rateOverTime = 300;
  ps.seed = 7;
  ps.startColor = Color(1, 1, 1, 1);
  ps.endColor = Color(1, 1, 1, 1);

  const char* lines[] = {"Defend the castle", "성을 지켜라", "城を守れ", "保卫城堡",
                         "¡Defiende el castillo!"};
  for (int i = 0; i < 5; ++i) {
    auto& t = h.make("line" + std::to_string(i));
    t.transform().setPosition({-8, -0.5f - float(i), 0});
    auto& tm = t.addComponent<TextMesh>();
    tm.text = lines[i];
    tm.characterSize = 0.8f;
    tm.anchor = TextAnchor::MiddleLeft;
    tm.alignment = TextAlignment::Left;
  }

  auto shot = shoot(5);
  ASSERT_TRUE(shot);
  auto red = [](SDL_Color c) { return c.r > 180 && c.g < 90 && c.b < 90; };
  auto blue = [](SDL_Color c) { return c.b > 200 && c.r < 60 && c.g < 60; };
  auto notSky = [](SDL_Color c) { return !sky(c); };

  EXPECT_GT(shot->share({20, 20, 1240, 680}, sky), 0.5f) << "the camera's background";
  EXPECT_GT(shot->share(onScreen(*cam, {-7, 1, 2, 2}), red), 0.5f) << "catalog sprite";
  // Flipped: blue now on the left, red on the right.
  EXPECT_GT(shot->share(onScreen(*cam, {-4, 2.5f, 1, 1}), blue), 0.95f) << "flipped sprite";
  EXPECT_GT(shot->share(onScreen(*cam, {-3, 2.5f, 1, 1}), red), 0.95f) << "flipped sprite";
  EXPECT_GT(shot->share(onScreen(*cam, {0, 2, 1, 2}), yellow), 0.95f) << "mesh texture";
  EXPECT_GT(shot->share(onScreen(*cam, {1, 2, 1, 2}), green), 0.95f) << "mesh texture";
  EXPECT_GT(shot->share(onScreen(*cam, {4.8f, 2.8f, 0.4f, 0.4f}), notSky), 0.9f) << "particles";
  for (int i = 0; i < 5; ++i) {
    float ink = shot->share(onScreen(*cam, {-8, -1 - float(i), 3, 1}), notSky);
    EXPECT_GT(ink, 0.05f) << lines[i];
    EXPECT_LT(ink, 0.8f) << lines[i];
  }
  EXPECT_EQ(shot->share(onScreen(*cam, {2, -4, 5, 3}), notSky), 0) << "nothing drawn there";
}

TEST_F(RenderModel, AScrolledRepeatingMaterialWrapsAround) {
  auto tex = twoColours({255, 255, 0, 255}, {0, 200, 0, 255}, 4, 4);
  tex->wrapMode = WrapMode::Repeat;
  auto& band = h.make("band");
  auto& mr = band.addComponent<MeshRenderer>();
  mr.mesh = Mesh::quad({4, 2});
  mr.material = Material::create(tex);
  mr.material->scroll({0.5f, 0});  // half a turn: the right half now comes first

  auto shot = shoot(0);
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->share(onScreen(*cam, {-2, -1, 2, 2}), green), 0.95f);
  EXPECT_GT(shot->share(onScreen(*cam, {0, -1, 2, 2}), yellow), 0.95f);
}

TEST_F(RenderModel, StretchedParticlesAreStreaksAlongTheirMotion) {
  // One particle at a time, flying right: drawn as a square, then as a streak four sizes long.
  for (bool stretch : {false, true}) {
    SCOPED_TRACE(stretch);
    auto& o = h.make(stretch ? "streak" : "dot");
    o.transform().setPosition({-2, 0, 0});
    o.transform().setLocalEulerAngles({0, 0, -90});  // "up" points right
    auto& ps = o.addComponent<ParticleSystem>();
    ps.startSpeed = 0.5f;
    ps.startSize = 0.4f;
    ps.shapeAngle = 0;
    ps.rateOverTime = 0;
    ps.startLifetime = 100;
    ps.startColor = ps.endColor = Color(1, 1, 1, 1);
    ps.stretch = stretch;
    ps.lengthScale = 4;
    ps.velocityScale = 0;
    h.frame();
    ps.emit(1);
    auto shot = shoot(1);
    ASSERT_TRUE(shot);
    auto lit = [](SDL_Color c) { return !sky(c); };
    // Well right of the particle's own square: lit only for the streak.
    const float beyond = shot->share(onScreen(*cam, {-1.5f, -0.1f, 0.3f, 0.2f}), lit);
    if (stretch)
      EXPECT_GT(beyond, 0.5f);
    else
      EXPECT_EQ(beyond, 0);
    h.world().destroy(o);
  }
}
