/*
 * Both branches write the clamped value back to GameData, so later readers of the field get it
 * too.
 */
#include "combat/shared/BattleSpeed.hpp"

#include <algorithm>

#include "core/GameData.hpp"

namespace BattleSpeed {

float clamped() {
  GameData& gd = GameData::getInstance();
  if (gd.test_SpeedMode) return gd.test_SpeedX = std::clamp(gd.test_SpeedX, 1.0f, 3.0f);
  // The step is held to the table first, so a saved number outside it picks the nearest end.
  float& speed = gd.BattelSpeed[std::clamp(gd.BattelSpeedNo, 0, int(gd.BattelSpeed.size()) - 1)];
  return speed = std::clamp(speed, 1.0f, 3.0f);
}

}  // namespace BattleSpeed
