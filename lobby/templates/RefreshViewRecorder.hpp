#pragma once
// Stands in for the result panel where the older enemy families are tried out: on the active
// object "PanelGameOver" it answers their "refreshView" (one per death) by counting it, and
// changes nothing else, so trying enemies never moves the player's level.
#include <cstdint>

#include "platform/scene/Component.hpp"

class RefreshViewRecorder : public plat::Component {
  PLAT_COMPONENT(RefreshViewRecorder)
 public:
  static void describe(plat::Describe<RefreshViewRecorder>& d);

  int32_t refreshCount = 0;  // "refreshView" messages received

  void refreshView();
};
