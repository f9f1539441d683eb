/*
 * Binds the names that animation events and messages carry to methods of the test components, and
 * registers those components with the engine.
 */
#include "AnimatorFixtures.hpp"

namespace animtest {

void EventSink::describe(plat::Describe<EventSink>& d) {
  d.method("AniEvent_OnAttack_Func", &EventSink::AniEvent_OnAttack_Func)
      .method("AniEvnet_AttackEnd_Func", &EventSink::AniEvnet_AttackEnd_Func)
      .method("stepTaken", &EventSink::stepTaken)
      .method("throwSnow", &EventSink::throwSnow);
}
PLAT_REGISTER(EventSink)
void SelfDestroyer::describe(plat::Describe<SelfDestroyer>& d) {
  // The name is EventSink's, but here it leads to hit.
  d.method("AniEvent_OnAttack_Func", &SelfDestroyer::hit);
}
PLAT_REGISTER(SelfDestroyer)
PLAT_STATE_BEHAVIOUR(StateJournal)

}  // namespace animtest
