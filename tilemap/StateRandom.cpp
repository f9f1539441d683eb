/*
 * Draws a new number on each entry, so re-entering the state may give another variant.
 */
#include "tilemap/StateRandom.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"

void StateRandom::onStateEnter(plat::Animator& animator, const plat::StateInfo&) {
  animator.setFloat("Random", plat::random().value());
}
