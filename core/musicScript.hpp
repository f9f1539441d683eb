#pragma once
// The audio host on the boot scene's object "music": the first one keeps its object for the
// whole process and starts the game by loading "MainMenu"; a later one (the boot scene loaded
// again) removes its own object. Every sound of the game plays from a source on this object.
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class musicScript : public plat::Component {
  PLAT_COMPONENT(musicScript)

 public:
  static void describe(plat::Describe<musicScript>& d) {
    d.routine("recycle", &musicScript::recycle);
  }

  // The scene the boot scene hands over to.
  static constexpr const char* kFirstScene = "MainMenu";

  // Whether a musicScript has started in this process.
  static bool loaded();

  void start() override;

 private:
  plat::Routine recycle();
};
