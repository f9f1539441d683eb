#pragma once
// An animator state behaviour: on entering its state, sets the animator float "Random" to a random
// number from 0 to 1 (both ends included), so actors pick among variants of an animation.
#include "platform/animation/StateBehaviour.hpp"

class StateRandom : public plat::StateBehaviour {
 public:
  void onStateEnter(plat::Animator& animator, const plat::StateInfo& state) override;
};
