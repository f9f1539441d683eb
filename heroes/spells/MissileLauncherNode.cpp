/*
 * Turns a side and a distance into a fixed spot next to the node each time the node is enabled,
 * and hangs an empty object there so that the spot moves with the node from then on.
 */
#include "heroes/spells/MissileLauncherNode.hpp"

#include "platform/scene/World.hpp"

namespace Kestrelwing {

void MissileLauncherNode::describe(plat::Describe<MissileLauncherNode>& d) {
  d.field("nodeMissileSwarmTarget", &MissileLauncherNode::nodeMissileSwarmTarget)
      .field("nodeMissileSwarmTargetOffsetDistance",
             &MissileLauncherNode::nodeMissileSwarmTargetOffsetDistance)
      .field("launcherNodeOffsetRandomXAmount", &MissileLauncherNode::launcherNodeOffsetRandomXAmount)
      .field("launcherNodeOffsetRandomYAmount", &MissileLauncherNode::launcherNodeOffsetRandomYAmount)
      .field("applyLauncherNodeRandomness", &MissileLauncherNode::applyLauncherNodeRandomness)
      .field("MissileNodeDirectionSetting", &MissileLauncherNode::MissileNodeDirectionSetting);
}

void MissileLauncherNode::onEnable() {
  const plat::Vec3 p = transform().position();
  const float d = nodeMissileSwarmTargetOffsetDistance;
  plat::Vec2 at;
  switch (MissileNodeDirectionSetting) {
    // A node at (2, 1) with distance 3 gets (2, 4) for Up and (-1, 1) for Left.
    case MissileNodeDirection::Up: at = {p.x, p.y + d}; break;
    case MissileNodeDirection::Down: at = {p.x, p.y - d}; break;
    case MissileNodeDirection::Left: at = {p.x - d, p.y}; break;
    case MissileNodeDirection::Right: at = {p.x + d, p.y}; break;
    default:
      // This path leaves before anything is created, so nodeOffsetPositionOriginalPos keeps its
      // old value; an empty reference is passed over.
      if (plat::GameObject* t = nodeMissileSwarmTarget.get()) t->transform().setParent(&transform());
      return;
  }
  plat::GameObject& t = plat::createObject(gameObject().name() + "_NodeMissileSwarmTarget");
  nodeMissileSwarmTarget = &t;
  nodeOffsetPositionOriginalPos = at;
  // The depth is 0 whatever the node's own z is.
  t.transform().setPosition({at.x, at.y, 0});
  t.transform().setParent(&transform());
}

}  // namespace Kestrelwing
