#pragma once
// Whether this build carries the developer tools that overwrite or delete saved data (the
// leveling panel). Only developer builds have them (CMake option CASTLE_DEVELOPER); a player's
// build has no such class at all, so no scene can name it. The developer tests compile the
// tools into their own program (CASTLE_DEVTOOLS_TEST) to try them without a developer build.
#if CASTLE_DEVELOPER || defined(CASTLE_DEVTOOLS_TEST)
#define CASTLE_DEVTOOLS 1
#else
#define CASTLE_DEVTOOLS 0
#endif
