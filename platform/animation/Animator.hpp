#pragma once
// A state machine of timed clips on an object (see AnimatorController for the file format):
// parameters drive the transitions, events call methods by name on the object, state behaviours
// run on entry. Stepped on game time (or real time with `updateUnscaled`) after the timed
// routines; `speed` 0 freezes it, transitions included.
//
//   anim.setBool("Attack", true);   anim.setTrigger("die");   anim.play("Idle");
//
// Switching the object off and on again starts it over from the entry state with the default
// parameters, unless `keepStateOnDisable` is set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/StateBehaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TrackedName.hpp"

namespace plat {

class Animator : public Component {
  PLAT_COMPONENT(Animator)
 public:
  static void describe(Describe<Animator>& d);
  Animator() = default;
  Animator(const Animator& o);

  float speed = 1;
  bool updateUnscaled = false;
  bool keepStateOnDisable = false;
  // The skin the art set draws the figure in (a state machine has no skins of its own; "" is
  // the figure's first).
  std::string artSkin;

  // By name from assets/animators/; false (and no controller) when it cannot be loaded.
  bool setController(std::string_view name);
  void setController(AnimatorController::Ptr controller);
  const AnimatorController* controller() const;

  // Switches to the state at once (its entry behaviours and time-0 events run on the next step).
  // Without a time, playing the state it is already in changes nothing.
  void play(std::string_view state, float normalizedTime = -1);
  void setBool(std::string_view name, bool value);
  void setFloat(std::string_view name, float value);
  void setInteger(std::string_view name, int value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getBool(std::string_view name) const;
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // "" without a controller.
  std::string_view currentState() const;
  bool isInState(std::string_view name) const { return currentState() == name; }
  // 0 at the start of the state, 1 at the end of its clip, beyond 1 after more loops.
  float normalizedTime() const { return time_; }
  float currentLength() const;
  StateInfo stateInfo() const;

  // One step of `dt` seconds (the animation system calls it with the frame's delta).
  void step(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  using Param = AnimatorController::Parameter;
  int param(std::string_view name, AnimatorController::ParamType type, const char* what) const;
  void rebind();
  void enter(int state, float normalizedTime);
  bool conditionsHold(const AnimatorController::Transition& t, float before, float after) const;
  const AnimatorController::Transition* pickTransition(float before, float after) const;
  void fireEvents(float before, float after);
  void exitCurrent();
  void ensure();
  void playState(std::string_view state) { play(state); }

  TrackedName controllerName_;  // scene field "controller"
  uint32_t triedStamp_ = 0;     // the name's stamp when its controller was last looked up
  AnimatorController::Ptr ctrl_;
  std::vector<float> values_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  int state_ = -1;
  float time_ = 0;
  bool entered_ = false;  // entry behaviours and time-0 events done for this state
  bool disabledOnce_ = false;
  uint32_t changes_ = 0;  // bumped by every state change, so events can tell
  friend class AnimationSystem;
  void activeAndEnabledChanged(bool live) override;
  AnimationLink link_;
};

}  // namespace plat
