#pragma once
// Screens as the desktop program draws them, photographed offscreen: a harness with the SDL
// backend, a folder for the photographs (kept in CASTLE_SHOTS_DIR when that is set, else a
// temporary one removed afterwards), and a comparison of two photographs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PngImage.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

namespace desktoptest {

struct OffscreenScreens : ::testing::Test {
  plat::testing::Harness h;
  std::unique_ptr<plat::sdl::SdlBackend> backend;
  std::filesystem::path dir;
  bool keep = false;

  // `name`: the temporary folder's prefix.
  void startBackend(const std::string& name) {
    plat::sdl::SdlBackend::Options o;
    o.offscreen = true;
    o.audio = false;
    o.fixedDelta = 1.0f / 60;
    backend = std::make_unique<plat::sdl::SdlBackend>(h.context(), o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    const char* kept = std::getenv("CASTLE_SHOTS_DIR");
    keep = kept && *kept;
    dir = keep ? std::filesystem::path(kept)
               : std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!keep && !dir.empty()) std::filesystem::remove_all(dir);
  }
  std::unique_ptr<PngImage> shoot(const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    backend->screenshotNextFrame(path);
    backend->frame();
    auto shot = backend->lastScreenshotOk() ? std::make_unique<PngImage>(path) : nullptr;
    return shot && shot->s ? std::move(shot) : nullptr;
  }
  // The object at `path` below `root` ("/TemplatesCanvas/") is shown and drawn: photographed as
  // `name`, its picture differs clearly from `before`.
  void photograph(const std::string& root, const std::string& path, const std::string& name,
                  const PngImage& before) {
    SCOPED_TRACE(name);
    plat::GameObject* o = plat::find(root + path);
    EXPECT_TRUE(o && o->activeInHierarchy()) << path;
    auto shot = shoot(name);
    ASSERT_TRUE(shot);
    EXPECT_GT(differing(*shot, before), shot->s->w * shot->s->h / 50);
  }
  // How much of `a` differs clearly from `b`, in pixels (sampled every fourth pixel each way).
  static int differing(const PngImage& a, const PngImage& b) {
    int n = 0;
    for (int y = 0; y < a.s->h; y += 4)
      for (int x = 0; x < a.s->w; x += 4) {
        SDL_Color p = a.at(x, y), q = b.at(x, y);
        n += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ? 16 : 0;
      }
    return n;
  }
};

}  // namespace desktoptest
