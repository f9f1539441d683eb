#pragma once
// scene-lint --text-fit: every Text of every scene and prefab laid out with what it shows, in
// each of the game's five languages, with the fonts the game draws with; and its colour against
// what is drawn behind it.
#include <cstdio>
#include <string>
#include <vector>

namespace scenelint {

// No text is drawn smaller than this many pixels in the 1280 x 720 window.
constexpr int kSmallestWindowPixels = 12;

struct TextFitReport {
  int texts = 0;
  int languages = 0;  // measured: those whose table could be used
  std::vector<std::string> overflows;    // one line each
  std::vector<std::string> lowContrast;  // texts that do not stand out from what is behind
  std::vector<std::string> tooSmall;     // texts drawn under kSmallestWindowPixels
  std::vector<std::string> typography;   // Japanese and Chinese punctuation set wrongly
  std::vector<std::string> failures;   // files that cannot be built
  std::string error;                   // set when the check could not run
};

// `assetsDir` empty: the current assets folder. `folders` as the loading check's.
TextFitReport checkTextFit(const std::string& assetsDir, const std::vector<std::string>& folders);

// Prints the report: a FAIL line per table or file that cannot be read (or text that names
// nothing to lay out), one line per misset punctuation, per overflow, per text of too little
// contrast and per text drawn too small, then
// "N texts in L languages, M overflow, K low contrast, S too small" (L the languages whose table
// could be used: a table that cannot be is a FAIL line, the others are measured).
// Returns the exit status: 0 when all is well, 1 when anything was printed but the last line.
int printTextFit(const TextFitReport& r, std::FILE* out);

}  // namespace scenelint
