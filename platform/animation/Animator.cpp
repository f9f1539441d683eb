/*
 * Runs one controller's state machine for a component. ensure() loads the controller when its name
 * changes, rebind() resets values, behaviours and state to it, and step() moves time on, fires
 * events, updates behaviours and takes at most one transition. Callbacks may call back into this
 * object, so every change of state or controller bumps changes_, and the loops that call out stop
 * when it no longer matches their saved mark. values_ and behaviours_ are indexed like the
 * controller's parameters and states, so rebind() must follow each new ctrl_.
 */
#include "platform/animation/Animator.hpp"

#include <cmath>
#include <mutex>
#include <set>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

using PT = AnimatorController::ParamType;
using Test = AnimatorController::Test;

namespace {
// Each missing parameter or state is reported once per controller, not once per frame.
void warnOnce(const AnimatorController* c, const std::string& what) {
  static std::mutex mutex;
  static std::set<std::string> told;
  const std::string key = (c ? c->name() : std::string("-")) + ": " + what;
  std::lock_guard lock(mutex);
  if (told.insert(key).second) log::warn("animator: " + key);
}
// Bounds the events one step can send: a looping clip of 0.01 seconds stepped by 1 second covers
// 100 passes, and those more than 64 past the first are skipped for good.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

void Animator::describe(Describe<Animator>& d) {
  d.field("controller", &Animator::controllerName_)
      .field("speed", &Animator::speed)
      .field("updateUnscaled", &Animator::updateUnscaled)
      .field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .method("play", &Animator::playState)
      .method("setTrigger", &Animator::setTrigger)
      .method("resetTrigger", &Animator::resetTrigger);
}

// A copy shares the controller but not the progress: rebind() gives it default parameters and the
// entry state, and link_ stays empty until its own awake().
Animator::Animator(const Animator& o)
    : Component(o),
      speed(o.speed),
      updateUnscaled(o.updateUnscaled),
      keepStateOnDisable(o.keepStateOnDisable),
      artSkin(o.artSkin),
      controllerName_(o.controllerName_),
      triedStamp_(o.triedStamp_),
      ctrl_(o.ctrl_) {
  rebind();
}

void Animator::activeAndEnabledChanged(bool live) {
  if (link_.system) link_.system->setLive(*this, link_, live);
}

void Animator::awake() {
  AnimationSystem::get().add(*this, link_, true);
  ensure();
}

void Animator::onEnable() {
  if (disabledOnce_ && !keepStateOnDisable) rebind();
}

void Animator::onDisable() { disabledOnce_ = true; }

void Animator::ensure() {
  // Asked on every step and parameter: the name's stamp tells a change without comparing text.
  if (controllerName_.stamp() == triedStamp_) return;
  // Stored before the load, so a name that fails to load is not tried again on each step, only
  // once the name changes.
  triedStamp_ = controllerName_.stamp();
  ctrl_ = controllerName_.empty() ? nullptr : AnimatorController::load(controllerName_.str());
  rebind();
}

bool Animator::setController(std::string_view name) {
  controllerName_ = name;
  ensure();
  return ctrl_ != nullptr;
}

void Animator::setController(AnimatorController::Ptr controller) {
  ctrl_ = std::move(controller);
  controllerName_ = ctrl_ ? std::string_view(ctrl_->name()) : std::string_view();
  // Marks the name as already looked up; otherwise the next ensure() could load by name and
  // replace the controller given here.
  triedStamp_ = controllerName_.stamp();
  rebind();
}

const AnimatorController* Animator::controller() const { return ctrl_.get(); }

// Starts over from ctrl_ without telling the old behaviours that their state ended. changes_ is
// bumped before the null test so that a running step also stops when the controller is taken away.
void Animator::rebind() {
  values_.clear();
  behaviours_.clear();
  state_ = -1;
  time_ = 0;
  entered_ = false;
  ++changes_;
  if (!ctrl_) return;
  for (const auto& p : ctrl_->parameters()) values_.push_back(p.value);
  for (const auto& st : ctrl_->states()) {
    auto& list = behaviours_.emplace_back();
    for (const auto& b : st.behaviours) {
      if (auto made = behaviours::make(b.type, b.params))
        list.push_back(std::move(made));
      else
        warnOnce(ctrl_.get(), "no state behaviour \"" + b.type + "\"");
    }
  }
  state_ = ctrl_->entry();
}

// ---- parameters ------------------------------------------------------------------------------

int Animator::param(std::string_view name, PT type, const char* what) const {
  if (!ctrl_) return -1;
  int i = ctrl_->findParameter(name);
  if (i < 0) {
    warnOnce(ctrl_.get(), "no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  PT t = ctrl_->parameters()[size_t(i)].type;
  // A trigger may be used as a bool but not the reverse, and the two number types stand in for
  // each other: setBool() works on a trigger, while setTrigger() on a bool changes nothing.
  bool fits = t == type || (type == PT::Bool && t == PT::Trigger) ||
              (type == PT::Float && t == PT::Int) || (type == PT::Int && t == PT::Float);
  if (!fits) {
    warnOnce(ctrl_.get(), "parameter \"" + std::string(name) + "\" is not a " + what);
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  ensure();
  if (int i = param(name, PT::Bool, "bool"); i >= 0) values_[size_t(i)] = value ? 1.0f : 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
  ensure();
  if (int i = param(name, PT::Float, "number"); i >= 0)
    values_[size_t(i)] = ctrl_->parameters()[size_t(i)].type == PT::Int ? std::trunc(value) : value;
}
void Animator::setInteger(std::string_view name, int value) {
  ensure();
  if (int i = param(name, PT::Int, "number"); i >= 0) values_[size_t(i)] = float(value);
}
void Animator::setTrigger(std::string_view name) {
  ensure();
  if (int i = param(name, PT::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  ensure();
  if (int i = param(name, PT::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 0;
}
bool Animator::getBool(std::string_view name) const {
  int i = param(name, PT::Bool, "bool");
  return i >= 0 && values_[size_t(i)] != 0;
}
float Animator::getFloat(std::string_view name) const {
  int i = param(name, PT::Float, "number");
  return i >= 0 ? values_[size_t(i)] : 0;
}
int Animator::getInteger(std::string_view name) const {
  int i = param(name, PT::Int, "number");
  return i >= 0 ? int(values_[size_t(i)]) : 0;
}
bool Animator::hasParameter(std::string_view name) const {
  return ctrl_ && ctrl_->findParameter(name) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

std::string_view Animator::currentState() const {
  return ctrl_ && state_ >= 0 ? std::string_view(ctrl_->states()[size_t(state_)].name) : "";
}

float Animator::currentLength() const {
  return ctrl_ && state_ >= 0 ? ctrl_->states()[size_t(state_)].length : 0;
}

StateInfo Animator::stateInfo() const {
  StateInfo info;
  if (!ctrl_ || state_ < 0) return info;
  const auto& s = ctrl_->states()[size_t(state_)];
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  info.normalizedTime = time_;
  info.speed = speed * s.speed;
  return info;
}

void Animator::play(std::string_view state, float normalizedTime) {
  ensure();
  if (!ctrl_) return;
  int i = ctrl_->findState(state);
  if (i < 0) {
    warnOnce(ctrl_.get(), "no state \"" + std::string(state) + "\"");
    return;
  }
  // The default time of -1 marks a call without a time. play("Idle", 0) while in Idle gets past
  // this line and restarts the state.
  if (i == state_ && normalizedTime < 0) return;
  exitCurrent();
  enter(i, std::max(0.0f, normalizedTime));
}

// A state that was set but not yet stepped has had no onStateEnter(), so it gets no onStateExit()
// either.
void Animator::exitCurrent() {
  if (!ctrl_ || state_ < 0 || !entered_) return;
  const StateInfo info = stateInfo();
  const uint32_t mark = ++changes_;
  for (auto& b : behaviours_[size_t(state_)]) {
    b->onStateExit(*this, info);
    if (changes_ != mark) return;
  }
}

void Animator::enter(int state, float normalizedTime) {
  state_ = state;
  time_ = normalizedTime;
  entered_ = false;
  ++changes_;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t, float before,
                              float after) const {
  if (t.hasExitTime) {
    const bool loop = ctrl_->states()[size_t(state_)].loop;
    bool reached;
    // The point counts as reached if the fraction is past it now or the step jumped over it. With
    // exitTime 0.9, before 0.85 and after 1.05 the fraction is only 0.05, but floor(0.15) is above
    // floor(-0.05). From 1 up, or without looping, total time decides: 2 means two full loops.
    if (loop && t.exitTime < 1)
      reached = after - std::floor(after) >= t.exitTime ||
                std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
    else
      reached = after >= t.exitTime;
    if (!reached) return false;
  }
  for (const auto& c : t.when) {
    const float v = values_[size_t(c.param)];
    bool ok = false;
    switch (c.test) {
      case Test::Is:
        ok = (v != 0) == (c.value != 0);
        break;
      case Test::Trigger:
        ok = v != 0;
        break;
      case Test::Greater:
        ok = v > c.value;
        break;
      case Test::Less:
        ok = v < c.value;
        break;
      case Test::Equals:
        ok = int(v) == int(c.value);
        break;
      case Test::NotEquals:
        ok = int(v) != int(c.value);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorController::Transition* Animator::pickTransition(float before, float after) const {
  // The first match in file order wins. Without the self test, an "any" transition on a bool that
  // stays true would restart its own target on each step.
  for (const auto& t : ctrl_->anyState())
    if ((t.to != state_ || t.canTransitionToSelf) && conditionsHold(t, before, after)) return &t;
  for (const auto& t : ctrl_->states()[size_t(state_)].transitions)
    if (conditionsHold(t, before, after)) return &t;
  return nullptr;
}

// Calls every event whose moment lies in (before, after], pass by pass and in time order.
void Animator::fireEvents(float before, float after) {
  const auto& s = ctrl_->states()[size_t(state_)];
  if (s.events.empty()) return;
  const uint32_t mark = changes_;
  const Handle self = handle();
  World& w = *World::current();
  // Pass n holds the events at n + time. With before 0.9 and after 1.2, passes 0 and 1 are walked,
  // and events at 0.95 and 0.1 fire in that order, the second as 1.1. A clip that does not loop
  // has only pass 0.
  const int first = int(std::floor(std::max(0.0f, before)));
  const int last = s.loop ? std::min(int(std::floor(after)), first + kMaxPassesPerStep) : 0;
  for (int pass = s.loop ? first : 0; pass <= last; ++pass)
    for (const auto& e : s.events) {
      const float at = float(pass) + e.time;
      if (at <= before || at > after) continue;
      gameObject().sendMessage(e.method, e.arg, Send::DontRequire);
      // The called method may destroy, switch off or restart this animator. The handle is resolved
      // first because changes_ may be read only while the component exists.
      if (!w.resolveComponent(self) || changes_ != mark || !isActiveAndEnabled()) return;
    }
}

void Animator::step(float dt) {
  ensure();
  if (!ctrl_ || state_ < 0) return;
  const auto& s = ctrl_->states()[size_t(state_)];
  const float d = dt * speed * s.speed;
  if (!(d > 0)) return;  // frozen: no time, no events, no transitions
  const Handle self = handle();
  World& w = *World::current();
  uint32_t mark = changes_;
  float before = time_;
  if (!entered_) {
    // Set before the callbacks: a play() from onStateEnter() then finds the state entered and
    // calls its onStateExit().
    entered_ = true;
    const StateInfo info = stateInfo();
    for (auto& b : behaviours_[size_t(state_)]) {
      b->onStateEnter(*this, info);
      if (!w.resolveComponent(self) || changes_ != mark) return;
    }
    // fireEvents() leaves out its lower bound, so the bound moves one float below time_ to take in
    // an event exactly at the starting offset.
    before = std::nextafter(time_, -1.0f);  // events at the very start fire now
  }
  time_ += d / s.length;
  fireEvents(before, time_);
  if (!w.resolveComponent(self) || changes_ != mark) return;
  const StateInfo info = stateInfo();
  for (auto& b : behaviours_[size_t(state_)]) {
    b->onStateUpdate(*this, info);
    if (!w.resolveComponent(self) || changes_ != mark) return;
  }
  if (const auto* t = pickTransition(before, time_)) {
    // Only the transition taken uses up its triggers; one whose other conditions fail leaves them
    // set for a later step.
    for (const auto& c : t->when)
      if (c.test == Test::Trigger) values_[size_t(c.param)] = 0;
    // Copied first, since t points into the controller and onStateExit() may replace it.
    const int to = t->to;
    const float offset = t->offset;
    exitCurrent();
    if (!w.resolveComponent(self)) return;
    enter(to, offset);
  }
}

}  // namespace plat
