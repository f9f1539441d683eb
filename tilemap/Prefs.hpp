#pragma once
// The module's two preferences: "zoom" (the camera's zoom step) and "state" (a map state as JSON).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Delve {

struct Prefs {
  static constexpr int32_t DefaultZoom = 2;
  // The stored zoom, or 2 when none was stored.
  static int32_t Zoom();
  // Stores the zoom and saves the store at once.
  static void Zoom(int32_t value);
  // The stored map state, or none.
  static std::optional<std::string> State();
  static void State(std::string_view value);
};

}  // namespace Delve
