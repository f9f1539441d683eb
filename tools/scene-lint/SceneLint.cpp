// scene-lint [ASSETS_DIR]: loads every scene (assets/scenes/*.json) and prefab
// (assets/prefabs/*.json; in a developer build also its own, assets/prefabs/dev/*.json) the way
// the game does and prints what is wrong with each.
// Exits 0 when every file loads, 1 when one does not (or the folder has none), 2 on bad usage.
//
// scene-lint --text-fit [ASSETS_DIR]: lays out every Text of those files with what it shows in
// each of the five languages and prints one line per text that overflows its rectangle, then
// "N texts in 5 languages, M overflow"; exits 1 when anything overflows.
#include "platform/sceneio/SceneLint.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "TextFitCheck.hpp"
#include "tilemap/TilemapTypes.hpp"

int main(int argc, char** argv) {
  std::string dir;
  bool textFit = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc)
      dir = argv[++i];
    else if (a == "--text-fit")
      textFit = true;
    else if (a == "-h" || a == "--help") {
      std::printf("usage: scene-lint [--text-fit] [--assets] [ASSETS_DIR]\n");
      return 0;
    } else if (dir.empty() && !a.empty() && a[0] != '-')
      dir = a;
    else {
      std::fprintf(stderr, "scene-lint: unknown option %s\n", plat::log::printable(a).c_str());
      return 2;
    }
  }
  plat::registerEngineTypes();
  registerGameTypes();
  registerTilemapTypes();
  plat::Context ctx;
  plat::log::setPrintLevel(plat::LogLevel::Error);
  std::vector<std::string> folders = {"scenes", "prefabs"};
#if CASTLE_DEVELOPER
  // The developer build's lobby additions name classes that only this build has.
  folders.push_back("prefabs/dev");
#endif
  if (textFit) return scenelint::printTextFit(scenelint::checkTextFit(dir, folders), stdout);
  plat::SceneLint lint(dir, folders);
  auto results = lint.run();
  int bad = 0;
  for (const auto& r : results) {
    if (r.error.empty()) {
      std::printf("ok   %s\n", r.file.c_str());
    } else {
      ++bad;
      std::printf("FAIL %s\n", plat::log::printable(r.error).c_str());
    }
  }
  std::printf("%zu files, %d with errors\n", results.size(), bad);
  if (!lint.error().empty()) {
    std::printf("FAIL %s\n", plat::log::printable(lint.error()).c_str());
    return 1;
  }
  return bad ? 1 : 0;
}
