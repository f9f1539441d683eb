// Sanitizer builds only (elsewhere this does nothing). The leak checker runs when the program
// ends, after SDL has unloaded the graphics driver libraries it loaded (libGL, the Mesa driver,
// LLVM): what those libraries leaked then has no module to name, and the suppressions by library
// name cannot match it. Marking every loaded library as never to be unloaded keeps their names.
#include "platform/backend/sdl/KeepLibraries.hpp"

#if CASTLE_KEEP_LIBRARIES
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#endif

namespace plat::sdl {

void keepLoadedLibraries() {
#if CASTLE_KEEP_LIBRARIES
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0])
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names)
    if (void* h = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
#endif
}

}  // namespace plat::sdl
