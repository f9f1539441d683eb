#pragma once
// The homing missile launcher: volleys of MissileControllerCustom missiles from its launcher
// nodes, automatically every `autoFireInterval` seconds at the objects tagged
// `autoFireTagToTarget` (always swarming), or when a caller hands it targets. Random targeting
// gives each node one missile at a target drawn for it; uniform targeting fires node i at target
// i (round again when there are fewer targets than nodes). A swarming missile first flies at its
// node's swarm target and turns to its real target after `initialTargetChangeTimer`; a missile
// launched without swarming stays on its target to the end. Missiles leave `stagedLaunchDelay`
// apart with `stagedLaunch`, else one per frame, and come from the missile pool
// (ObjectPoolManager) with `useObjectPoolToSpawnMissiles`, else as copies of `missileTemplate`.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace Kestrelwing {

class MissileControllerCustom;
class MissileLauncherNode;

class MissileLaunchScript : public plat::Component {
  PLAT_COMPONENT_NAMED(MissileLaunchScript, "Kestrelwing.MissileLaunchScript")
 public:
  static void describe(plat::Describe<MissileLaunchScript>& d);
  using Targets = std::vector<plat::Ref<plat::GameObject>>;

  plat::Ref<plat::GameObject> missileTemplate;
  float missileSpeed = 0.35f;
  float missileProportionalConst = 0.55f;
  float stagedLaunchDelay = 0.25f;
  float initialTargetChangeTimer = 0.5f;
  bool useObjectPoolToSpawnMissiles = false;
  bool useLauncherNodes = false;
  bool stagedLaunch = false;
  bool autoFireEnabled = false;
  bool autoFireAtClosestTargets = false;
  std::string autoFireTagToTarget;
  float autoFireInterval = 3;
  Targets launcherNodes;

  void start() override;
  void LaunchMissiles(Targets targets, bool randomTargeting, bool swarmMissilesOutward);
  void AutoFireMissiles();
  plat::Routine FireMissileRandomTargeting(Targets targets, Targets nodes, float delay,
                                           bool swarmMissilesOutward);
  plat::Routine FireMissileUniformTargeting(Targets targets, Targets nodes,
                                            int32_t launcherNodeCount, float delay,
                                            bool swarmMissilesOutward);
  // A switched-off missile at the node (or, from a transform, a switched-on one when pooled).
  plat::GameObject* FetchAndPositionAMissile(plat::GameObject& launcherNode);
  plat::GameObject* FetchAndPositionAMissile(plat::Transform& parentTransform);
  MissileControllerCustom* SetMissileControllerParameters(plat::GameObject& newMissile);
  static plat::Vec2 GetRandomOffsetVector2(plat::Vec2 input, float xAmount, float yAmount);

 private:
  plat::GameObject* fetch(plat::Vec3 at);
  // Fires one missile from the node at `aim`, swarming or not.
  void fireFrom(plat::GameObject& node, const plat::Ref<plat::GameObject>& aim, bool swarm);
  plat::WaitAwaiter between(float delay) const;
  plat::Ref<plat::GameObject> drawFrom(const Targets& targets) const;
  // The missile's controller, set up; a missile without one is logged and put away.
  MissileControllerCustom* prepare(plat::GameObject* missile);
};

}  // namespace Kestrelwing
