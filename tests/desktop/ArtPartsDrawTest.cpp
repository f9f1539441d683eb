// Pictures the desktop renderer draws in pieces: a nine-sliced frame keeps its border's width
// however big its image, a hollow one keeps its image's own colour within, a composed one draws its parts in
// their places, and a repeated ground
// shows its picture at its own size, copy after copy, the hexagonal grid's odd columns half a
// picture lower, its texels as they are.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PngImage.hpp"
#include "VirtualDisplay.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/context/Context.hpp"
#include "platform/render/ArtMap.hpp"

using namespace plat;
using namespace plat::sdl;

namespace {

namespace fs = std::filesystem;

// A w × h picture coloured by `paint(x, y)` (rows from the top) as 0xRRGGBBAA.
template <class F>
bool savePicture(const fs::path& file, int w, int h, F paint) {
  return desktoptest::writePng(file.string(), w, h, [&](int x, int y) {
    const uint32_t c = paint(x, y);
    return SDL_Color{uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
  });
}

bool red(SDL_Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool blue(SDL_Color c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool green(SDL_Color c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool yellow(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 60; }

TEST(ArtPartsDraw, FramesKeepTheirBordersAndGroundsRepeatAtTheirOwnSize) {
  const fs::path dir = fs::temp_directory_path() / ("castle_pieces_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A 10 × 10 frame: a 2-pixel red border around blue.
  ASSERT_TRUE(savePicture(dir / "frame.png", 10, 10, [](int x, int y) -> uint32_t {
    return x < 2 || y < 2 || x > 7 || y > 7 ? 0xff0000ffu : 0x0000ffffu;
  }));
  // A 4 × 4 ground: green above, yellow below.
  ASSERT_TRUE(savePicture(dir / "ground.png", 4, 4,
              [](int, int y) -> uint32_t { return y < 2 ? 0x00ff00ffu : 0xffff00ffu; }));
  Context ctx;
  std::vector<std::string> errors;
  ArtLibrary::get().use(ArtMap::read(
      "{\"root\": \"" + dir.string() + "\", \"sprites\": {"
          "\"ui/frame\": {\"image\": \"frame.png\", \"slice\": [2, 2, 2, 2], \"scale\": 5},"
          "\"ui/hollow\": {\"image\": \"frame.png\", \"slice\": [2, 2, 2, 2], \"scale\": 5,"
          " \"hollow\": true},"
          "\"ground/square\": {\"image\": \"ground.png\", \"tile\": \"square\", \"scale\": 10},"
          "\"ground/hex\": {\"image\": \"ground.png\", \"tile\": \"hex\", \"scale\": 10},"
          "\"ui/composed\": {\"layers\": [{\"sprite\": \"ground/square\"},"
          " {\"sprite\": \"ui/frame\", \"rect\": [0.5, 0, 0.5, 1]}]}}}",
      "art.json", errors));
  ASSERT_TRUE(errors.empty()) << errors.front();
  SdlBackend::Options o;
  o.offscreen = true;
  o.audio = false;
  o.width = 800;
  o.height = 450;
  SdlBackend backend(ctx, o);
  ASSERT_TRUE(backend.ok()) << backend.error();
  backend.addDrawSource([](DrawList& list) {
    list.background = Color(0, 0, 0, 1);
    ImageCmd frame;
    frame.rect = {50, 250, 400, 150};
    frame.sprite = "ui/frame";
    frame.color = Color(1, 1, 1, 1);
    list.cmds.push_back(frame);
    // The hollow one keeps the image's own colour within its border.
    frame.rect = {50, 50, 400, 150};
    frame.sprite = "ui/hollow";
    frame.color = Color(0, 1, 0, 1);
    list.cmds.push_back(frame);
    // A composed picture: the ground over all of it, the frame on its right half.
    frame.rect = {500, 300, 250, 100};
    frame.sprite = "ui/composed";
    frame.color = Color(1, 1, 1, 1);
    list.cmds.push_back(frame);
    for (auto [name, y] : {std::pair{"ground/square", 50.0f}, std::pair{"ground/hex", 150.0f}}) {
      SpriteCmd c;
      c.sprite = name;
      c.center = {650, y + 40};  // a 200 × 80 box from (550, y)
      c.size = {200, 80};
      c.color = Color(1, 1, 1, 1);
      list.cmds.push_back(c);
    }
  });
  const std::string path = (dir / "pieces.png").string();
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  desktoptest::PngImage png(path);
  ASSERT_TRUE(png.s);
  // The frame: a 10-pixel border (2 picture pixels × 5) on every side, blue within, over the
  // whole 400 × 150 (stretched whole, its border would be 80 pixels wide).
  for (auto [x, y] : {std::pair{55, 325}, std::pair{445, 325}, std::pair{250, 255},
                      std::pair{250, 395}})
    EXPECT_TRUE(red(png.atView(x, y))) << x << "," << y;
  for (auto [x, y] : {std::pair{65, 325}, std::pair{435, 325}, std::pair{250, 265},
                      std::pair{250, 385}, std::pair{250, 325}})
    EXPECT_TRUE(blue(png.atView(x, y))) << x << "," << y;
  EXPECT_FALSE(red(png.atView(45, 325)) || blue(png.atView(45, 325))) << "nothing outside";
  EXPECT_TRUE(red(png.atView(55, 125)) && red(png.atView(250, 195)));
  EXPECT_TRUE(green(png.atView(250, 125)) && green(png.atView(65, 125)));
  // Square copies 40 pixels tall from the box's bottom (50): yellow 50-70, green 70-90, ...
  for (int x : {555, 605, 745}) {
    EXPECT_TRUE(yellow(png.atView(x, 55))) << x;
    EXPECT_TRUE(green(png.atView(x, 85))) << x;
    EXPECT_TRUE(yellow(png.atView(x, 95))) << x;
  }
  EXPECT_FALSE(yellow(png.atView(650, 135)) || green(png.atView(650, 135))) << "cut at the top";
  // Hexagonal: column 0 from x 550 as the square ones, column 1 (580-620, alone from 590 to 610) 20 lower.
  EXPECT_TRUE(yellow(png.atView(560, 155)));
  EXPECT_TRUE(green(png.atView(600, 155)));
  EXPECT_TRUE(yellow(png.atView(600, 175)));
  EXPECT_TRUE(yellow(png.atView(510, 305)) && green(png.atView(510, 325)));
  EXPECT_TRUE(blue(png.atView(690, 350)) && red(png.atView(745, 350)));
  EXPECT_EQ(backend.renderer().atlas().pictures(), 2u) << "each picture read once";
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A 640 × 360 window on the display (else offscreen) at a fixed step, without sound or gui.
SdlBackend::Options windowOf640x360(bool onDisplay) {
  SdlBackend::Options o;
  o.offscreen = !onDisplay;
  o.audio = false;
  o.gui = false;
  o.fixedDelta = 1.0f / 60;
  o.width = 640;
  o.height = 360;
  return o;
}

// Uses an art map of `sprites` (its "sprites" members) with the pictures in `dir`; false, with
// the map's first error, when it does not read.
::testing::AssertionResult useSprites(const fs::path& dir, const std::string& sprites) {
  std::vector<std::string> errors;
  ArtLibrary::get().use(ArtMap::read(
      "{\"root\": \"" + dir.string() + "\", \"sprites\": {" + sprites + "}}", "art.json", errors));
  if (errors.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << errors.front();
}

// The next frame drawn and written to `file`; its path.
std::string photograph(SdlBackend& backend, const fs::path& file) {
  backend.screenshotNextFrame(file.string());
  backend.frame();
  EXPECT_TRUE(backend.lastScreenshotOk());
  return file.string();
}

// A ground drawn first over the view is composed once into a texture of its own and copied from
// then on: the copy looks exactly like the pieces drawn one by one (soft edges blended over the
// background, a box at fractions of a pixel), what is drawn over it stays over it, and a ground
// that changes is drawn in pieces again until it holds still.
void checkComposedGround(bool onDisplay) {
  const fs::path dir = fs::temp_directory_path() / ("castle_ground_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A 6 × 6 ground with a half-clear edge and colours that vary, so that any difference in the
  // blending or the sampling shows.
  ASSERT_TRUE(savePicture(dir / "ground.png", 6, 6, [](int x, int y) -> uint32_t {
    const uint32_t a = x == 0 || y == 5 ? 0x80u : 0xffu;
    return uint32_t(40 * x) << 24 | uint32_t(200 - 30 * y) << 16 | uint32_t(90 + 20 * x) << 8 | a;
  }));
  Context ctx;
  ASSERT_TRUE(useSprites(dir,
      "\"ground/hex\": {\"image\": \"ground.png\", \"tile\": \"hex\", \"scale\": 7.3},"
      "\"ground/square\": {\"image\": \"ground.png\", \"tile\": \"square\", \"scale\": 5},"
      "\"picture\": {\"image\": \"ground.png\"}"));
  SdlBackend backend(ctx, windowOf640x360(onDisplay));
  ASSERT_TRUE(backend.ok()) << backend.error();
  if (onDisplay && backend.rendererName() == "software")
    GTEST_SKIP() << "the display offers only the software renderer";
  SCOPED_TRACE(backend.rendererName());
  Color tint(1, 1, 1, 1);
  backend.addDrawSource([&tint](DrawList& list) {
    list.background = Color(0.3f, 0.1f, 0.5f, 1);
    SpriteCmd ground;
    ground.sprite = "ground/hex";
    ground.center = {320.37f, 181.71f};
    ground.size = {600.5f, 330.25f};
    ground.color = tint;
    list.cmds.push_back(ground);
    SpriteCmd over = ground;  // a square ground within it, composed with it
    over.sprite = "ground/square";
    over.center = {100, 100};
    over.size = {60, 40};
    list.cmds.push_back(over);
    // A picture over them, the first thing after the grounds: they are settled while its own
    // place on its page is set, which must not move theirs.
    ImageCmd picture;
    picture.sprite = "picture";
    picture.rect = {400, 200, 60, 60};
    picture.color = Color(1, 1, 1, 1);
    list.cmds.push_back(picture);
  });
  auto shot = [&](const std::string& name) { return photograph(backend, dir / name); };
  auto samePixels = [](const std::string& a, const std::string& b) {
    desktoptest::PngImage x(a), y(b);
    if (!x.s || !y.s || x.s->w != y.s->w || x.s->h != y.s->h) return false;
    for (int py = 0; py < x.s->h; ++py)
      for (int px = 0; px < x.s->w; ++px) {
        const SDL_Color p = x.at(px, py), q = y.at(px, py);
        if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
      }
    return true;
  };
  const uint64_t composed0 = backend.renderer().counts().groundsComposed;
  const std::string pieces = shot("pieces.png");  // the first frame: drawn in pieces
  EXPECT_EQ(backend.renderer().counts().groundsComposed, composed0);
  const std::string composed = shot("composed.png");  // the same again: composed
  const std::string copied = shot("copied.png");      // and copied
  EXPECT_EQ(backend.renderer().counts().groundsComposed, composed0 + 1);
  EXPECT_TRUE(samePixels(pieces, composed));
  EXPECT_TRUE(samePixels(pieces, copied));
  // Tinted, it is drawn in pieces for a frame, then composed anew.
  tint = Color(1, 0.5f, 0.8f, 1);
  const std::string tinted = shot("tinted.png");
  EXPECT_FALSE(samePixels(pieces, tinted));
  shot("tinted2.png");
  const std::string tintedCopy = shot("tinted3.png");
  EXPECT_EQ(backend.renderer().counts().groundsComposed, composed0 + 2);
  EXPECT_TRUE(samePixels(tinted, tintedCopy));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(ArtPartsDraw, AGroundDrawnFirstIsComposedOnceAndLooksTheSameAsItsPieces) {
  checkComposedGround(false);
}

// Runs `check(true)` with SDL's default renderer on a virtual display of its own (Mesa's
// OpenGL), what players get.
template <class F>
void onDefaultRenderer(F check) {
  const std::string xvfb = desktoptest::xvfbProgram();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to try";
  desktoptest::VirtualDisplay x;
  if (!x.start(xvfb)) GTEST_SKIP() << x.error;
  const char* keep = std::getenv("DISPLAY");
  const std::string old = keep ? keep : "";
  ::setenv("DISPLAY", (":" + std::to_string(x.display)).c_str(), 1);
  for (const char* hint :
       {SDL_HINT_VIDEODRIVER, SDL_HINT_RENDER_DRIVER, SDL_HINT_FRAMEBUFFER_ACCELERATION})
    SDL_ResetHint(hint);
  check(true);
  if (keep)
    ::setenv("DISPLAY", old.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

TEST(ArtPartsDraw, AComposedGroundLooksTheSameAsItsPiecesOnTheDefaultRenderer) {
  onDefaultRenderer(checkComposedGround);
}

// A ground repeats its picture at its own size, at fractions of a pixel as its box lies: every
// pixel it covers shows one of its texels as it is, never a mix of neighbours (filtered, the
// hexagons' soft edges mixed with the clear texels around the picture and the castle floor
// showed a grid of dark lines on the default renderer). So whether the ground is composed (drawn
// first) or drawn in pieces over something else (a backdrop before it), and whatever the
// renderer; the picture beside it on its page keeps its filtering.
void checkGroundTexels(bool onDisplay) {
  const fs::path dir = fs::temp_directory_path() / ("castle_texels_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Columns of pure red and pure blue: any filtering at a fraction of a pixel mixes them.
  ASSERT_TRUE(savePicture(dir / "stripes.png", 8, 8, [](int x, int) -> uint32_t {
    return x % 2 == 0 ? 0xff0000ffu : 0x0000ffffu;
  }));
  Context ctx;
  ASSERT_TRUE(useSprites(dir,
      "\"ground/hex\": {\"image\": \"stripes.png\", \"tile\": \"hex\"},"
      "\"picture\": {\"image\": \"stripes.png\", \"stretch\": true}"));
  SdlBackend backend(ctx, windowOf640x360(onDisplay));
  ASSERT_TRUE(backend.ok()) << backend.error();
  if (onDisplay && backend.rendererName() == "software")
    GTEST_SKIP() << "the display offers only the software renderer";
  SCOPED_TRACE(backend.rendererName());
  bool backdropFirst = false;
  const Rect ground{26.6667f, 20.4f, 280.3f, 300.2f};
  backend.addDrawSource([&](DrawList& list) {
    list.background = Color(0, 1, 0, 1);
    if (backdropFirst) {
      ImageCmd backdrop;  // far from the ground, stretched: filtered as before
      backdrop.sprite = "picture";
      backdrop.rect = {400.5f, 100.25f, 200, 150};
      backdrop.color = Color(1, 1, 1, 1);
      list.cmds.push_back(backdrop);
    }
    SpriteCmd floor;
    floor.sprite = "ground/hex";
    floor.center = ground.center();
    floor.size = {ground.w, ground.h};
    floor.color = Color(1, 1, 1, 1);
    list.cmds.push_back(floor);
  });
  // The pixels within the ground's box (a pixel clear of its edges) that are neither of its
  // colours, and whether the backdrop shows mixes (it is filtered).
  auto look = [&](const std::string& name, bool& backdropMixed) {
    const std::string path = (dir / name).string();
    backend.screenshotNextFrame(path);
    backend.frame();
    EXPECT_TRUE(backend.lastScreenshotOk());
    desktoptest::PngImage shot(path);
    int mixed = 0;
    backdropMixed = false;
    if (!shot.s) return -1;
    for (int py = 0; py < shot.s->h; ++py)
      for (int px = 0; px < shot.s->w; ++px) {
        const SDL_Color c = shot.at(px, py);
        const bool pure = (c.r == 255 && c.g == 0 && c.b == 0) || (c.r == 0 && c.g == 0 && c.b == 255);
        const float x = float(px) + 0.5f, y = float(360 - py) - 0.5f;
        if (x > ground.x + 1 && x < ground.x + ground.w - 1 && y > ground.y + 1 &&
            y < ground.y + ground.h - 1 && !pure)
          ++mixed;
        if (x > 402 && x < 598 && y > 102 && y < 248 && !pure && c.g < 100) backdropMixed = true;
      }
    return mixed;
  };
  bool backdropMixed = false;
  EXPECT_EQ(look("pieces.png", backdropMixed), 0);  // the first frame: in pieces
  EXPECT_EQ(look("composed.png", backdropMixed), 0);
  EXPECT_EQ(look("copied.png", backdropMixed), 0);
  backdropFirst = true;
  EXPECT_EQ(look("over.png", backdropMixed), 0);
  EXPECT_EQ(look("over2.png", backdropMixed), 0);
  // The backdrop's stripes, stretched 25 times at a fraction of a pixel, blend where they meet
  // on a filtering renderer.
  if (onDisplay) {
    EXPECT_TRUE(backdropMixed);
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(ArtPartsDraw, AGroundShowsItsTexelsAsTheyAre) { checkGroundTexels(false); }

TEST(ArtPartsDraw, AGroundShowsItsTexelsAsTheyAreOnTheDefaultRenderer) {
  onDefaultRenderer(checkGroundTexels);
}

// A nine-sliced frame's pieces meet exactly wherever its box lies: at fractions of a pixel (a
// button a third of a pixel in, as the lobby's are) no column or row of pixels between two
// pieces is left showing what lies behind, whichever renderer draws it, hollow or not.
void checkSeamlessFrames(bool onDisplay) {
  const fs::path dir = fs::temp_directory_path() / ("castle_seams_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(savePicture(dir / "white.png", 60, 60, [](int, int) { return 0xffffffffu; }));
  Context ctx;
  ASSERT_TRUE(useSprites(dir,
      "\"ui/frame\": {\"image\": \"white.png\", \"slice\": [8, 8, 8, 8], \"scale\": 1.5},"
      "\"ui/hollow\": {\"image\": \"white.png\", \"slice\": [8, 8, 8, 8], \"scale\": 1.5,"
      " \"hollow\": true}"));
  SdlBackend backend(ctx, windowOf640x360(onDisplay));
  ASSERT_TRUE(backend.ok()) << backend.error();
  if (onDisplay && backend.rendererName() == "software")
    GTEST_SKIP() << "the display offers only the software renderer";
  SCOPED_TRACE(backend.rendererName());
  // Boxes at thirds, sixths and odd fractions of a pixel, each drawn plain and hollow.
  const Rect boxes[] = {
      {13.3333f, 20.3333f, 146.6667f, 60.f},   {180.1667f, 20.5f, 122.8f, 58.6667f},
      {330.6667f, 20.25f, 133.3333f, 61.3333f}, {480.4f, 20.6f, 101.1f, 40.7f},
      {13.5f, 100.5f, 99.f, 50.25f},           {130.2f, 100.1f, 200.3f, 77.7f},
      {350.7f, 100.9f, 60.6f, 33.3f},          {430.3333f, 100.6667f, 180.3333f, 69.6667f}};
  backend.addDrawSource([&](DrawList& list) {
    list.background = Color(0, 0, 0, 1);
    for (const char* sprite : {"ui/frame", "ui/hollow"})
      for (Rect b : boxes) {
        ImageCmd frame;
        frame.sprite = sprite;
        frame.rect = b;
        if (sprite[3] == 'h') frame.rect.y += 180;
        frame.color = Color(1, 0, 0, 1);
        list.cmds.push_back(frame);
      }
  });
  const std::string path = (dir / "frames.png").string();
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  desktoptest::PngImage shot(path);
  ASSERT_TRUE(shot.s);
  // Every pixel a pixel clear of a box's edges is the frame's (white border, red within).
  for (int hollow = 0; hollow < 2; ++hollow)
    for (Rect b : boxes) {
      if (hollow) b.y += 180;
      const Rect inside{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
      int gaps = 0;
      for (int py = 0; py < 360; ++py)
        for (int px = 0; px < 640; ++px) {
          const float x = float(px) + 0.5f, y = float(360 - py) - 0.5f;
          const SDL_Color c = shot.at(px, py);
          if (x > inside.x && x < inside.x + inside.w && y > inside.y && y < inside.y + inside.h &&
              c.r < 200)
            ++gaps;
        }
      EXPECT_EQ(gaps, 0) << (hollow ? "hollow " : "") << b.x << "," << b.y << " " << b.w << "x"
                         << b.h;
    }
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(ArtPartsDraw, TheNineSlicesOfAFrameMeetWithoutASeam) { checkSeamlessFrames(false); }

TEST(ArtPartsDraw, TheNineSlicesOfAFrameMeetWithoutASeamOnTheDefaultRenderer) {
  onDefaultRenderer(checkSeamlessFrames);
}

// Work the frame leaves out: under an opaque ground that covers the whole window (its copy once
// composed) the clear and the background fill are not made, and the picture stays the same;
// under one that leaves part of the view showing they still are.
TEST(ArtPartsDraw, AnOpaqueGroundOverTheWholeViewLeavesOutTheClearAndTheBackground) {
  const fs::path dir = fs::temp_directory_path() / ("castle_cover_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(savePicture(dir / "ground.png", 6, 6, [](int x, int y) -> uint32_t {
    return uint32_t(40 * x) << 24 | uint32_t(200 - 30 * y) << 16 | 0x5000ffu;
  }));
  Context ctx;
  ASSERT_TRUE(useSprites(dir, "\"ground/square\": {\"image\": \"ground.png\", \"tile\": "
                              "\"square\", \"scale\": 5}"));
  SdlBackend backend(ctx, windowOf640x360(false));
  ASSERT_TRUE(backend.ok()) << backend.error();
  Vec2 size{640, 360};
  backend.addDrawSource([&size](DrawList& list) {
    list.background = Color(0.3f, 0.1f, 0.5f, 1);
    SpriteCmd ground;
    ground.sprite = "ground/square";
    ground.center = {320, 180};
    ground.size = size;
    ground.color = Color(1, 1, 1, 1);
    list.cmds.push_back(ground);
  });
  auto passes = [&] { return backend.renderer().counts().backgroundPasses; };
  auto shot = [&](const std::string& name) {
    return desktoptest::PngImage(photograph(backend, dir / name));
  };
  uint64_t before = passes();
  desktoptest::PngImage pieces = shot("pieces.png");  // drawn in pieces over the background
  EXPECT_EQ(passes(), before + 2);
  backend.frame();  // composed
  before = passes();
  desktoptest::PngImage copied = shot("copied.png");
  EXPECT_EQ(passes(), before);
  ASSERT_TRUE(pieces.s && copied.s);
  int differ = 0;
  for (int y = 0; y < pieces.s->h; ++y)
    for (int x = 0; x < pieces.s->w; ++x) {
      const SDL_Color p = pieces.at(x, y), q = copied.at(x, y);
      differ += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  EXPECT_EQ(differ, 0);
  // A ground short of the window's edge: the background still shows beside it.
  size = {600, 360};
  for (int i = 0; i < 3; ++i) backend.frame();
  before = passes();
  desktoptest::PngImage partly = shot("partly.png");
  EXPECT_EQ(passes(), before + 2);
  ASSERT_TRUE(partly.s);
  const SDL_Color edge = partly.atView(636, 180);
  EXPECT_TRUE(edge.r == 77 && edge.g == 26 && edge.b == 128)
      << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The software renderer draws a picture's box trimmed to what it shows (and a texel around it),
// as the others do, and what it shows lands where it did.
TEST(ArtPartsDraw, TheSoftwareRendererDrawsOnlyTheShownPartOfAPicture) {
  const fs::path dir = fs::temp_directory_path() / ("castle_trim_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // 20 × 20, clear but for a red 4 × 4 square in the middle.
  ASSERT_TRUE(savePicture(dir / "dot.png", 20, 20, [](int x, int y) -> uint32_t {
    return x >= 8 && x < 12 && y >= 8 && y < 12 ? 0xff0000ffu : 0;
  }));
  Context ctx;
  ASSERT_TRUE(useSprites(dir, "\"dot\": {\"image\": \"dot.png\"}"));
  SdlBackend backend(ctx, windowOf640x360(false));
  ASSERT_TRUE(backend.ok()) << backend.error();
  ASSERT_EQ(backend.rendererName(), "software");
  backend.addDrawSource([](DrawList& list) {
    list.background = Color(0, 0, 0, 1);
    SpriteCmd dot;
    dot.sprite = "dot";
    dot.center = {320, 180};
    dot.size = {100, 100};
    dot.color = Color(1, 1, 1, 1);
    list.cmds.push_back(dot);
  });
  backend.frame();
  const double before = backend.renderer().counts().pixelsFilled;
  const std::string path = (dir / "dot.png.shot.png").string();
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  // The red square fills the 100 × 100 box; with the texel around it, 150 × 150 are drawn (the
  // whole picture would be 500 × 500).
  EXPECT_NEAR(backend.renderer().counts().pixelsFilled - before, 150.0 * 150.0, 1);
  desktoptest::PngImage png(path);
  ASSERT_TRUE(png.s);
  for (auto [x, y] : {std::pair{290, 150}, std::pair{350, 210}, std::pair{320, 180}})
    EXPECT_TRUE(red(png.atView(x, y))) << x << "," << y;
  for (auto [x, y] : {std::pair{255, 180}, std::pair{385, 180}, std::pair{320, 115}})
    EXPECT_FALSE(red(png.atView(x, y))) << x << "," << y;
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A figure on a screen is fitted to its rectangle by its standing pictures; a frame that shows
// more (a sword swung out past them) is drawn whole, past the rectangle, at the same scale.
TEST(ArtPartsDraw, AFrameReachingPastTheStandingPictureIsDrawnWhole) {
  const fs::path dir = fs::temp_directory_path() / ("castle_reach_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // 20 × 20: standing, a red 4 × 8 body in the middle; striking, the body and a blue blade
  // out to the right edge.
  auto body = [](int x, int y) { return x >= 8 && x < 12 && y >= 6 && y < 14; };
  ASSERT_TRUE(savePicture(dir / "stand.png", 20, 20, [&](int x, int y) -> uint32_t {
    return body(x, y) ? 0xff0000ffu : 0;
  }));
  ASSERT_TRUE(savePicture(dir / "strike.png", 20, 20, [&](int x, int y) -> uint32_t {
    return body(x, y) ? 0xff0000ffu : x >= 12 && y >= 9 && y < 11 ? 0x0000ffffu : 0;
  }));
  Context ctx;
  ASSERT_TRUE(useSprites(dir, "\"fig\": {\"animations\": {\"idle\": {\"frames\": [\"stand.png\"]},"
                              " \"attack\": {\"frames\": [\"strike.png\"]}}}"));
  SdlBackend backend(ctx, windowOf640x360(false));
  ASSERT_TRUE(backend.ok()) << backend.error();
  std::string animation = "idle";
  backend.addDrawSource([&animation](DrawList& list) {
    list.background = Color(0, 0, 0, 1);
    list.poses.push_back(FigurePose{animation, "", 0, 0, false, -1});
    ImageCmd fig;
    fig.sprite = "fig";
    fig.rect = {300, 140, 40, 80};  // the 4 × 8 body at 10 view pixels a texel
    fig.color = Color(1, 1, 1, 1);
    fig.pose = 0;
    list.cmds.push_back(fig);
  });
  auto shot = [&](const std::string& name) {
    return desktoptest::PngImage(photograph(backend, dir / name));
  };
  desktoptest::PngImage standing = shot("stand.shot.png");
  animation = "attack";
  desktoptest::PngImage striking = shot("strike.shot.png");
  ASSERT_TRUE(standing.s && striking.s);
  // The body where it stood, the same size, in both.
  for (auto [x, y] : {std::pair{305, 145}, std::pair{335, 215}, std::pair{320, 180}}) {
    EXPECT_TRUE(red(standing.atView(x, y))) << x << "," << y;
    EXPECT_TRUE(red(striking.atView(x, y))) << x << "," << y;
  }
  EXPECT_FALSE(red(striking.atView(295, 180)));
  // The blade, past the rectangle's right edge, out to the picture's.
  for (int x : {345, 380, 414}) EXPECT_TRUE(blue(striking.atView(x, 180))) << x;
  EXPECT_FALSE(blue(striking.atView(426, 180)));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
