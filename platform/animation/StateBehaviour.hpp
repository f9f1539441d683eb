#pragma once
// Code that an animator state runs on entry, every step and on exit, named in the controller
// file: "behaviours": [ { "type": "FadeOutOnEnter", "delay": 0.2 } ]. Classes register under
// their name; each animator makes its own instance per state from the entry's parameters.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/TypeInfo.hpp"

namespace plat {

class Animator;

struct StateInfo {
  std::string_view name;
  float length = 0;  // seconds of the state's clip at speed 1
  bool loop = false;
  float normalizedTime = 0;
  float speed = 1;
};

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void onStateEnter(Animator&, const StateInfo&) {}
  virtual void onStateUpdate(Animator&, const StateInfo&) {}
  virtual void onStateExit(Animator&, const StateInfo&) {}
};

namespace behaviours {
using Factory = std::unique_ptr<StateBehaviour> (*)(const Json& params);
void add(std::string name, Factory make);
// Null when no class has that name.
std::unique_ptr<StateBehaviour> make(std::string_view name, const Json& params);

template <class T>
std::unique_ptr<StateBehaviour> construct(const Json& params) {
  if constexpr (std::is_constructible_v<T, const Json&>) {
    return std::make_unique<T>(params);
  } else {
    (void)params;
    return std::make_unique<T>();
  }
}
}  // namespace behaviours

// Makes a state behaviour class known to controller files under `name` (its constructor may
// take the entry's parameters as `const plat::Json&`). Registering again is harmless.
template <class T>
void registerStateBehaviour(std::string name) {
  behaviours::add(std::move(name), &behaviours::construct<T>);
}

}  // namespace plat

// Leftover static registration stops the build with the way to do it.
#define PLAT_STATE_BEHAVIOUR(T) \
  static_assert(false, "register " #T " with plat::registerStateBehaviour<" #T ">(\"" #T "\")")
