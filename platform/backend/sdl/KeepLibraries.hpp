#pragma once
// Sanitizer builds: marks every library loaded so far as never to be unloaded, so the leak
// checker at the program's end can still name the graphics driver libraries SDL loaded and
// then unloaded (their leaks are suppressed by library name). Elsewhere it does nothing. The
// desktop backend calls it once its window is up and again as it closes.
namespace plat::sdl {

void keepLoadedLibraries();

}  // namespace plat::sdl
