/*
 * Scales the draw by the entered state's length: a state of 2 seconds gets 0 to 2.
 */
#include "tilemap/StateRandomOffset.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"

void StateRandomOffset::onStateEnter(plat::Animator& animator, const plat::StateInfo& state) {
  animator.setFloat("Offset", plat::random().range(0, state.length));
}
