#pragma once
// Where the game is heard from: spatial sources are weighed by their distance to the first
// active listener (usually on the main camera). Without one, the origin hears.
#include "platform/scene/GameObject.hpp"

namespace plat {

class AudioListener : public Component {
  PLAT_COMPONENT(AudioListener)
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace plat
