/*
 * Resolves the splash template by name in start; OlderStone does the rest on contact.
 */
#include "enemies/older/stone_witcher.hpp"

void stone_witcher::describe(plat::Describe<stone_witcher>& d) {
  d.field("explode", &stone_witcher::explode);
}

void stone_witcher::start() { explode = lookUp("witherbulleteff", "stone_witcher"); }
