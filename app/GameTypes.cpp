/*
 * Hands registration on to each game folder in turn, core first.
 */
#include "app/GameTypes.hpp"

void registerGameTypes() {
  registerCoreTypes();
  registerBattleTypes();
  registerEnemyTypes();
  registerHeroTypes();
  registerLobbyTypes();
  registerProgressionTypes();
  registerDevtoolsTypes();
}
