/*
 * Gives the animator tests components that answer animation events and a state behaviour, with
 * most of their calls kept as text in one shared journal. EventSink adds "@" and the frame number,
 * so comparing string lists checks both order and time.
 */
#pragma once
// A receiver of the sample controllers' animation events and a state behaviour that writes down
// its calls.
#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/scene/World.hpp"

namespace animtest {

// One list for the whole process: it must be cleared before a test, or entries of an earlier one
// remain.
inline std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

class EventSink : public plat::Component {
  PLAT_COMPONENT(EventSink)
 public:
  static void describe(plat::Describe<EventSink>& d);
  void AniEvent_OnAttack_Func() { note("attack"); }
  void AniEvnet_AttackEnd_Func() { note("attackEnd"); }
  void stepTaken(int which) { note("step" + std::to_string(which)); }
  void throwSnow(std::string what) { note("throw " + what); }
  void note(const std::string& what) {
    calls().push_back(what + "@" + std::to_string(plat::time().frameCount));
  }
};

// Switches its object off and destroys it when the attack lands.
class SelfDestroyer : public plat::Component {
  PLAT_COMPONENT(SelfDestroyer)
 public:
  static void describe(plat::Describe<SelfDestroyer>& d);
  // Runs inside the animator's event call, so the animator loses its object in mid-step.
  void hit() {
    gameObject().setActive(false);
    plat::World::current()->destroy(gameObject());
  }
};

class StateJournal : public plat::StateBehaviour {
 public:
  explicit StateJournal(const plat::Json& params) : tag_(params.value("tag", "?")) {}
  void onStateEnter(plat::Animator&, const plat::StateInfo& s) override {
    // Whole milliseconds, cut and not rounded: 2 s gives 2000.
    calls().push_back("enter " + tag_ + " " + std::string(s.name) + " " +
                      std::to_string(int(s.length * 1000)));
  }
  void onStateExit(plat::Animator&, const plat::StateInfo& s) override {
    calls().push_back("exit " + tag_ + " " + std::string(s.name));
  }

 private:
  std::string tag_;
};

}  // namespace animtest
