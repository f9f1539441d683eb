/*
 * Copies the device's local year, month and day into the shared GameData when the component
 * starts.
 */
#include "core/TimeServerScript.hpp"

#include "core/GameData.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"

void TimeServerScript::start() {
  const plat::LocalDateTime today = plat::device().now();
  GameData& gd = GameData::getInstance();
  gd.ServerTime_yyyy = today.year;
  gd.ServerTime_mm = today.month;
  gd.ServerTime_dd = today.day;
}
