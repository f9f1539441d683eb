#pragma once
// An actor standing on the tile map (the hero is the manager's Character). It asks the path
// finder for a path and walks it one tile per turn: it faces the move, steps at once onto the
// next tile, takes away the marker of the tile it left, and asks for another turn until it
// arrives. A door that ends its path one step away is opened or shut instead of entered. At the
// end of a walk it clears the path, parks the tap indicator on its own tile and goes idle.
#include <memory>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"
#include "tilemap/DirectionType.hpp"

namespace Delve {

class Mob : public plat::Component {
  PLAT_COMPONENT_NAMED(Mob, "Delve.Mob")
 public:
  // The rest of the walk: entry 0 is the tile the actor stands on, the last the target. After
  // FindPathTo it is the very list the path finder holds. None while idle.
  std::shared_ptr<std::vector<Vector2>> Path;

  void awake() override;

  void FindPathTo(Vector2 p);
  // One turn of walking.
  void StepPath();
  void Turn();
  void ResetPath();
  void ToggleDoor(Vector2 p, bool recalculate = true);
  void Face(Vector2 p);
  void Face(DirectionType d);
  void Step(DirectionType d);
  void Walk();
  void Idle();
  void Attack();
  bool At(Vector2 p) const;
  // The animator on the actor's object (looked up again when one was added later).
  plat::Animator* Animator() const;
  Vector2 Position() const;

 private:
  plat::Routine IdleRoutine();
  bool DoorAhead();

  mutable plat::Ref<plat::Animator> _animator;
  plat::Transform* _t = nullptr;
};

}  // namespace Delve
