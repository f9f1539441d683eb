// The program's command line: what it takes, what it refuses and with which words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.hpp"

namespace {

// Each row is a whole command line with its expected outcome and a piece of the error text. The
// rows pin the edges of the ranges, such as --frames taking 0 and 100000000 but not 100000001, and
// --battle-enemies refusing 0 and 2001. They also hold that a control byte in an unknown option
// comes back as the visible characters \x1b, so a refusal does not send that escape code to the
// terminal.
TEST(CommandLine, TakesWhatIsValidAndRefusesTheRestWithItsReason) {
  using Outcome = ParsedOptions::Outcome;
  struct Case {
    std::vector<std::string> args;
    Outcome outcome;
    const char* says;  // a part of the refusal
  } cases[] = {
      {{}, Outcome::Run, ""},
      {{"--headless", "--frames", "5", "--data-dir", "d", "--scene", "Dungeon"}, Outcome::Run, ""},
      {{"--frames", "0"}, Outcome::Run, ""},
      {{"--frames", "100000000"}, Outcome::Run, ""},
      {{"--help"}, Outcome::Help, ""},
      {{"--frobnicate"}, Outcome::Refused, "unknown option --frobnicate"},
      {{"--bad\x1b[2J"}, Outcome::Refused, "unknown option --bad\\x1b[2J"},
      // One rule for counts: plain digits, nothing around them.
      {{"--frames", " 5"}, Outcome::Refused, "--frames needs a valid value: \" 5\""},
      {{"--frames", "5 "}, Outcome::Refused, "--frames needs a valid value: \"5 \""},
      {{"--frames", "+5"}, Outcome::Refused, "--frames needs a valid value: \"+5\""},
      {{"--frames", "-3"}, Outcome::Refused, "--frames needs a valid value"},
      {{"--frames", "0x10"}, Outcome::Refused, "--frames needs a valid value"},
      {{"--frames", "100000001"}, Outcome::Refused, "--frames needs a valid value"},
      {{"--frames", "99999999999999999999"}, Outcome::Refused, "--frames needs a valid value"},
      {{"--frames"}, Outcome::Refused, "--frames needs a valid value: none given"},
      // No empty values.
      {{"--data-dir", ""}, Outcome::Refused, "--data-dir needs a valid value: it is empty"},
      {{"--scene", ""}, Outcome::Refused, "--scene needs a valid value: it is empty"},
      {{"--assets", ""}, Outcome::Refused, "--assets needs a valid value: it is empty"},
      {{"--screenshot", ""}, Outcome::Refused, "--screenshot needs a valid value: it is empty"},
      // Each option once.
      {{"--frames", "5", "--frames", "6"}, Outcome::Refused, "--frames is given more than once"},
      {{"--headless", "--headless"}, Outcome::Refused, "--headless is given more than once"},
      {{"--scene", "A", "--scene", "B"}, Outcome::Refused, "--scene is given more than once"},
      {{"--headless", "--screenshot", "x.png"}, Outcome::Refused, "do not combine"},
      {{"--battle-enemies", "200", "--frame-stats"}, Outcome::Run, ""},
      {{"--battle-enemies", "200", "--scene", "LevelMenu"}, Outcome::Run, ""},
      {{"--battle-enemies", "0"}, Outcome::Refused, "--battle-enemies needs a valid value"},
      {{"--battle-enemies", "2001"}, Outcome::Refused, "--battle-enemies needs a valid value"},
      {{"--battle-enemies", "9", "--scene", "Dungeon"}, Outcome::Refused,
       "--battle-enemies plays in the lobby scene (LevelMenu), not in Dungeon"},
      {{"--seed", "7", "--screenshot", "x.png"}, Outcome::Run, ""},
      {{"--seed", "0"}, Outcome::Run, ""},
      {{"--seed", "-1"}, Outcome::Refused, "--seed needs a valid value"},
      {{"--seed", "2000000001"}, Outcome::Refused, "--seed needs a valid value"},
      {{"--seed", "7", "--headless"}, Outcome::Refused, "--seed goes with a window"},
  };
  for (const Case& c : cases) {
    // Brackets around each argument make an empty or space-padded one visible in a failure:
    // "--frames" with " 5" traces as [--frames] [ 5].
    std::string line;
    for (const std::string& a : c.args) line += "[" + a + "] ";
    SCOPED_TRACE(line);
    // Fresh options for each row, so values set by one command line cannot reach the next.
    Options o;
    const ParsedOptions r = parseOptions(c.args, o, false);
    EXPECT_EQ(r.outcome, c.outcome) << r.error;
    // find("") returns 0, so rows with an empty `says` pass here whatever the error is; for them
    // only the outcome counts.
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(CommandLine, ReadsTheValuesAndTheDeveloperBuildsRepeatablePress) {
  Options o;
  ASSERT_EQ(parseOptions({"--frames", "0042", "--data-dir", "/tmp/d", "--assets", "a", "--scene",
                          "Town", "--headless"},
                         o, false)
                .outcome,
            ParsedOptions::Outcome::Run);
  // Leading zeros are plain decimal digits: 0042 reads as 42, where an octal reading would give
  // 34.
  EXPECT_EQ(o.frames, 42);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.scene, "Town");
  EXPECT_TRUE(o.headless);
  // -1 stands for no --seed given. It cannot clash with a real seed, since the parser takes 0 but
  // refuses -1.
  EXPECT_EQ(o.seed, -1);
  Options seeded;
  ASSERT_EQ(parseOptions({"--seed", "0042"}, seeded, false).outcome, ParsedOptions::Outcome::Run);
  EXPECT_EQ(seeded.seed, 42);

  // A player's program does not know the developer's option.
  Options player;
  // The last argument of parseOptions switches the developer's option on; with false, --press is
  // refused in the same words as a misspelt option.
  EXPECT_NE(parseOptions({"--press", "A"}, player, false).error.find("unknown option --press"),
            std::string::npos);
  Options dev;
  // --press is exempt from the once-only rule that --frames and --scene follow: its names are
  // gathered in the order given.
  const ParsedOptions r =
      parseOptions({"--screenshot", "s.png", "--press", "A", "--press", "B"}, dev, true);
  EXPECT_EQ(r.outcome, ParsedOptions::Outcome::Run) << r.error;
  EXPECT_EQ(dev.presses, (std::vector<std::string>{"A", "B"}));
  Options alone;
  // Even with the developer's option on, --press is refused without --screenshot, and the error
  // names the missing partner instead of calling the option unknown.
  EXPECT_NE(parseOptions({"--press", "A"}, alone, true).error.find("goes with --screenshot"),
            std::string::npos);
  EXPECT_NE(usageText(true).find("--press NAME"), std::string::npos);
  // The player's usage text must not offer what the player's parser refuses.
  EXPECT_EQ(usageText(false).find("--press"), std::string::npos);
  EXPECT_NE(usageText(false).find("every option at most once"), std::string::npos);
}

}  // namespace
