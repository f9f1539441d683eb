#pragma once
// The castle program's command line: one table of options (name, value, help, how the value is
// taken), read into `Options`. Every option is given at most once unless it says it may be
// repeated; values are never empty; counts are plain decimal digits.
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  int frames = -1;
  std::string dataDir, assetsDir, scene, screenshot;
  // Developer builds: buttons a screenshot run presses before the picture, in turn.
  std::vector<std::string> presses;
  // `--art placeholder`: the coded placeholder shapes instead of the art set.
  bool placeholderArt = false;
  // `--frame-stats`: with a window, one line at the end on what the frames cost.
  bool frameStats = false;
  // `--battle-enemies N`: a stage battle in the lobby scene kept at N enemies (0: none).
  int battleEnemies = 0;
  // `--seed N`: the game's random numbers from N and a fixed step, so runs draw the same frames
  // (a screenshot is then taken in a window); -1: seeded from the clock.
  long long seed = -1;
};

struct ParsedOptions {
  enum class Outcome { Run, Help, Refused };
  Outcome outcome = Outcome::Run;
  // Why the command line was refused (one line, without the program's name).
  std::string error;
  // The refusal is about the command line's form: the usage text helps.
  bool showUsage = false;
};

// Reads `args` (without the program's name) into `out`, which holds the defaults. `developer`:
// the developer build's options are known too.
ParsedOptions parseOptions(const std::vector<std::string>& args, Options& out, bool developer);
std::string usageText(bool developer);
// A count of frames and the like: decimal digits only (no sign, no spaces), at most `most`.
bool parseCount(const std::string& text, int most, int& out);
