/*
 * Turns the command line into Options by way of one table, whose entries carry the name, the help
 * and a function that checks and stores the value. The parser and the usage text both walk that
 * table, so a new option needs only a new entry, plus a rule at the end of the parser if it
 * conflicts with others. Parsing stops at the first problem, and options taken before it stay
 * written in the output.
 */
#include "app/Options.hpp"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/core/Log.hpp"

namespace {

constexpr int kMostFrames = 100000000;

// The table fills these fields by position, so their order matters: after the help come
// `repeatable` and `developerOnly`, then the function.
struct Option {
  const char* name;
  // Empty: a switch without a value.
  const char* value;
  const char* help;
  bool repeatable = false;
  bool developerOnly = false;
  // Takes the value (a switch gets an empty one); false, with the reason, refuses it.
  std::function<bool(Options&, const std::string&, std::string&)> take;
};

// Accepts whatever it gets; the parser has already refused empty values. The unused last parameter
// is the place for a reason.
bool text(std::string& field, const std::string& v, std::string&) {
  field = v;
  return true;
}

// Built on the first call and kept for good, so the parser can hold pointers to its entries.
const std::vector<Option>& table() {
  static const std::vector<Option> options = {
      {"--headless", "", "no window", false, false,
       [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
      {"--frames", "N", "stop after N frames (with a window: then close it)", false, false,
       [](Options& o, const std::string& v, std::string& why) {
         if (parseCount(v, kMostFrames, o.frames)) return true;
         why = "expected a whole number from 0 to " + std::to_string(kMostFrames) +
               " in plain digits";
         return false;
       }},
      {"--screenshot", "FILE",
       "render offscreen (no display needed) and write the last frame as PNG", false, false,
       [](Options& o, const std::string& v, std::string& why) {
         return text(o.screenshot, v, why);
       }},
      {"--data-dir", "DIR", "where saved data lives", false, false,
       [](Options& o, const std::string& v, std::string& why) { return text(o.dataDir, v, why); }},
      {"--assets", "DIR", "the assets folder", false, false,
       [](Options& o, const std::string& v, std::string& why) {
         return text(o.assetsDir, v, why);
       }},
      {"--frame-stats", "",
       "with a window: say at the end what a frame cost after the first second (processor\n"
       "                      time, the renderer's share, geometry calls, texture uploads, memory)",
       false, false,
       [](Options& o, const std::string&, std::string&) { return o.frameStats = true; }},
      {"--battle-enemies", "N",
       "a stage battle at full load, kept at N enemies (1 to 2000), to measure by; in the\n"
       "                      lobby scene, on a scratch store unless --data-dir is given",
       false, false,
       [](Options& o, const std::string& v, std::string& why) {
         // parseCount lets 0 through, but 0 in Options means no such battle, so it is refused
         // here.
         if (parseCount(v, 2000, o.battleEnemies) && o.battleEnemies > 0) return true;
         why = "expected a whole number from 1 to 2000 in plain digits";
         return false;
       }},
      {"--seed", "N",
       "to compare runs: the game's random numbers from seed N and every frame a step of\n"
       "                      1/60 s, so two runs draw the same frames; --screenshot then takes\n"
       "                      its picture in a window (the renderer SDL_RENDER_DRIVER chooses)",
       false, false,
       [](Options& o, const std::string& v, std::string& why) {
         int n = 0;
         // The limit fits a 32-bit int, whose largest value is 2,147,483,647. The result is then
         // widened, as the field needs -1 for "no seed" beside all valid seeds.
         if (parseCount(v, 2000000000, n)) {
           o.seed = n;
           return true;
         }
         why = "expected a whole number from 0 to 2000000000 in plain digits";
         return false;
       }},
      {"--scene", "NAME", "start in this scene", false, false,
       [](Options& o, const std::string& v, std::string& why) { return text(o.scene, v, why); }},
      {"--art", "MODE", "art (the default when the art set is installed) or placeholder", false,
       false,
       [](Options& o, const std::string& v, std::string& why) {
         if (v != "art" && v != "placeholder") {
           why = "expected art or placeholder";
           return false;
         }
         o.placeholderArt = v == "placeholder";
         return true;
       }},
      {"--press", "NAME",
       "with --screenshot: press the shown button of that name (one\n"
       "                      second in, then one a second; repeat for more) before the\n"
       "                      picture; Parent/NAME: the one under an object called Parent",
       true, true,
       [](Options& o, const std::string& v, std::string&) {
         // Added to a list instead of overwriting, which is what makes repeating the option
         // useful; the order given is the order pressed.
         o.presses.push_back(v);
         return true;
       }},
  };
  return options;
}

ParsedOptions refuse(std::string error, bool showUsage) {
  return {ParsedOptions::Outcome::Refused, std::move(error), showUsage};
}

}  // namespace

// Ten characters at most keep the sum far inside a long long, so it cannot overflow before it is
// compared with `most`. Leading zeros pass: "007" gives 7, while eleven zeros are too long. `out`
// is written on success only.
bool parseCount(const std::string& text, int most, int& out) {
  if (text.empty() || text.size() > 10) return false;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > most) return false;
  out = int(n);
  return true;
}

std::string usageText(bool developer) {
  std::string out = "usage: castle";
  for (const Option& o : table())
    if (developer || !o.developerOnly)
      out += std::string(" [") + o.name + (*o.value ? std::string(" ") + o.value : "") + "]";
  out += "\n  no option: opens the game window (runs headless when there is no display)\n";
  for (const Option& o : table()) {
    if (!developer && o.developerOnly) continue;
    std::string head = std::string("  ") + o.name + (*o.value ? std::string(" ") + o.value : "");
    // Pads the name to 22 columns, or by one space if it is longer: "  --frames N" has 12
    // characters and gets 10 spaces. Continuation lines in the table's help texts are indented to
    // match.
    head.resize(std::max<size_t>(head.size() + 1, 22), ' ');
    out += head + o.help + "\n";
  }
  out += "  every option at most once";
  for (const Option& o : table())
    if ((developer || !o.developerOnly) && o.repeatable)
      out += std::string(" (") + o.name + ": any number of times)";
  out += "\n";
  return out;
}

ParsedOptions parseOptions(const std::vector<std::string>& args, Options& out, bool developer) {
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help wins over everything after it, but a mistake earlier on the line is refused first.
    if (a == "--help" || a == "-h") return {ParsedOptions::Outcome::Help, {}, true};
    const Option* found = nullptr;
    // To a player's build a developer option is simply unknown, with the same message as a
    // misspelt one.
    for (const Option& o : table())
      if (a == o.name && (developer || !o.developerOnly)) found = &o;
    if (!found) return refuse("unknown option " + plat::log::printable(a), true);
    // The insert fails when the name is already in the set. Repeatable options skip the test and
    // are never entered.
    if (!found->repeatable && !given.insert(a).second)
      return refuse(a + " is given more than once", true);
    std::string value, why;
    if (*found->value) {
      if (i + 1 >= args.size()) return refuse(a + " needs a valid value: none given", true);
      // Takes the next argument whatever it looks like, so in `--scene --help` the second word is
      // the scene's name.
      value = args[++i];
      if (value.empty()) return refuse(a + " needs a valid value: it is empty", true);
    }
    if (!found->take(out, value, why))
      return refuse(a + " needs a valid value: \"" + plat::log::printable(value) + "\": " + why,
                    true);
  }
  // Rules between options wait until all are read, so their order on the command line makes no
  // difference.
  if (out.battleEnemies > 0 && !out.scene.empty() && out.scene != "LevelMenu")
    return refuse("--battle-enemies plays in the lobby scene (LevelMenu), not in " +
                      plat::log::printable(out.scene),
                  false);
  if (!out.presses.empty() && out.screenshot.empty())
    return refuse("--press goes with --screenshot", false);
  // The default is -1, so a seed of 0 counts as given.
  if (out.headless && out.seed >= 0)
    return refuse("--seed goes with a window (it compares what runs draw)", false);
  if (out.headless && !out.screenshot.empty())
    return refuse(
        "--screenshot and --headless do not combine (a screenshot renders offscreen and needs "
        "no display)",
        false);
  // A default result means Run, with no error.
  return {};
}
