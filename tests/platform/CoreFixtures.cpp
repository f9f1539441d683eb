/*
 * Gives the recorders' methods the names by which messages and delayed calls find them; the
 * parameter types decide which arguments fit.
 */
#include "CoreFixtures.hpp"

namespace coretest {

void Probe::describe(plat::Describe<Probe>& d) {
  // The counters and last values are not described; tests read them directly.
  d.field("label", &Probe::label)
      .field("target", &Probe::target)
      .field("buddy", &Probe::buddy)
      .method("ping", &Probe::ping)
      .method("takeInt", &Probe::takeInt)
      .method("takeFloat", &Probe::takeFloat)
      .method("takeString", &Probe::takeString)
      .method("hurt", &Probe::hurt)
      .method("takeObject", &Probe::takeObject)
      .method("takeVector", &Probe::takeVector)
      .method("takeBool", &Probe::takeBool);
}

void Other::describe(plat::Describe<Other>& d) { d.method("ping", &Other::ping); }

}  // namespace coretest
