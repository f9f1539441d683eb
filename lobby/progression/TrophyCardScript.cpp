/*
 * Shows a trophy's level, progress and effect, reading everything from the player data and
 * changing none of it. DataUpdate picks the trophy's counter and effect table through two small
 * lookups, then draws the card as if a next level existed. For a trophy at level 5 or above, the
 * last block overwrites the need, gain and bar, so it must stay at the end.
 */
#include "lobby/progression/TrophyCardScript.hpp"

#include <algorithm>
#include <array>

#include "core/GameData.hpp"
#include "lobby/progression/ProgressionView.hpp"
#include "platform/core/Format.hpp"

using namespace progression;

void TrophyCardScript::describe(plat::Describe<TrophyCardScript>& d) {
  using T = TrophyCardScript;
  d.field("Trophy_No", &T::Trophy_No)
      .field("TrophyTitleText", &T::TrophyTitleText)
      .field("ClassStarImage", &T::ClassStarImage)
      .field("TitleTrophyNeedTxt", &T::TitleTrophyNeedTxt)
      .field("TitleTrophyEffectTxt", &T::TitleTrophyEffectTxt)
      .field("TitleTrophyStatTxt", &T::TitleTrophyStatTxt)
      .field("TitleTrophyStatAddTxt", &T::TitleTrophyStatAddTxt)
      .field("TrophyStatTxt", &T::TrophyStatTxt)
      .field("TrophyStatAddTxt", &T::TrophyStatAddTxt)
      .field("TrophyNeedTxt", &T::TrophyNeedTxt)
      .field("TrophyNeedProgressBarImage", &T::TrophyNeedProgressBarImage)
      .method("DataUpdate", &T::DataUpdate);
}

namespace {
int32_t counterOf(const GameData& gd, int32_t n) {
  switch (n) {
    case 0: return gd.Trophy0_Need_WeaponClear;
    case 1: return gd.Trophy1_Need_PerfectClear;
    case 2: return gd.Trophy2_Need_EnemyKill;
    case 3: return gd.Trophy3_Need_BossKill;
    case 4: return gd.Trophy4_Need_SkillUse;
    case 5: return gd.SurvivalTime;
    default: return gd.Trophy6_Need_ADWatch;
  }
}

// Trophy 4 has no case because its effects are times with a decimal, which DataUpdate reads
// itself; passing 4 here would return trophy 6's table.
const std::array<int32_t, 8>& intEffects(const GameData& gd, int32_t n) {
  switch (n) {
    case 0: return gd.Trophy0_Effect;
    case 1: return gd.Trophy1_Effect;
    case 2: return gd.Trophy2_Effect;
    case 3: return gd.Trophy3_Effect;
    case 5: return gd.Trophy5_Effect;
    default: return gd.Trophy6_Effect;
  }
}
}  // namespace

void TrophyCardScript::DataUpdate() {
  GameData& gd = GameData::getInstance();
  const int32_t n = Trophy_No;
  if (n < 0 || n > 6) return;
  // A damaged save may hold any level; the tables are read within their ends.
  const int32_t level = gd.trophyLevel(n);
  // L is for table access only, while the stars and the "Max" test use the raw level. A stored
  // level of 7 reads entry 5, draws no stars and still shows "Max".
  const int32_t L = std::clamp(level, 0, 5);
  setText(TrophyTitleText, text("TrophyTitleText_", n));
  setText(TitleTrophyEffectTxt, text("TitleTrophyEffectTxt_", n));
  setText(TitleTrophyStatTxt, text("TitleTrophyStatTxt_", n));
  setText(TitleTrophyStatAddTxt, text("TitleTrophyStatAddTxt"));
  const int32_t stars = level >= 1 && level <= 5 ? level : 0;
  for (int32_t i = 0; i < 5; ++i) drawImage(at(ClassStarImage, i), i < stars);

  // The entry at the current level is the need for the next one, so level 0 reads entry 0.
  const int32_t need = gd.trophyNeed(n)[size_t(L)];
  const int32_t counter = counterOf(gd, n);
  setText(TitleTrophyNeedTxt, format(text("TitleTrophyNeedTxt_", n), {need}));
  if (n == 4) {
    const auto& e = gd.Trophy4_Effect;
    setText(TrophyStatTxt, "-" + plat::fmt::number(e[size_t(L)], 1) + "s");
    // The gain is the step between two neighbouring entries: with 0.5 followed by 0.8, the card
    // shows "-0.5s" and a gain of "-0.3s".
    setText(TrophyStatAddTxt, "-" + plat::fmt::number(e[size_t(L) + 1] - e[size_t(L)], 1) + "s");
  } else {
    const auto& e = intEffects(gd, n);
    const std::string unit = n == 3 ? "" : "%";
    setText(TrophyStatTxt, "+" + std::to_string(e[size_t(L)]) + unit);
    // L is at most 5, so the furthest entry read is 6, within the eight of the table.
    setText(TrophyStatAddTxt, "+" + std::to_string(e[size_t(L) + 1] - e[size_t(L)]) + unit);
  }
  // The casts keep the fraction, so 30 of 40 gives 0.75 where integer division would give 0. The
  // test for need also avoids a division by zero.
  const float fill = need > 0 ? float(counter) / float(need) : 1.0f;
  setFill(TrophyNeedProgressBarImage, fill);
  if (n == 5)
    setText(TrophyNeedTxt, std::to_string(counter) + "s/" + std::to_string(need) + "s");
  else
    setText(TrophyNeedTxt, std::to_string(counter) + "/" + std::to_string(need));
  if (level >= 5) {
    setText(TitleTrophyNeedTxt, "Max");
    setText(TrophyNeedTxt, "Max");
    setText(TrophyStatAddTxt, "-");
    setFill(TrophyNeedProgressBarImage, 0);
  }
}
