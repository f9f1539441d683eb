#pragma once
// An animator state behaviour: on entering its state, sets the animator float "Offset" to a random
// number from 0 to the state's length in seconds, so copies of an animation start at different
// points.
#include "platform/animation/StateBehaviour.hpp"

class StateRandomOffset : public plat::StateBehaviour {
 public:
  void onStateEnter(plat::Animator& animator, const plat::StateInfo& state) override;
};
