// scene-lint [ASSETS_DIR]: loads every scene (assets/scenes/*.json) and prefab
// (assets/prefabs/*.json; in a developer build also its own, assets/prefabs/dev/*.json) the way
// the game does and prints what is wrong with each.
// A scene that loads is also checked as a battle field: one with an enemy spawner must hold the
// field's right-hand limit "limitpositon_x1".
// Exits 0 when every file loads, 1 when one does not (or the folder has none), 2 on bad usage.
//
// scene-lint --art DIR: lists every sprite and sound name the scenes, prefabs and catalogs of
// DIR use that the art mapping (DIR/art/art.json) does not resolve to a file of the installed
// art set, the pictures two heroes share and the heroes' skin faults (two skins in one standing
// picture, standing heights more than 15 % apart, a portrait of no figure the hero wears), then
// "N sprite names, M without art, P coded shapes, F skin faults" (N counts the sound names too;
// P the names kept as coded shapes on purpose). Exits 0 when every name has art, no two heroes
// share a picture and no skin is at fault, 1 when one has not, two heroes share one, a skin is
// at fault or a FAIL line was printed (a file that cannot be read, a mapping entry that is
// wrong, a mapping that names no art set), 2 when the art set is
// not installed.
// scene-lint --text-fit [ASSETS_DIR]: lays out every Text of those files with what it shows in
// each of the five languages and prints one line per text that overflows its rectangle or
// stands out too little from what is drawn behind it, then
// "N texts in 5 languages, M overflow, K low contrast"; exits 1 when anything is printed before
// that line (a FAIL too).
#include "platform/sceneio/ArtLint.hpp"
#include "platform/sceneio/SceneLint.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "battle/BattleFieldCheck.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "TextFitCheck.hpp"
#if CASTLE_HAVE_SDL
#include "platform/backend/sdl/ArtAtlas.hpp"
#endif
#include "tilemap/TilemapTypes.hpp"

namespace {

// What the battle check finds wrong with a scene file that loads ("scenes/X.json"), or empty.
std::string battleFieldProblem(const std::string& resourcePath) {
  plat::World& w = plat::world();
  const int id = -2000, previous = w.activeScene();
  w.setActiveScene(id);
  plat::SceneBuild b = plat::SceneLoader::buildScene(resourcePath, id);
  std::string problem = b.ok ? BattleFieldCheck::problemIn(b.roots) : std::string();
  plat::SceneLoader::discard(b);
  w.setActiveScene(previous);
  w.unloadScene(id);
  if (problem.empty()) return {};
  return plat::Resources::displayName(resourcePath) + ": " + problem;
}

// The battle check over every scene that loaded.
void checkBattleFields(const std::string& dir, std::vector<plat::SceneLint::Result>& results) {
  const std::string previous = plat::Resources::root();
  if (!dir.empty()) plat::Resources::setRoot(dir);
  for (auto& r : results) {
    const std::filesystem::path file(r.file);
    if (!r.error.empty() || file.parent_path().filename() != "scenes") continue;
    r.error = battleFieldProblem("scenes/" + file.filename().string());
  }
  plat::Resources::setRoot(previous);
}

int lintArt(const std::string& dir) {
  plat::PictureMeasure measure;
#if CASTLE_HAVE_SDL
  // The standing heights by the pictures' visible rows, as the renderer measures them.
  auto atlas = std::make_shared<plat::sdl::ArtAtlas>();
  measure = [atlas](const plat::ArtMap& map, const std::string& file) {
    const plat::sdl::ArtRegion* r = atlas->region(map, file, "");
    return r ? plat::PictureRows{float(r->visY0), float(r->visY1), float(r->height)}
             : plat::PictureRows{};
  };
#endif
  plat::ArtLintResult r = plat::lintArt(dir, measure);
  for (const std::string& e : r.errors) std::printf("FAIL %s\n", plat::log::printable(e).c_str());
  if (r.root.empty()) {
    // The mapping file is at fault (the lines above say how), not the installation.
    std::printf("FAIL the art mapping names no art set: nothing checked\n");
    return 1;
  }
  if (!r.installed) {
    std::printf(
        "the art set is not installed: looked in %s (%s; Debian package wesnoth-1.16-data)\n",
        plat::log::printable(r.root).c_str(), r.notInstalledBecause.c_str());
    return 2;
  }
  for (const std::string& m : r.missing)
    std::printf("no art: %s\n", plat::log::printable(m).c_str());
  for (const std::string& m : r.shared)
    std::printf("FAIL shared picture: %s\n", plat::log::printable(m).c_str());
  for (const std::string& m : r.skinFaults)
    std::printf("FAIL skin: %s\n", plat::log::printable(m).c_str());
  std::printf("%zu sprite names, %zu without art, %zu coded shapes, %zu skin faults\n",
              r.sprites.size() + r.sounds.size(), r.missing.size(), r.coded.size(),
              r.skinFaults.size());
  return r.missing.empty() && r.shared.empty() && r.skinFaults.empty() && r.errors.empty() ? 0
                                                                                          : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  bool textFit = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--art") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "scene-lint: --art needs the assets folder\n");
        return 2;
      }
      return lintArt(argv[i + 1]);
    }
    if (a == "--assets" && i + 1 < argc)
      dir = argv[++i];
    else if (a == "--text-fit")
      textFit = true;
    else if (a == "-h" || a == "--help") {
      std::printf(
          "usage: scene-lint [--text-fit] [--assets] [ASSETS_DIR]\n       scene-lint --art "
          "ASSETS_DIR\n");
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
  checkBattleFields(dir, results);
  int bad = 0;
  for (const auto& r : results) {
    if (r.error.empty()) {
      std::printf("ok   %s\n", r.file.c_str());
    } else {
      ++bad;
      std::printf("FAIL %s\n", plat::log::printable(r.error).c_str());
    }
  }
  std::printf("%s, %d with errors\n",
              plat::fmt::count(static_cast<long long>(results.size()), "file").c_str(), bad);
  if (!lint.error().empty()) {
    std::printf("FAIL %s\n", plat::log::printable(lint.error()).c_str());
    return 1;
  }
  return bad ? 1 : 0;
}
