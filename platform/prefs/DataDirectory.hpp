#pragma once
// Where the game keeps the player's files: $XDG_DATA_HOME/castle, else
// $HOME/.local/share/castle. The program's `--data-dir DIR` option replaces it.
#include <string>

namespace plat {

// The data directory, created when missing (a failure to create it is logged).
std::string dataDirectory();
// Replaces the data directory for the rest of the run; an empty text goes back to the default.
void setDataDirectory(std::string dir);
// The preferences store file: dataDirectory()/prefs.sqlite3, or that file of `dir`.
std::string prefsPath();
std::string prefsPath(const std::string& dir);

}  // namespace plat
