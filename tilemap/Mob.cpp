/*
 * Walks an actor over the map one tile at a time and lets others ask where it stands. FindPathTo
 * obtains Path from the path finder, and each Turn spends one StepPath on it, which either moves
 * the actor and requests a further turn or ends the walk through ResetPath. Path is shared with
 * the finder, so tiles erased here vanish from the finder's list too. ResetPath drops the pointer,
 * so code that may have called it must not touch Path afterwards.
 */
#include "tilemap/Mob.hpp"

#include <cmath>
#include <limits>

#include "platform/scene/Transform.hpp"
#include "tilemap/Constants.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"
#include "tilemap/VectorExtensions.hpp"

namespace Delve {

namespace {

int32_t Truncate(float v) { return Delve::Utility::Truncate(v); }

}  // namespace

void Mob::awake() {
  _t = &transform();
  _animator = plat::Ref<plat::Animator>(getComponent<plat::Animator>());
}

plat::Animator* Mob::Animator() const {
  if (!_animator) _animator = plat::Ref<plat::Animator>(getComponent<plat::Animator>());
  return _animator.get();
}

Vector2 Mob::Position() const {
  const Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void Mob::FindPathTo(Vector2 p) {
  Manager* manager = Manager::Instance();
  PathFinder* finder = manager ? manager->PathFinder.get() : nullptr;
  if (!finder) return;
  finder->Find(Position(), p);
  finder->Draw();
  Path = finder->Path;
}

bool Mob::DoorAhead() {
  Manager* manager = Manager::Instance();
  TileMap* map = manager ? manager->TileMap.get() : nullptr;
  // Two entries mean that the next tile is the target; a door further along is not considered yet.
  // True tells the caller that the door used up this turn and the path is gone.
  if (!Path || Path->size() != 2 || !map) return false;
  const Vector2 next = (*Path)[1];
  if (!map->InsideMap(next) || !map->IsDoor(next)) return false;
  ToggleDoor(next, true);
  ResetPath();
  return true;
}

void Mob::StepPath() {
  if (!Path || Path->empty()) return;
  // Catches a walk that starts right beside its door, before any step is taken.
  if (DoorAhead()) return;
  if (Path->size() == 1) {
    ResetPath();
    return;
  }
  std::vector<Vector2>& path = *Path;
  const DirectionType d = Utility::GetDirection(path[1] - path[0]);
  Face(d);
  Walk();
  // Step moves by direction, not to path[1] itself, so neighbouring entries of the path must be
  // adjacent tiles.
  Step(d);
  // Copied before the erase, after which the front is already the tile just entered.
  const Vector2 left = path.front();
  path.erase(path.begin());
  Manager* manager = Manager::Instance();
  if (manager)
    if (PathFinder* finder = manager->PathFinder.get()) finder->RemovePathAt(left);
  // With path A, B, C and a door at C, the step to B leaves B, C, and the door is toggled in this
  // same turn. Without a door, B, C remains and another turn is requested; with only A, B, the
  // list shrinks to one entry and the walk ends.
  if (DoorAhead()) return;
  if (Path->size() == 1) {
    ResetPath();
    return;
  }
  if (manager) manager->_turn = true;
}

void Mob::Turn() {
  if (Path) StepPath();
}

void Mob::ResetPath() {
  if (!Path) return;
  // The list is emptied before it is released because the path finder may hold it too; dropping
  // the pointer alone would leave the old tiles there.
  Path->clear();
  Path.reset();
  if (Manager* manager = Manager::Instance()) {
    if (PathFinder* finder = manager->PathFinder.get()) finder->RemovePath();
    if (Indicator* indicator = manager->Indicator.get()) {
      indicator->TargetOff();
      const Vector3 p = transform().localPosition();
      indicator->SetTargetPosition(Truncate(p.x), Truncate(p.y), false);
    }
  }
  Idle();
}

void Mob::ToggleDoor(Vector2 p, bool recalculate) {
  Manager* manager = Manager::Instance();
  if (!manager) return;
  if (TileMap* map = manager->TileMap.get()) map->ToggleDoor(p);
  // Runs after the map has changed, so the finder works from the door's new state.
  if (recalculate)
    if (PathFinder* finder = manager->PathFinder.get()) finder->ReachableFrom();
}

void Mob::Face(Vector2 p) { Face(Utility::GetDirection(p - Position())); }

// The figure has just two looks: mirrored for north and everything easterly, plain for south and
// everything westerly. The whole scale is overwritten, so a size set on this object is lost at the
// first turn; an unlisted direction keeps the current look.
void Mob::Face(DirectionType d) {
  switch (d) {
    case DirectionType::North:
    case DirectionType::East:
    case DirectionType::NorthEast:
    case DirectionType::SouthEast:
      transform().setLocalScale({-1, 1, 1});
      break;
    case DirectionType::South:
    case DirectionType::West:
    case DirectionType::SouthWest:
    case DirectionType::NorthWest:
      transform().setLocalScale({1, 1, 1});
      break;
    default:
      break;
  }
}

// North is +y and east is +x, so NorthWest from (3, 4) leads to (2, 5). The move is immediate and
// keeps z; a target outside the map leaves the actor in place.
void Mob::Step(DirectionType d) {
  const Vector3 p = transform().localPosition();
  const int32_t x = Truncate(p.x), y = Truncate(p.y);
  int32_t dx = 0, dy = 0;
  switch (d) {
    case DirectionType::North:
      dy = 1;
      break;
    case DirectionType::East:
      dx = 1;
      break;
    case DirectionType::South:
      dy = -1;
      break;
    case DirectionType::West:
      dx = -1;
      break;
    case DirectionType::NorthEast:
      dx = 1;
      dy = 1;
      break;
    case DirectionType::SouthEast:
      dx = 1;
      dy = -1;
      break;
    case DirectionType::SouthWest:
      dx = -1;
      dy = -1;
      break;
    case DirectionType::NorthWest:
      dx = -1;
      dy = 1;
      break;
    default:
      return;
  }
  Manager* manager = Manager::Instance();
  TileMap* map = manager ? manager->TileMap.get() : nullptr;
  if (!map || !map->InsideMap(x + dx, y + dy)) return;
  transform().setLocalPosition({float(x + dx), float(y + dy), p.z});
}

void Mob::Walk() {
  if (plat::Animator* a = Animator()) a->setBool(Constants::AnimatorWalk, true);
}

void Mob::Idle() { startRoutine(IdleRoutine()); }

plat::Routine Mob::IdleRoutine() {
  // The last step of a walk calls Walk and then Idle within one call. Waiting for a fixed step
  // keeps the walk flag set for a moment instead of clearing it at once.
  co_await plat::nextFixedStep();
  if (plat::Animator* a = Animator()) a->setBool(Constants::AnimatorWalk, false);
}

void Mob::Attack() {
  if (plat::Animator* a = Animator()) a->setTrigger(Constants::AnimatorAttack);
}

bool Mob::At(Vector2 p) const {
  const Vector3 q = transform().localPosition();
  return VectorExtensions::Approximately(p.x, q.x) && VectorExtensions::Approximately(p.y, q.y);
}

}  // namespace Delve
