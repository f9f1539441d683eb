/*
 * Reads and writes two values in the platform's preference store, flushing after each write.
 */
#include "tilemap/Prefs.hpp"

#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"

namespace Delve {

namespace {
constexpr const char* kZoom = "zoom";
constexpr const char* kState = "state";
}  // namespace

int32_t Prefs::Zoom() { return plat::prefs().getInt(kZoom, DefaultZoom); }

void Prefs::Zoom(int32_t value) {
  plat::prefs().setInt(kZoom, value);
  plat::prefs().flush();
}

std::optional<std::string> Prefs::State() {
  // Testing the key first lets callers tell a stored empty text from nothing stored.
  if (!plat::prefs().hasKey(kState)) return std::nullopt;
  return plat::prefs().getString(kState);
}

void Prefs::State(std::string_view value) {
  plat::prefs().setString(kState, value);
  plat::prefs().flush();
}

}  // namespace Delve
