/*
 * Registers two named entry points that change no state, so calling either leaves the splash as it
 * was.
 */
#include "enemies/older/witherbulleteff.hpp"

void witherbulleteff::describe(plat::Describe<witherbulleteff>& d) {
  d.method("tbulletPushOpjectPool", &witherbulleteff::tbulletPushOpjectPool)
      .routine("bulletwaitover", &witherbulleteff::bulletwaitover);
}

void witherbulleteff::tbulletPushOpjectPool() {}

plat::Routine witherbulleteff::bulletwaitover() { co_await plat::waitSeconds(2); }
