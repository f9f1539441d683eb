#pragma once
// Today's date for the daily login reward: when it starts, it copies the device's local date
// into GameData's ServerTime_ fields. It sits in a scene that runs before the lobby.
#include "platform/scene/Component.hpp"

class TimeServerScript : public plat::Component {
  PLAT_COMPONENT(TimeServerScript)
 public:
  void start() override;
};
