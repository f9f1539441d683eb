#pragma once
// An animator's state machine as read from assets/animators/<name>.json:
//
//   { "parameters": [ { "name": "Attack", "type": "bool" }, { "name": "die", "type": "trigger" },
//                     { "name": "speed", "type": "float", "default": 0 } ],
//     "entry": "Move",
//     "states": [
//       { "name": "Attack", "length": 0.667, "loop": false,
//         "events": [ { "time": 0.45, "method": "AniEvent_OnAttack_Func" } ],
//         "behaviours": [ { "type": "SomeBehaviour", "anyParameter": 1 } ],
//         "transitions": [ { "to": "Idle", "exitTime": 1 },
//                          { "to": "Move", "when": [ { "param": "Attack", "is": false } ] } ] } ],
//     "any": [ { "to": "Die", "when": [ { "param": "die" } ] } ] }
//
// Conditions: a bool "is" true or false; a trigger (consumed by the transition it fires); a
// float or int "greater" or "less" than a value; an int "equals" or "notEquals" a value. All
// conditions of a transition must hold; with "exitTime" the state must also have played that far
// (normalised; below 1 on a looping state: that far into the current loop). "any" transitions
// are checked first, from every state ("canTransitionToSelf" lets one restart its own target).
// Events call a method by name on the animator's object at a normalised time of the clip, once
// per pass; "arg" may be a number, a string or true/false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Arg.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class AnimatorController {
 public:
  using Ptr = std::shared_ptr<const AnimatorController>;
  enum class ParamType { Bool, Trigger, Float, Int };
  enum class Test { Is, Trigger, Greater, Less, Equals, NotEquals };

  struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float value = 0;  // default: bools and triggers 0 or 1
  };
  struct Condition {
    int param = 0;
    Test test = Test::Is;
    float value = 0;
  };
  struct Transition {
    int to = 0;
    std::vector<Condition> when;
    bool hasExitTime = false;
    float exitTime = 0;
    float offset = 0;  // normalised time the target starts at
    bool canTransitionToSelf = false;
  };
  struct Event {
    float time = 0;
    std::string method;
    Arg arg;
  };
  struct Behaviour {
    std::string type;
    Json params;
  };
  struct State {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<Event> events;  // by time
    std::vector<Behaviour> behaviours;
    std::vector<Transition> transitions;
  };

  // Reads and checks a controller document; null with `error` naming the file and JSON path.
  static Ptr read(const Json& doc, const std::string& file, std::string& error);
  // assets/animators/<name>.json, cached; null (logged once) when missing or malformed.
  static Ptr load(std::string_view name);

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return params_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& anyState() const { return any_; }
  int entry() const { return entry_; }
  int findState(std::string_view name) const;
  int findParameter(std::string_view name) const;

 private:
  std::string name_;
  std::vector<Parameter> params_;
  std::vector<State> states_;
  std::vector<Transition> any_;
  int entry_ = 0;
};

}  // namespace plat
