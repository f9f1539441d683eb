// The art set drawn by the desktop renderer: a made-up picture whose left half carries the
// team-colour key and a grey (its right half green), photographed as a hero and as an enemy; a thin missile drawn at
// the length of its box when turned; a framed icon cut out, so tinted black (a locked item) it
// is a silhouette on what lies behind it.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>

#include "PngImage.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/ArtMap.hpp"

using namespace plat;
using namespace plat::sdl;

namespace {

namespace fs = std::filesystem;

struct ArtDraw : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("castle_art_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 8 × 8: the left half team-colour key above, grey below; the right half green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(s);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        const bool key = y < 4, left = x < 4;
        p[0] = !left ? 0x00 : key ? 0xEC : 0x80;
        p[1] = !left ? 0xC0 : key ? 0x00 : 0x80;
        p[2] = !left ? 0x00 : key ? 0x8C : 0x80;
        p[3] = 255;
      }
    ASSERT_EQ(IMG_SavePNG(s, (dir / "t.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::ofstream(dir / "tc.cfg")
        << "magenta=F49AC1,3F0016,55002A,690039,7B0045,8C0051,9E005D,B10069,C30074,D6007F,"
           "EC008C,EE3D96,EF5BA1,F172AC,F287B6,F6ADCD,F8C1D9,FAD5E5,FDE9F1\n";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  // An 800 × 450 offscreen view without sound.
  static SdlBackend::Options offscreen() {
    SdlBackend::Options o;
    o.offscreen = true;
    o.audio = false;
    o.width = 800;
    o.height = 450;
    return o;
  }
  ArtMap mapping() const {
    const std::string doc =
        "{\"root\": \"" + dir.string() + "\", \"palette\": \"tc.cfg\", \"sides\": {"
        "\"hero\": {\"color\": [\"#2e419b\", \"#ffffff\", \"#0f0f0f\"]},"
        "\"enemy\": {\"color\": [\"#ff0000\", \"#ffffff\", \"#000000\"], \"mirror\": true}},"
        "\"sprites\": {\"Hero/T\": {\"side\": \"hero\", \"image\": \"t.png\"},"
        "\"Enemy/T\": {\"side\": \"enemy\", \"image\": \"t.png\"}}}";
    std::vector<std::string> errors;
    ArtMap m = ArtMap::read(doc, "art.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return m;
  }
  // Draws what `source` lists with the art of `m` in an 800 × 450 offscreen window and writes
  // the frame to `name` in the folder; the atlas's picture and page counts after it.
  bool photograph(ArtMap m, const std::function<void(DrawList&)>& source, const std::string& name,
                  size_t* pictures = nullptr, size_t* pages = nullptr) {
    Context ctx;
    ArtLibrary::get().use(std::move(m));
    SdlBackend backend(ctx, offscreen());
    EXPECT_TRUE(backend.ok()) << backend.error();
    if (!backend.ok()) return false;
    backend.addDrawSource(source);
    backend.screenshotNextFrame((dir / name).string());
    backend.frame();
    if (pictures) *pictures = backend.renderer().atlas().pictures();
    if (pages) *pages = backend.renderer().atlas().pages();
    return backend.lastScreenshotOk();
  }
};

TEST_F(ArtDraw, HeroesWearTheirColourAndEnemiesFaceLeftInTheirs) {
  size_t pictures = 0, pages = 0;
  ASSERT_TRUE(photograph(mapping(), [](DrawList& list) {
    list.background = Color(0, 0, 0, 1);
    for (auto [name, x] : {std::pair{"Hero/T", 200.0f}, std::pair{"Enemy/T", 600.0f}}) {
      SpriteCmd c;
      c.sprite = name;
      c.center = {x, 225};
      c.size = {160, 160};
      c.color = Color(1, 1, 1, 1);
      list.cmds.push_back(c);
    }
  }, "art.png", &pictures, &pages));
  desktoptest::PngImage png((dir / "art.png").string());
  ASSERT_TRUE(png.s);
  // Quarters of each figure's box: upper left, lower left, upper right, lower right.
  auto at = [&](float cx, int qx, int qy) {
    return png.atView(int(cx) - 40 + 80 * qx, 225 + 40 - 80 * qy);
  };
  auto green = [](SDL_Color c) { return c.r < 20 && c.g > 0xa0 && c.b < 20; };
  auto grey = [](SDL_Color c) {
    return std::abs(c.r - 0x80) < 8 && std::abs(c.g - 0x80) < 8 && std::abs(c.b - 0x80) < 8;
  };
  // The hero faces as drawn: its picture on the left, the key turned to its blue.
  SDL_Color key = at(200, 0, 0);
  EXPECT_TRUE(key.b > 0x80 && key.r < 0x50 && key.g < 0x60)
      << int(key.r) << "," << int(key.g) << "," << int(key.b);
  EXPECT_TRUE(grey(at(200, 0, 1))) << "colours outside the ramp stay";
  EXPECT_TRUE(green(at(200, 1, 0)) && green(at(200, 1, 1))) << "the other half on the right";
  // The enemy is mirrored to face the wall on the left: its picture on the right, in red.
  key = at(600, 1, 0);
  EXPECT_TRUE(key.r > 0xC0 && key.g < 0x30 && key.b < 0x30)
      << int(key.r) << "," << int(key.g) << "," << int(key.b);
  EXPECT_TRUE(grey(at(600, 1, 1)));
  EXPECT_TRUE(green(at(600, 0, 0)) && green(at(600, 0, 1))) << "mirrored: the other half left";
  // The pictures were read once into the atlas.
  EXPECT_EQ(pictures, 2u);
  EXPECT_EQ(pages, 1u);
}

TEST_F(ArtDraw, ThinMissilesFillTheirBoxLengthAndLockedIconsAreSilhouettes) {
  // A missile drawn pointing up: a 4 × 24 white bar in the middle of a clear 32 × 32 picture.
  ASSERT_TRUE(desktoptest::writePng((dir / "bar.png").string(), 32, 32, [](int x, int y) {
    const bool bar = x >= 14 && x < 18 && y >= 4 && y < 28;
    return SDL_Color{255, 255, 255, Uint8(bar ? 255 : 0)};
  }));
  // A framed icon: a light rim, a dark ground and a white blade 8 × 20 in the middle.
  ASSERT_TRUE(desktoptest::writePng((dir / "icon.png").string(), 32, 32, [](int x, int y) {
    const bool rim = x < 2 || y < 2 || x >= 30 || y >= 30;
    const bool blade = x >= 12 && x < 20 && y >= 6 && y < 26;
    const Uint8 v = rim ? 0x70 : blade ? 0xff : 0x10;
    return SDL_Color{v, v, v, 255};
  }));
  const std::string doc = "{\"root\": \"" + dir.string() +
                          "\", \"sprites\": {\"Missile/T\": {\"image\": \"bar.png\", \"turn\": -90},"
                          "\"weapon/T\": {\"image\": \"icon.png\", \"cutout\": true}}}";
  std::vector<std::string> errors;
  ArtMap m = ArtMap::read(doc, "art.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_TRUE(photograph(std::move(m), [](DrawList& list) {
    list.background = Color(0.5f, 0.5f, 0.5f, 1);
    SpriteCmd c;  // a missile's box: 200 long, 40 thick, flying up and right
    c.sprite = "Missile/T";
    c.center = {250, 225};
    c.size = {200, 40};
    c.rotation = 30;
    c.color = Color(1, 1, 1, 1);
    list.cmds.push_back(c);
    c.center = {250, 80};  // and flying right, upright
    c.rotation = 0;
    list.cmds.push_back(c);
    ImageCmd i;  // a locked weapon cell: its icon tinted black
    i.sprite = "weapon/T";
    i.rect = {500, 125, 200, 200};
    i.color = Color(0, 0, 0, 1);
    list.cmds.push_back(i);
  }, "fit.png"));
  desktoptest::PngImage png((dir / "fit.png").string());
  ASSERT_TRUE(png.s);
  auto white = [](SDL_Color c) { return c.r > 0xe0 && c.g > 0xe0 && c.b > 0xe0; };
  auto grey = [](SDL_Color c) { return std::abs(c.r - 0x80) < 8 && std::abs(c.g - 0x80) < 8; };
  auto black = [](SDL_Color c) { return c.r < 16 && c.g < 16 && c.b < 16; };
  // The bar's 24 pixels of length fill the box's 200 (its clear ends take no room), and it is
  // as thick as that scale makes its 4 pixels (about 33), not squeezed into the 40.
  // Points at `along` pixels along the flight and `across` pixels to its left.
  auto missile = [&](float along, float across) {
    const float a = 30 * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    return png.atView(int(std::lround(250 + along * c - across * s)),
                      int(std::lround(225 + along * s + across * c)));
  };
  for (float d : {-90.0f, 0.0f, 90.0f}) EXPECT_TRUE(white(missile(d, 0))) << "along the box at " << d;
  EXPECT_TRUE(grey(missile(-110, 0)) && grey(missile(110, 0))) << "ends where the box ends";
  EXPECT_TRUE(white(missile(0, 10)) && white(missile(0, -10)));
  EXPECT_TRUE(grey(missile(0, 26)) && grey(missile(0, -26))) << "not as thick as the box";
  EXPECT_TRUE(white(png.atView(170, 80)) && white(png.atView(330, 80)) &&
              grey(png.atView(250, 80 + 26)))
      << "upright, the missile lies along its box too";
  // The locked icon: the blade is a black silhouette, fitted to the cell's height; the rim and
  // the dark ground are gone, so the cell's background shows around it.
  EXPECT_TRUE(black(png.atView(600, 225))) << "the blade, tinted black";
  EXPECT_TRUE(black(png.atView(600, 225 + 90)) && black(png.atView(600, 225 - 90)))
      << "the blade fills the cell's height";
  for (auto [x, y] : {std::pair{540, 225}, std::pair{660, 225}, std::pair{505, 130},
                      std::pair{695, 320}})
    EXPECT_TRUE(grey(png.atView(x, y))) << "clear around the silhouette at " << x << "," << y;
}

// Damaged pictures in the set: each is named once, whichever sides draw it, its sprite is
// drawn as a placeholder, and none is handed to a decoder that would size a page for it.
TEST_F(ArtDraw, DamagedPicturesAreNamedOnceAndDrawnAsPlaceholders) {
  const auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const auto pngHeader = [&](uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
  };
  std::ifstream in(dir / "t.png", std::ios::binary);
  const std::string good{std::istreambuf_iterator<char>(in), {}};
  struct Bad {
    const char* file;
    std::string bytes;
    const char* why;
  } bad[] = {
      {"svg.png",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" height=\"40000\"></svg>",
       "(an SVG drawing)"},
      {"wide.png", pngHeader(30000, 1) + std::string(150, '\0'), "30000x1 pixels"},
      {"huge.png", pngHeader(20000, 20000) + std::string(2000, 'z'), "20000x20000 pixels"},
      {"cut.png", good.substr(0, good.size() / 2), "a PNG picture cut short"},
      {"empty.png", "", "an empty file"},
      {"gif.png", "GIF89a\x08\x00\x08\x00\x80\x00\x00", "(a GIF)"},
      {"folder.png", "", "not a regular file (a folder)"},
      {"pipe.png", "", "not a regular file (a named pipe)"},
  };
  std::string sprites;
  for (const Bad& b : bad) {
    const fs::path f = dir / b.file;
    if (std::string(b.file) == "folder.png")
      fs::create_directories(f);
    else if (std::string(b.file) == "pipe.png")
      ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    else
      std::ofstream(f, std::ios::binary) << b.bytes;
    for (const char* side : {"hero", "enemy"})
      sprites += std::string(sprites.empty() ? "" : ",") + "\"" + side + "/" + b.file +
                 "\": {\"side\": \"" + side + "\", \"image\": \"" + b.file + "\"}";
  }
  const std::string doc = "{\"root\": \"" + dir.string() + "\", \"sides\": {"
                          "\"hero\": {\"color\": [\"#2e419b\", \"#ffffff\", \"#0f0f0f\"]},"
                          "\"enemy\": {\"color\": [\"#ff0000\", \"#ffffff\", \"#000000\"]}},"
                          "\"sprites\": {" + sprites + "}}";
  // Read without the file check, as when the files change while the game runs.
  std::vector<std::string> errors;
  ArtMap m = ArtMap::read(doc, "art.json", errors, false);
  ASSERT_TRUE(errors.empty()) << errors.front();
  Context ctx;
  LogCapture log;
  ArtLibrary::get().use(std::move(m));
  SdlBackend backend(ctx, offscreen());
  ASSERT_TRUE(backend.ok()) << backend.error();
  std::vector<std::string> names;  // draw commands name their sprite, not own it
  for (const Bad& b : bad)
    for (const char* side : {"hero", "enemy"}) names.push_back(std::string(side) + "/" + b.file);
  backend.addDrawSource([&](DrawList& list) {
    list.background = Color(0, 0, 0, 1);
    float x = 50;
    size_t n = 0;
    for (size_t i = 0; i < std::size(bad); ++i) {
      for (int side = 0; side < 2; ++side) {
        SpriteCmd c;
        c.sprite = names[n++];
        c.center = {x, 225};
        c.size = {40, 40};
        c.color = Color(1, 1, 1, 1);
        list.cmds.push_back(c);
      }
      x += 90;
    }
  });
  const std::string path = (dir / "bad.png").string();
  backend.frame();
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  desktoptest::PngImage png(path);
  ASSERT_TRUE(png.s);
  float x = 50;
  for (const Bad& b : bad) {
    const std::string named = "art: cannot read " + (dir / b.file).string() + ": ";
    int told = 0;
    for (const LogLine& l : log.lines())
      if (l.text.find(named) != std::string::npos) {
        ++told;
        EXPECT_NE(l.text.find(b.why), std::string::npos) << l.text;
        EXPECT_NE(l.text.find(": drawn as a placeholder"), std::string::npos) << l.text;
      }
    EXPECT_EQ(told, 1) << b.file;
    const SDL_Color c = png.atView(int(x), 225);
    EXPECT_TRUE(c.r > 20 || c.g > 20 || c.b > 20) << b.file << ": a placeholder is drawn";
    x += 90;
  }
  EXPECT_EQ(backend.renderer().atlas().pages(), 0u) << "no page was made for any of them";
}

}  // namespace
