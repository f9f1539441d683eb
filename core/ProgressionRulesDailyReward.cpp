// The daily login reward: one claim per server day, the day's item and amount.
#include "core/ProgressionRules.hpp"

#include <algorithm>
#include <string>

#include "core/GameData.hpp"
#include "core/ProgressionTables.hpp"
#include "core/SaveKeys.hpp"
#include "platform/core/Log.hpp"

namespace {

using ProgressionTables::entryOr0;

// The comparison is strict, so equal dates give false and the publish date itself already counts.
bool dateBefore(int32_t y, int32_t m, int32_t d, int32_t y2, int32_t m2, int32_t d2) {
  if (y != y2) return y < y2;
  if (m != m2) return m < m2;
  return d < d2;
}

}  // namespace

// ---- Daily login reward ----

std::optional<ProgressionRules::DayReward> ProgressionRules::dayGetItem() {
  const int32_t y = gd_.ServerTime_yyyy, m = gd_.ServerTime_mm, d = gd_.ServerTime_dd;
  const int32_t oy = gd_.Old_ServerTime_yyyy, om = gd_.Old_ServerTime_mm,
                od = gd_.Old_ServerTime_dd;
  // The operands are widened to 64 bits first, so no pair of stored values can overflow the
  // subtraction.
  const int64_t dy = int64_t{y} - oy, dm = int64_t{m} - om, dd = int64_t{d} - od;
  plat::log::debug("ServerTime_def " + std::to_string(dy) + ":" + std::to_string(dm) + ":" +
                   std::to_string(dd));
  if (dateBefore(y, m, d, gd_.publish_ServerTime_yyyy, gd_.publish_ServerTime_mm,
                 gd_.publish_ServerTime_dd))
    return std::nullopt;

  // A later year, else a later month, else a later day is a new day; each of the three keeps
  // the streak only across its own kind of boundary.
  bool streak = false;
  if (y > oy) {
    streak = dy == 1 && om == 12 && od == 31;
  } else if (m > om) {
    streak = dy == 0 && dm == 1 && (od == 31 || od == 30);
  } else if (d > od) {
    // From the 14th to the 15th dd is 1 and the streak goes on; from the 14th to the 16th it
    // starts over.
    streak = dy == 0 && dm == 0 && dd == 1;
  } else {
    // Reached when neither year, month nor day is larger than the saved one, as on a second call
    // the same day; nothing has been written yet.
    return std::nullopt;
  }
  // The date is stored ahead of the reward gate, so a day on which the gate stays shut is used up
  // as well.
  gd_.Old_ServerTime_yyyy = y;
  gd_.Old_ServerTime_mm = m;
  gd_.Old_ServerTime_dd = d;
  saveInt(SaveKeys::Old_ServerTime_yyyy, y);
  saveInt(SaveKeys::Old_ServerTime_mm, m);
  saveInt(SaveKeys::Old_ServerTime_dd, d);
  gd_.AdDayCount = 0;
  saveInt(SaveKeys::AdDayCount, 0);

  // With SCount at 100 the limit is 20: sums up to 10 pass, 11 to 19 are held back, and 20 or more
  // pass again. The flush is still needed for the date and ad count written above.
  if (!(gd_.GetItemDayCount_Sum <= 10 || gd_.GetItemDayCount_Sum >= gd_.SCount / 5)) {
    store_.flush();
    return std::nullopt;
  }
  gd_.GetItemDayCount = streak ? GameData::addSaturated(gd_.GetItemDayCount, 1) : 1;
  // Reaching the maximum wraps to 1, so with a maximum of 8 the days granted run from 1 to 7.
  if (gd_.GetItemDayCount >= gd_.GetItemDayMaxCount) gd_.GetItemDayCount = 1;
  saveInt(SaveKeys::GetItemDayCount, gd_.GetItemDayCount);

  const int32_t day = std::max(gd_.GetItemDayCount, 0);
  // A day past the table reads as 0 and is raised to 5, so a grant is at least 5.
  const int32_t amount = std::max(entryOr0(gd_.DayGetItem, day), 5);
  // Day 3 pays BlueStone, day 4 GreenStone and day 5 Ruby, then the cycle repeats.
  switch (day % 3) {
    case 0:
      GameData::addCurrency(gd_.BlueStone, amount);
      saveInt(SaveKeys::BlueStone, gd_.BlueStone);
      break;
    case 1:
      GameData::addCurrency(gd_.GreenStone, amount);
      saveInt(SaveKeys::GreenStone, gd_.GreenStone);
      break;
    default:
      GameData::addCurrency(gd_.Ruby, amount);
      saveInt(SaveKeys::Ruby, gd_.Ruby);
      break;
  }
  gd_.GetItemDayCount_Sum = GameData::addSaturated(gd_.GetItemDayCount_Sum, 1);
  saveInt(SaveKeys::GetItemDayCount_Sum, gd_.GetItemDayCount_Sum);
  store_.flush();
  return DayReward{day, amount};
}
