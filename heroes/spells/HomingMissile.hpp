#pragma once
// What the three homing missile controllers share (Kestrelwing::MissileControllerCustom,
// MissileController, MissileControllercustom): a missile root that steers at `target` by a
// proportional law, burns fuel, may switch from an initial target to `mainTarget` after a set
// time, and ends gracefully: the explosion sound at the point, an optional explosion copy, and
// its sprite child with the smoke left behind for MissileCleanup to remove (or, for a missile of
// the missile pool, to hang back on the root once the pool may lend it again).
//
// Time. Steering, fuel and the switch run on the frame's game time, and so does the move: a
// step of `currentVelocity` per 1/60 s of game time (`maxSpeed` is in units per frame at 60
// frames per second), so a paused game holds every missile where it is.
//
// A missile ends at most once per flight: once ended it takes no frame and no contact until it
// is switched on again.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class AudioSource;
}

namespace Kestrelwing {

class HomingMissile : public plat::Component {
  PLAT_COMPONENT_NAMED(HomingMissile, "Kestrelwing.HomingMissile")
 public:
  static void describe(plat::Describe<HomingMissile>& d);
  static constexpr float kFramesPerSecond = 60;

  // Scene values: the sprite child (renderer hidden at the end, with MissileCleanup), the smoke
  // under it (particles), and the explosion copied where the missile ends (may be empty).
  plat::Ref<plat::GameObject> spriteChild;
  plat::Ref<plat::GameObject> smokeChild;
  plat::Ref<plat::GameObject> explosionTemplate;

  plat::Ref<plat::GameObject> target;
  plat::Ref<plat::GameObject> mainTarget;
  float maxSpeed = 0;
  float kProportionalConst = 0.45f;
  float fuelAmount = 4;
  float initialTargetChangeTimer = 0;
  bool isTrackingInitialTarget = false;
  bool usesFuel = false;
  bool destroyTargetOnCollision = false;
  bool usingObjectPool = false;
  plat::Ref<plat::GameObject> missileSpriteTransform;
  plat::Vec2 desiredVelocity, subValue, error, currentVelocity, sForce;
  float targetChangeTimer = 0;

  void start() override;
  void onEnable() override;
  void update() override;
  // Ends the missile at `position` (its sound plays there).
  virtual void GracefullyDestroyMissile(plat::Vec2 position);
  bool ended() const { return ended_; }
  // An object a missile can steer at: there, and switched on.
  static bool present(const plat::Ref<plat::GameObject>& o);

 protected:
  // Without a target a missile ends where it is, its sound playing twice; the volley
  // controller flies on instead (MissileControllerCustom).
  virtual bool coastsWithoutTarget() const { return false; }
  virtual void afterEnd() {}
  plat::Vec2 here() const;

 private:
  void playBoom(plat::Vec2 at);
  void steer(float dt);
  void face(float dt);
  bool ended_ = false;
};

}  // namespace Kestrelwing
