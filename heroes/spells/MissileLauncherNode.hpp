#pragma once
// A launcher node of the homing missile launcher. Each time it is switched on it makes a new
// swarm target, an empty child object on one side of it (`MissileNodeDirectionSetting`, at
// `nodeMissileSwarmTargetOffsetDistance`) that the missiles of a swarming volley fly at first;
// an earlier swarm target stays behind as a child. With another side value it makes none and
// only hangs the swarm target it has on the node.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace Kestrelwing {

enum class MissileNodeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class MissileLauncherNode : public plat::Component {
  PLAT_COMPONENT_NAMED(MissileLauncherNode, "Kestrelwing.MissileLauncherNode")
 public:
  static void describe(plat::Describe<MissileLauncherNode>& d);

  plat::Ref<plat::GameObject> nodeMissileSwarmTarget;
  float nodeMissileSwarmTargetOffsetDistance = 0;
  float launcherNodeOffsetRandomXAmount = 0;
  float launcherNodeOffsetRandomYAmount = 0;
  bool applyLauncherNodeRandomness = false;
  plat::Vec2 nodeOffsetPositionOriginalPos;
  MissileNodeDirection MissileNodeDirectionSetting = MissileNodeDirection::Up;

  void onEnable() override;
};

}  // namespace Kestrelwing
