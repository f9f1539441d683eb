#pragma once
// A level mark of a level-select map: an object with a 2D collider named "roadmark_" + the
// level number (roadmark_12). Each frame the first touch, when it is in `touchPhase` (by
// default the lift of the finger), is looked up under the main camera; the mark it lands on
// bounces (to scale 2 and back, 0.3 s each way, on real time so it also plays while the game is
// paused), clicks, and, when the player has reached its level, makes it the current level and
// fades over to the game ("fadeIn" with "Game" to the object "UICAM"). An unreached level only
// bounces. Taps are ignored while a store keeps the map locked (GameData.isLock).
//
// Every mark runs the same lookup; only the mark that was hit acts. A tap during a bounce starts
// it over from the mark's resting scale, so taps never make a mark grow.
#include <cstdint>
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class GameObject;
}

class TouchLevel : public plat::Component {
  PLAT_COMPONENT(TouchLevel)
 public:
  static void describe(plat::Describe<TouchLevel>& d);

  plat::TouchPhase touchPhase = plat::TouchPhase::Ended;
  plat::Vec3 touchPosWorld;  // world point of the last counted touch

  void update() override;
  void On_TouchStart(plat::GameObject* touchedObject);
  void loadGame(plat::GameObject* touchedObject);

  // The level a mark's name stands for: "roadmark_12" -> 12. Empty when the name is not a
  // mark's ("castle_2"); empty with `malformed` set when it begins like a mark but carries no
  // level number ("roadmark_x", "roadmark_0").
  static std::optional<int32_t> levelOf(std::string_view name, bool* malformed = nullptr);

 private:
  void bounce();
  plat::Sequence bounce_;
  plat::Vec3 restScale_;
};
