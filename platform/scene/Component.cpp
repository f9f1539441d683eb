/*
 * Carries out a component's enable switch and forwards its routine and delayed-call requests to
 * its world's scheduler. Names are turned into ids on the way; stopping, cancelling and asking
 * only look a name up, so one never interned is answered here without the scheduler.
 */
#include "platform/scene/Component.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (go_) world().refresh(*this);
  // On an inactive object neither hook is called from here.
  if (!go_ || !go_->activeInHierarchy_) return;
  if (on && !enableCalled_) {
    // Set before the hook, so an onEnable() that calls setEnabled(false) gets its onDisable() at
    // once.
    enableCalled_ = true;
    onEnable();
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && go_ && go_->activeInHierarchy_;
}

Transform& Component::transform() const { return go_->transform(); }

// ---- routines and delayed calls, through the world's scheduler ---------------------------------

RoutineId Component::startRoutine(std::string_view name, Routine r) {
  return world().scheduler().start(*this, Msg::intern(name), std::move(r));
}
RoutineId Component::startRoutine(Routine r) {
  // Id 0 leaves the routine nameless: it can be stopped by its RoutineId or together with all
  // others, not by name.
  return world().scheduler().start(*this, 0, std::move(r));
}
RoutineId Component::startRoutine(std::string_view name) {
  const RoutineInfo* ri = type().routine(name);
  if (!ri) {
    log::error("Coroutine '" + std::string(name) + "' couldn't be started: " + type().name +
               " has no such routine");
    return {};
  }
  // Checked ahead of ri->make, so no routine is made for an inactive host.
  if (!go_ || !go_->activeInHierarchy()) {
    log::warn("Coroutine couldn't be started because the game object '" +
              (go_ ? go_->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  return world().scheduler().start(*this, ri->id, ri->make(*ri, *this));
}
void Component::stopRoutine(std::string_view name) {
  if (uint32_t id = Msg::lookup(name)) world().scheduler().stop(*this, id);
}
void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }
bool Component::isRoutineRunning(std::string_view name) const {
  uint32_t id = Msg::lookup(name);
  return id && world().scheduler().isRunning(*this, id);
}
void Component::invoke(std::string_view method, float delay) {
  // A rate that is not above 0 makes the call run once.
  world().scheduler().invoke(*this, Msg::intern(method), delay, -1);
}
void Component::invokeRepeating(std::string_view method, float delay, float rate) {
  world().scheduler().invoke(*this, Msg::intern(method), delay, rate);
}
void Component::cancelInvoke() { world().scheduler().cancelInvoke(*this, 0); }
void Component::cancelInvoke(std::string_view method) {
  // An unknown name must stop here: passed on, its id of 0 would cancel all of the host's calls.
  if (uint32_t id = Msg::lookup(method)) world().scheduler().cancelInvoke(*this, id);
}
bool Component::isInvoking(std::string_view method) const {
  uint32_t id = Msg::lookup(method);
  return id && world().scheduler().isInvoking(*this, id);
}

}  // namespace plat
