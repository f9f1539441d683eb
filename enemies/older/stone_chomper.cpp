/*
 * Resolves the splash template by name in start; the hit itself is handled by OlderStone.
 */
#include "enemies/older/stone_chomper.hpp"

void stone_chomper::describe(plat::Describe<stone_chomper>& d) {
  d.field("explode", &stone_chomper::explode);
}

void stone_chomper::start() { explode = lookUp("acideffect", "stone_chomper"); }
