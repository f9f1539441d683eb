/*
 * Turns a list of targets into missiles, by timer or on request. A volley is a routine that walks
 * the launcher nodes and pauses between them; each node's missile is fetched, given its
 * parameters, switched on and then aimed. That order matters, because switching on loads the
 * missile's timer from the parameters. In a swarm the missile first heads for its node's swarm
 * target and turns to the real one when the timer runs out; otherwise it goes straight for its
 * target.
 */
#include "heroes/spells/MissileLaunchScript.hpp"

#include <algorithm>
#include <cmath>

#include "heroes/spells/MissileControllerCustom.hpp"
#include "heroes/spells/MissileLauncherNode.hpp"
#include "heroes/spells/ObjectPoolManager.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/World.hpp"

namespace Kestrelwing {

void MissileLaunchScript::describe(plat::Describe<MissileLaunchScript>& d) {
  d.field("missileTemplate", &MissileLaunchScript::missileTemplate)
      .field("missileSpeed", &MissileLaunchScript::missileSpeed)
      .field("missileProportionalConst", &MissileLaunchScript::missileProportionalConst)
      .field("stagedLaunchDelay", &MissileLaunchScript::stagedLaunchDelay)
      .field("initialTargetChangeTimer", &MissileLaunchScript::initialTargetChangeTimer)
      .field("useObjectPoolToSpawnMissiles", &MissileLaunchScript::useObjectPoolToSpawnMissiles)
      .field("useLauncherNodes", &MissileLaunchScript::useLauncherNodes)
      .field("stagedLaunch", &MissileLaunchScript::stagedLaunch)
      .field("autoFireEnabled", &MissileLaunchScript::autoFireEnabled)
      .field("autoFireAtClosestTargets", &MissileLaunchScript::autoFireAtClosestTargets)
      .field("autoFireTagToTarget", &MissileLaunchScript::autoFireTagToTarget)
      .field("autoFireInterval", &MissileLaunchScript::autoFireInterval)
      .field("launcherNodes", &MissileLaunchScript::launcherNodes)
      .method("AutoFireMissiles", &MissileLaunchScript::AutoFireMissiles);
}

void MissileLaunchScript::start() {
  // The first volley comes one full interval after the start, not at once.
  if (autoFireEnabled) invokeRepeating("AutoFireMissiles", autoFireInterval, autoFireInterval);
}

// Keeps at most as many targets as there are nodes, the nearest ones if asked: with 3 nodes and 5
// enemies, 3 remain. Each node then draws at random from those, so two missiles may share an
// enemy. These volleys are always swarms and use the nodes whatever `useLauncherNodes` says.
void MissileLaunchScript::AutoFireMissiles() {
  std::vector<plat::GameObject*> found = plat::findAllWithTag(autoFireTagToTarget);
  if (found.empty()) return;
  const size_t n = launcherNodes.size();
  if (autoFireAtClosestTargets) {
    const plat::Vec2 me = transform().position().xy();
    std::stable_sort(found.begin(), found.end(), [me](plat::GameObject* a, plat::GameObject* b) {
      return plat::Vec2::distance(a->transform().position().xy(), me) <
             plat::Vec2::distance(b->transform().position().xy(), me);
    });
  }
  Targets kept(found.begin(), found.begin() + long(std::min(n, found.size())));
  startRoutine("FireMissileRandomTargeting",
               FireMissileRandomTargeting(std::move(kept), launcherNodes, stagedLaunchDelay, true));
}

// An empty target list is turned away here, which the uniform volley relies on when it takes a
// remainder by the list's size. Random targeting without nodes fires a single missile from the
// launcher itself and ignores `swarm`.
void MissileLaunchScript::LaunchMissiles(Targets targets, bool randomTargeting, bool swarm) {
  if (targets.empty()) return;
  if (randomTargeting && useLauncherNodes) {
    startRoutine("FireMissileRandomTargeting",
                 FireMissileRandomTargeting(std::move(targets), launcherNodes, stagedLaunchDelay, swarm));
  } else if (randomTargeting) {
    plat::GameObject* m = FetchAndPositionAMissile(transform());
    MissileControllerCustom* c = prepare(m);
    if (!c) return;
    // prepare leaves initial tracking on; a missile with no swarm target must have it off, or the
    // timer would later replace its target with `mainTarget`.
    c->isTrackingInitialTarget = false;
    c->target = drawFrom(targets);
    m->setActive(true);
  } else {
    const int32_t count = int32_t(launcherNodes.size());
    startRoutine("FireMissileUniformTargeting",
                 FireMissileUniformTargeting(std::move(targets), launcherNodes, count,
                                             stagedLaunch ? stagedLaunchDelay : 0, swarm));
  }
}

plat::Ref<plat::GameObject> MissileLaunchScript::drawFrom(const Targets& targets) const {
  if (targets.empty()) return {};
  return targets[size_t(plat::random().rangeExclusive(0, int32_t(targets.size())))];
}

plat::WaitAwaiter MissileLaunchScript::between(float delay) const {
  return plat::waitSeconds(stagedLaunch ? delay : 0);
}

// The lists are taken by value because the routine outlives the call that starts it. Targets are
// Refs, so one that is destroyed during a staged volley can be noticed.
plat::Routine MissileLaunchScript::FireMissileRandomTargeting(Targets targets, Targets nodes,
                                                              float delay, bool swarm) {
  for (const plat::Ref<plat::GameObject>& ref : nodes) {
    if (plat::GameObject* node = ref.get()) fireFrom(*node, drawFrom(targets), swarm);
    co_await between(delay);
  }
}

// Hands out targets in order and wraps round when they are fewer than `count`: 2 targets over 5
// nodes give 0, 1, 0, 1, 0, while 5 targets over 3 nodes give 0, 1, 2. A node that is gone fires
// nothing, yet its turn and its delay still pass.
plat::Routine MissileLaunchScript::FireMissileUniformTargeting(Targets targets, Targets nodes,
                                                               int32_t count, float delay,
                                                               bool swarm) {
  for (int32_t i = 0; i < count && size_t(i) < nodes.size(); ++i) {
    const size_t t = targets.size() < size_t(count) ? size_t(i) % targets.size() : size_t(i);
    if (plat::GameObject* node = nodes[size_t(i)].get()) fireFrom(*node, targets[t], swarm);
    co_await between(delay);
  }
}

// A node without a MissileLauncherNode is reported but still fires. In a swarm it then takes the
// fallback at the end, as does a node whose swarm target is empty.
void MissileLaunchScript::fireFrom(plat::GameObject& node, const plat::Ref<plat::GameObject>& aim,
                                   bool swarm) {
  auto* n = node.getComponent<MissileLauncherNode>();
  if (!n)
    plat::log::error("There is no MissileLauncherNode script attached to " + node.name() +
                     ". Please add one to the launcher node.");
  plat::GameObject* missile = FetchAndPositionAMissile(node);
  MissileControllerCustom* c = prepare(missile);
  if (!c) return;
  missile->setActive(true);
  if (!swarm) {
    c->isTrackingInitialTarget = false;
    c->target = aim;
    return;
  }
  plat::GameObject* swarmTarget = n ? n->nodeMissileSwarmTarget.get() : nullptr;
  if (swarmTarget) {
    // The offset starts from the stored original position, not from where the swarm target is now,
    // so random shifts do not add up over many shots.
    const plat::Vec2 at = n->applyLauncherNodeRandomness
                              ? GetRandomOffsetVector2(n->nodeOffsetPositionOriginalPos,
                                                       n->launcherNodeOffsetRandomXAmount,
                                                       n->launcherNodeOffsetRandomYAmount)
                              : n->nodeOffsetPositionOriginalPos;
    swarmTarget->transform().setPosition({at.x, at.y, 0});
    c->target = swarmTarget;
    c->mainTarget = aim;
    return;
  }
  plat::log::error("Could not determine a valid launcher node swarm target to set as the missile target.");
  // It flies straight at its target instead of ending at once.
  c->isTrackingInitialTarget = false;
  c->target = c->mainTarget = aim;
}

// Returns null when there is no pool, no template or no usable missile in the pool, and callers
// must cope with that. A fresh copy is switched off, so that switching it on later runs onEnable
// with the parameters set in between.
plat::GameObject* MissileLaunchScript::fetch(plat::Vec3 at) {
  if (useObjectPoolToSpawnMissiles) {
    ObjectPoolManager* pool = ObjectPoolManager::instance();
    if (!pool) {
      plat::log::error("There is no missile pool (ObjectPoolManager) in this scene.");
      return nullptr;
    }
    plat::GameObject* m = pool->GetUsableMissileFromObjectPool();
    if (m) m->transform().setPosition(at);
    return m;
  }
  plat::GameObject* tmpl = missileTemplate.get();
  if (!tmpl) {
    plat::log::error("The missile launcher " + gameObject().name() + " has no missile template.");
    return nullptr;
  }
  plat::GameObject& copy = plat::world().instantiate(*tmpl, at);
  copy.transform().setEulerAngles({});
  copy.setActive(false);
  return &copy;
}

plat::GameObject* MissileLaunchScript::FetchAndPositionAMissile(plat::GameObject& launcherNode) {
  const plat::Vec3 p = launcherNode.transform().position();
  return fetch({p.x, p.y, 0});
}

// Unlike the node version, this one switches a pool missile on at once, before its parameters are
// set. The direct shot that uses it turns initial tracking off, so the timer loaded too early
// plays no part.
plat::GameObject* MissileLaunchScript::FetchAndPositionAMissile(plat::Transform& parentTransform) {
  const plat::Vec3 p = parentTransform.position();
  plat::GameObject* m = fetch({p.x, p.y, 0});
  if (m && useObjectPoolToSpawnMissiles) m->setActive(true);
  return m;
}

// A missile without the right controller is put away here, switched off or destroyed according to
// where it came from, so callers need only test for null.
MissileControllerCustom* MissileLaunchScript::prepare(plat::GameObject* missile) {
  if (!missile) return nullptr;
  MissileControllerCustom* c = SetMissileControllerParameters(*missile);
  if (!c) {
    if (useObjectPoolToSpawnMissiles)
      missile->setActive(false);
    else
      plat::destroy(*missile);
  }
  return c;
}

MissileControllerCustom* MissileLaunchScript::SetMissileControllerParameters(plat::GameObject& m) {
  auto* c = m.getComponent<MissileControllerCustom>();
  if (!c) {
    plat::log::error("The missile " + m.name() + " has no valid missile controller.");
    return nullptr;
  }
  c->kProportionalConst = missileProportionalConst;
  c->maxSpeed = missileSpeed;
  c->usingObjectPool = useObjectPoolToSpawnMissiles;
  c->initialTargetChangeTimer = initialTargetChangeTimer;
  // Assumes a swarm flight; the callers that aim directly clear this afterwards.
  c->isTrackingInitialTarget = true;
  return c;
}

// The absolute values let an amount be given with either sign. For (2, 3) with amounts 1 and -0.5,
// x falls between 1 and 3 and y between 2.5 and 3.5.
plat::Vec2 MissileLaunchScript::GetRandomOffsetVector2(plat::Vec2 input, float xAmount,
                                                        float yAmount) {
  const float u = plat::random().range(-std::fabs(xAmount), std::fabs(xAmount));
  const float v = plat::random().range(-std::fabs(yAmount), std::fabs(yAmount));
  return {input.x + u, input.y + v};
}

}  // namespace Kestrelwing
