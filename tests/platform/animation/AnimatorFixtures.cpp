/*
 * Binds event names to member functions, so that animation events can reach the fixtures by
 * string.
 */
#include "AnimatorFixtures.hpp"

namespace animtest {

void EventSink::describe(plat::Describe<EventSink>& d) {
  d.method("AniEvent_OnAttack_Func", &EventSink::AniEvent_OnAttack_Func)
      .method("AniEvnet_AttackEnd_Func", &EventSink::AniEvnet_AttackEnd_Func)
      .method("stepTaken", &EventSink::stepTaken)
      .method("throwSnow", &EventSink::throwSnow);
}
void SelfDestroyer::describe(plat::Describe<SelfDestroyer>& d) {
  // Same name as in EventSink, so one attack event reaches both components.
  d.method("AniEvent_OnAttack_Func", &SelfDestroyer::hit);
}

}  // namespace animtest
