#pragma once
// scene-lint --text-fit: every Text of every scene and prefab laid out with what it shows, in
// each of the game's five languages, with the fonts the game draws with.
#include <cstdio>
#include <string>
#include <vector>

namespace scenelint {

struct TextFitReport {
  int texts = 0;
  std::vector<std::string> overflows;  // one line each
  std::vector<std::string> failures;   // files that cannot be built
  std::string error;                   // set when the check could not run
};

// `assetsDir` empty: the current assets folder. `folders` as the loading check's.
TextFitReport checkTextFit(const std::string& assetsDir, const std::vector<std::string>& folders);

// Prints the report: one line per overflow, then "N texts in 5 languages, M overflow".
// Returns the exit status: 0 nothing overflows, 1 something does or the check failed.
int printTextFit(const TextFitReport& r, std::FILE* out);

}  // namespace scenelint
