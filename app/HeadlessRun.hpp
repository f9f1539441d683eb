// The castle program's runs without a window.
#pragma once

#include <string>
#include <string_view>

#include "app/Options.hpp"

namespace plat {
class Context;
class GameObject;
}  // namespace plat

// What the run knows about saving before it starts, and what its report told the player.
struct HeadlessSaving {
  std::string notSaving;     // why this run saves nothing by design; empty otherwise
  bool toldUnsaved = false;  // set when the report said the last changes are not saved
};

// The headless run: boots the way a player starts (title, then the lobby), takes the daily
// reward if the lobby offers it, starts a stage battle from the lobby's battle button and the
// pre-battle popup, in automatic mode at the highest battle speed (skipping the first battle's
// tutorial as a player would), plays it to its result popup, prints a short battle log, leaves
// the battle by the popup's home button and prints the progress the next start loads.
// `--frames N` caps the whole run. Returns the exit status: 1 when the game does not reach the
// lobby or the battle does not start, 0 otherwise (also when the cap stops it early).
int runHeadless(plat::Context& ctx, const Options& opt, HeadlessSaving& saving);

// `--scene NAME` without a window: that scene's frames run (`--frames N`, 3,600 by default), then
// one line says what ran.
int runSceneHeadless(plat::Context& ctx, const Options& opt);
