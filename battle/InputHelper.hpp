#pragma once
// The device's touches of this frame, for the battle input and the lobby's tap handler.
#include <vector>

#include "platform/input/Input.hpp"

class InputHelper {
 public:
  // A new list of this frame's touches (finger, position, phase) in the order the platform
  // reports them; empty when no finger is down. The mouse is never turned into touches here
  // (on the desktop the backend already reports the left button as finger 0).
  static std::vector<plat::Touch> GetTouches();
};
