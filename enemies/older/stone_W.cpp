/*
 * Looks up its scene objects once in start; only acideffect reaches the base's hit handling,
 * through splash().
 */
#include "enemies/older/stone_W.hpp"

void stone_W::describe(plat::Describe<stone_W>& d) {
  d.field("explode", &stone_W::explode).field("acideffect", &stone_W::acideffect);
}

void stone_W::start() {
  explode = lookUp("dust", "stone_W");
  acideffect = lookUp("acideffect", "stone_W");
}
