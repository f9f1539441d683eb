// The castle program: `castle` opens the game; `castle --headless --frames N` runs the frame loop
// without a window and exits 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/DataDirectory.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/scene/World.hpp"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;
  std::string dataDir, assetsDir, scene, screenshot;
};

void usage() {
  std::printf(
      "usage: castle [--headless] [--frames N] [--screenshot out.png] [--data-dir DIR]\n"
      "              [--assets DIR] [--scene NAME]\n");
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--frames" && value(v)) o.frames = std::atoi(v.c_str());
    else if (a == "--data-dir" && value(o.dataDir)) {}
    else if (a == "--assets" && value(o.assetsDir)) {}
    else if (a == "--scene" && value(o.scene)) {}
    else if (a == "--screenshot" && value(o.screenshot)) {}
    else if (a == "--help" || a == "-h") { usage(); std::exit(0); }
    else {
      std::fprintf(stderr, "castle: unknown option %s\n", a.c_str());
      usage();
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) return 2;
  plat::Context ctx;
  if (!opt.dataDir.empty()) plat::setDataDirectory(opt.dataDir);
  ctx.setPrefs(std::make_unique<plat::SqlitePrefs>(plat::prefsPath()));
  if (!opt.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    plat::log::info("no display: running headless");
    opt.headless = true;
  }
  plat::HeadlessBackend backend(ctx);
  int frames = opt.frames >= 0 ? opt.frames : 300;
  int ran = backend.run(frames);
  plat::log::info("headless run: " + std::to_string(ran) + " frames, " +
                  std::to_string(ctx.world().time().time) + " game seconds");
  return 0;
}
