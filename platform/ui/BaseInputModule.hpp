#pragma once
// Turns input into pointer events each frame (step 7), on the object of the event system.
// Game code derives from StandaloneInputModule to add its own pass before the standard one.
#include "platform/scene/Component.hpp"

namespace plat {

class EventSystem;

class BaseInputModule : public Component {
  PLAT_COMPONENT(BaseInputModule)
 public:
  virtual void process() = 0;
  EventSystem* eventSystem() const;
};

}  // namespace plat
