/*
 * Keeps one process-wide GUI pointer, which it never deletes, and a no-op fallback.
 */
#include "platform/gui/Gui.hpp"

namespace plat::gui {

namespace {
NullGui g_null;
Gui* g_current = nullptr;
}  // namespace

Gui* install(Gui* g) {
  Gui* previous = g_current;
  g_current = g;
  return previous;
}

Gui& current() { return g_current ? *g_current : g_null; }

}  // namespace plat::gui
