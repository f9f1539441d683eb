// The desktop renderer photographed: a small scene with a sprite, a mesh on a code-made texture,
// a filled image and a text line in each of the game's five languages, drawn with SDL's
// offscreen video driver and software renderer and read back from the PNG.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "PngImage.hpp"
#include "core/Localization.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/backend/sdl/TextRenderer.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/scene/World.hpp"

using namespace plat;
using namespace plat::sdl;

namespace {

const Color kBackground{0.1f, 0.12f, 0.16f, 1};

struct Ink {
  int w = 0, h = 0;
  std::vector<uint8_t> on;  // 1 where the pixel is ink
  int count() const {
    int n = 0;
    for (auto v : on) n += v;
    return n;
  }
};

using Png = desktoptest::PngImage;

bool isBackground(SDL_Color c) {
  auto near = [](Uint8 v, float f) { return std::abs(int(v) - int(std::lround(f * 255))) <= 2; };
  return near(c.r, kBackground.r) && near(c.g, kBackground.g) && near(c.b, kBackground.b);
}

// The ink of a white-on-background region, cropped to its bounding box.
Ink crop(const std::vector<uint8_t>& on, int w, int h) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (on[size_t(y * w + x)]) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  Ink ink;
  if (x1 < 0) return ink;
  ink.w = x1 - x0 + 1;
  ink.h = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) ink.on.push_back(on[size_t(y * w + x)]);
  return ink;
}

Ink inkOfScreen(const Png& png, Rect r) {
  int w = int(r.w), h = int(r.h);
  std::vector<uint8_t> on(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int wx = int(r.x) + x, wy = png.s->h - int(r.y + r.h) + y;
      on[size_t(y * w + x)] = png.at(wx, wy).r > 128;
    }
  return crop(on, w, h);
}

Ink inkOfText(const TextRenderer& t, const std::string& s, int size) {
  SDL_Surface* surf = t.rasterize({{s, Color(1, 1, 1, 1)}}, size, TextAlign::MiddleLeft, 0);
  if (!surf) return {};
  std::vector<uint8_t> on(size_t(surf->w * surf->h));
  for (int y = 0; y < surf->h; ++y)
    for (int x = 0; x < surf->w; ++x) {
      uint32_t argb = static_cast<const uint32_t*>(
          surf->pixels)[size_t(y) * size_t(surf->pitch / 4) + size_t(x)];
      // The same threshold as on screen: white at this coverage over the background.
      float a = float(argb >> 24) / 255.0f;
      on[size_t(y * surf->w + x)] = kBackground.r * 255 * (1 - a) + 255 * a > 128;
    }
  Ink ink = crop(on, surf->w, surf->h);
  SDL_FreeSurface(surf);
  return ink;
}

// Share of ink pixels the two agree on, at the best placement within a pixel either way
// (edge pixels of smoothed glyphs may tip over the ink threshold on one side only).
double likeness(const Ink& a, const Ink& b) {
  double best = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int same = 0, any = 0;
      for (int y = std::min(0, dy); y < std::max(a.h, b.h + dy); ++y)
        for (int x = std::min(0, dx); x < std::max(a.w, b.w + dx); ++x) {
          bool pa = x >= 0 && y >= 0 && x < a.w && y < a.h && a.on[size_t(y * a.w + x)];
          int bx = x - dx, by = y - dy;
          bool pb = bx >= 0 && by >= 0 && bx < b.w && by < b.h && b.on[size_t(by * b.w + bx)];
          if (pa || pb) {
            ++any;
            if (pa == pb) ++same;
          }
        }
      if (any) best = std::max(best, double(same) / any);
    }
  return best;
}

struct Line {
  const char* language;
  std::string text;
  bool cjk;
};

// One real key of the game's text tables, in each of the five languages.
constexpr const char* kShownKey = "Title2XTxt";

std::string tableText(const char* table) {
  std::ifstream in(std::string(CASTLE_ASSETS_DIR) + "/text/" + table + ".txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto t = Localization::ParseTable(ss.str());
  auto it = t.find(kShownKey);
  return it == t.end() ? std::string() : it->second;
}

const Line kLines[] = {
    {"default", tableText("en"), false},     {"Korean", tableText("ko"), true},
    {"Japanese", tableText("ja"), true},     {"Chinese", tableText("zh-Hans"), true},
    {"Spanish", tableText("es"), false},
};
constexpr int kFontSize = 40;

Rect lineRect(int i) { return {40, 430.0f - 80.0f * float(i), 900, 64}; }

struct Screenshot : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() / ("castle_shot_" + std::to_string(::getpid())))
              .string();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
};

const Rect kSprite{60, 560, 120, 120};
const Rect kMesh{240, 560, 160, 120};
const Rect kImage{460, 580, 400, 80};

}  // namespace

TEST_F(Screenshot, EveryElementDrawsAndTheAsianLinesDrawRealGlyphs) {
  Context ctx;
  SdlBackend::Options o;
  o.offscreen = true;
  o.audio = false;
  o.fixedDelta = 1.0f / 60;
  SdlBackend backend(ctx, o);
  ASSERT_TRUE(backend.ok()) << backend.error();
  backend.renderer().art().setLook("hero_archer", {Shape::Circle, Color(0.9f, 0.2f, 0.2f), "A"});

  // A 4×4 checker of red and yellow, made by code.
  PixelImage checker;
  checker.width = checker.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool red = (x + y) % 2 == 0;
      checker.rgba.insert(checker.rgba.end(), {255, uint8_t(red ? 0 : 255), 0, 255});
    }
  checker.version = newPixelVersion();

  backend.addDrawSource([&](DrawList& list) {
    list.background = kBackground;
    SpriteCmd sprite;
    sprite.sprite = "hero_archer";
    sprite.center = kSprite.center();
    sprite.size = {kSprite.w, kSprite.h};
    list.cmds.push_back(sprite);
    MeshCmd mesh;
    mesh.positions = {{kMesh.x, kMesh.y},
                      {kMesh.x + kMesh.w, kMesh.y},
                      {kMesh.x + kMesh.w, kMesh.y + kMesh.h},
                      {kMesh.x, kMesh.y + kMesh.h}};
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.texture = &checker;
    list.cmds.push_back(mesh);
    ImageCmd bar;
    bar.rect = kImage;
    bar.color = Color(0.1f, 0.8f, 0.2f);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    list.cmds.push_back(bar);
    for (int i = 0; i < 5; ++i) {
      TextCmd t;
      t.runs = {{kLines[i].text, Color(1, 1, 1, 1)}};
      t.rect = lineRect(i);
      t.fontSize = kFontSize;
      t.align = TextAlign::MiddleLeft;
      list.cmds.push_back(t);
    }
  });
  std::string path = dir + "/scene.png";
  backend.frame();
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  Png png(path);
  ASSERT_TRUE(png.s) << IMG_GetError();
  ASSERT_EQ(png.s->w, 1280);
  ASSERT_EQ(png.s->h, 720);

  auto notBg = [](SDL_Color c) { return !isBackground(c); };
  auto reddish = [](SDL_Color c) { return c.r > 180 && c.g < 90 && c.b < 90; };
  auto yellow = [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 60; };
  auto green = [](SDL_Color c) { return c.g > 150 && c.r < 80; };
  float area;

  // The sprite: its catalog colour fills much of its box (a circle with a label).
  area = kSprite.w * kSprite.h;
  EXPECT_GT(png.countIn(kSprite, reddish), area * 0.4f);
  EXPECT_GT(png.countIn(kSprite, notBg), area * 0.55f);

  // The mesh shows its texture through the UVs: both checker colours, each near half.
  area = kMesh.w * kMesh.h;
  EXPECT_NEAR(png.countIn(kMesh, reddish), area * 0.5f, area * 0.05f);
  EXPECT_NEAR(png.countIn(kMesh, yellow), area * 0.5f, area * 0.05f);

  // The image is filled to a quarter from the left; the rest shows the background.
  Rect filled{kImage.x, kImage.y, kImage.w * 0.25f, kImage.h};
  Rect empty{kImage.x + kImage.w * 0.25f + 1, kImage.y, kImage.w * 0.75f - 1, kImage.h};
  EXPECT_GT(png.countIn(filled, green), filled.w * filled.h * 0.97f);
  EXPECT_EQ(png.countIn(empty, notBg), 0);

  // Every text line puts ink in its box; the Asian ones are the main font's real glyphs,
  // not boxes from a font lacking them.
  TextRenderer real;
  TextRenderer lacking(TextRenderer::kDejaVu, "");
  for (int i = 0; i < 5; ++i) {
    const Line& l = kLines[i];
    Rect r = lineRect(i);
    EXPECT_GT(png.countIn(r, notBg), 200) << l.language;
    if (!l.cjk) continue;
    for (uint32_t cp : decodeUtf8(l.text))
      EXPECT_TRUE(real.hasGlyph(cp)) << l.language << " " << cp;
    Ink shown = inkOfScreen(png, r);
    Ink expected = inkOfText(real, l.text, kFontSize);
    Ink boxes = inkOfText(lacking, l.text, kFontSize);
    ASSERT_GT(shown.count(), 0) << l.language;
    EXPECT_GT(likeness(shown, expected), 0.9) << l.language;
    EXPECT_LT(likeness(shown, boxes), 0.5) << l.language;
  }
}

TEST_F(Screenshot, ATallWindowLetterboxesTheView) {
  Context ctx;
  SdlBackend::Options o;
  o.offscreen = true;
  o.audio = false;
  o.width = 800;
  o.height = 800;
  SdlBackend backend(ctx, o);
  ASSERT_TRUE(backend.ok()) << backend.error();
  EXPECT_EQ(ctx.device().screenWidth, 800);
  EXPECT_EQ(ctx.device().screenHeight, 450);
  backend.addDrawSource([](DrawList& list) {
    list.background = kBackground;
    // A full-view image: it must stop at the view's edges.
    ImageCmd all;
    all.rect = {0, 0, 800, 450};
    all.color = Color(1, 1, 1);
    list.cmds.emplace_back(std::move(all));
  });
  std::string path = dir + "/tall.png";
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  Png png(path);
  ASSERT_TRUE(png.s);
  auto black = [](SDL_Color c) { return c.r == 0 && c.g == 0 && c.b == 0; };
  auto white = [](SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; };
  EXPECT_TRUE(black(png.at(400, 100)));  // upper bar (175 rows)
  EXPECT_TRUE(black(png.at(400, 700)));  // lower bar
  EXPECT_TRUE(white(png.at(400, 400)));
  EXPECT_TRUE(white(png.at(0, 175)));
  EXPECT_TRUE(white(png.at(799, 624)));
  EXPECT_TRUE(black(png.at(799, 625)));
}

TEST_F(Screenshot, TheDeveloperOverlayDrawsOverTheGame) {
  Context ctx;
  SdlBackend::Options o;
  o.offscreen = true;
  o.audio = false;
  o.fixedDelta = 1.0f / 60;
  SdlBackend backend(ctx, o);
  ASSERT_TRUE(backend.ok()) << backend.error();
  ctx.world().createObject("castle");
  // F1, as the window would receive it.
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  f1.key.windowID = SDL_GetWindowID(backend.window());
  SDL_PushEvent(&f1);
  backend.run(3);  // the GUI sizes a new window before it shows it
  EXPECT_TRUE(backend.overlay().visible);
  std::string path = dir + "/overlay.png";
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  Png png(path);
  ASSERT_TRUE(png.s);
  auto notBg = [](SDL_Color c) { return !isBackground(c); };
  // The overlay's window sits at the upper left.
  EXPECT_GT(png.countIn({60, 560, 200, 100}, notBg), 2000);
  EXPECT_EQ(png.countIn({700, 0, 580, 200}, notBg), 0);
}
