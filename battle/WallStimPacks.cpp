// The heroes' stim gauges on the wall: filling over the battle, stim mode on and off, and the
// stim pack that fills every gauge at once.
#include "battle/Wall.hpp"

#include <algorithm>

#include "battle/BattleUi.hpp"
#include "battle/RightSection.hpp"
#include "battle/TouchScreen.hpp"
#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Assert.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

namespace {

GameData& data() { return GameData::getInstance(); }

using BattleUi::setActive;

}  // namespace

// ---- stim gauges ---------------------------------------------------------------------------

void Wall::showStim(int32_t h, bool on) {
  PLAT_ASSERT(h >= 0 && h < 10, "a hero number 0..9");
  setActive(crazyEffect[size_t(h)], on);
  setActive(crazyEffect2[size_t(h)], on);
}

plat::Routine Wall::waitMSecond() {
  GameData& gd = data();
  for (;;) {
    co_await plat::waitSeconds(0.1f);
    // Skips the tick instead of ending, so the gauges move again after a continue without a new
    // start.
    if (isdead || gd.isWin || gd.isFail) continue;
    for (int s = 0; s < 10; ++s) {
      const int32_t h = TouchScreen::heroIn(s);
      if (h < 0) continue;
      const size_t i = size_t(h);
      // Filling adds 1 per second, so a gauge is full after its cool time. Draining is scaled to
      // empty a full gauge in the act time: with a cool time of 20 and an act time of 5, each tick
      // takes 0.4 and 50 ticks last 5 seconds.
      if (!gd.crazyMode[i])
        gd.crazyExp[i] += 0.1f;
      else if (h < 7)  // heroes 7, 8 and 9 stay in stim mode to the battle's end
        gd.crazyExp[i] -= 0.1f * gd.TotalHeroStimCoolTime[i] / gd.TotalHeroStimActTime[i];
    }
  }
}

// Turns gauge values into stim mode; waitMSecond only moves the numbers. An empty gauge is handled
// before a full one, so a hero leaves the mode at 0 and enters it at a fill of 1. Slots are
// walked, but values, bars and effects are indexed by hero number.
void Wall::refreshCrazyPbr() {
  GameData& gd = data();
  const bool over = isdead || gd.isWin || gd.isFail;
  for (int s = 0; s < 10; ++s) {
    const int32_t h = TouchScreen::heroIn(s);
    if (h < 0) continue;
    const size_t i = size_t(h);
    if (gd.crazyMode[i] && gd.crazyExp[i] <= 0) {
      gd.crazyMode[i] = false;
      showStim(h, false);
      gd.crazyExp[i] = 0;
    }
    const float full = gd.TotalHeroStimCoolTime[i];
    const float f = full > 0 ? gd.crazyExp[i] / full : 0;
    if (plat::Image* g = crazyPbr[i].get()) g->setFillAmount(f);
    if (f >= 1 && !gd.crazyMode[i]) {
      gd.crazyMode[i] = true;
      showStim(h, true);
    }
    // Once the battle is over the gauges are held at 0 and the effects go off, including those of
    // heroes 7 to 9, whose gauges do not drain.
    if (over) {
      if (gd.crazyMode[i]) showStim(h, false);
      gd.crazyMode[i] = false;
      gd.crazyExp[i] = 0;
    }
  }
}

void Wall::StimPackOnclick() {
  GameData& gd = data();
  // A settled battle spends no pack: the heroes have stopped fighting.
  if (gd.StimPackIn <= 0 || settled()) return;
  gd.StimPackIn -= 1;
  plat::GameObject* barObj = Skillsection.get();
  RightSection* bar = barObj ? barObj->getComponent<RightSection>() : nullptr;
  // Only slots 0 to 6 are served; heroes in the last three get nothing from a pack.
  for (int s = 0; s < 7; ++s) {
    const int32_t h = TouchScreen::heroIn(s);
    if (h < 0) continue;
    // Clearing the mode while filling the gauge makes the next refreshCrazyPbr see a full gauge
    // outside stim mode and switch it on with its effects. A hero already in the mode starts it
    // over with a full gauge.
    gd.crazyMode[size_t(h)] = false;
    gd.crazyExp[size_t(h)] = gd.TotalHeroStimCoolTime[size_t(h)];
    if (!bar) continue;
    float& left = bar->currentCoolTime[size_t(s)];
    // Takes 30% of the whole cooldown, not of what is left: with a cooldown of 10, 4 left becomes
    // 1 and 2 left becomes 0. The masks drop by the same share.
    if (left > 0) left -= 0.3f * bar->coolTime[size_t(s)];
    if (left < 0) left = 0;
    for (auto* mask : {bar->BtnMask[size_t(s)].get(), bar->CoolTimeMask[size_t(s)].get()})
      if (mask && mask->fillAmount() > 0)
        mask->setFillAmount(std::max(0.0f, mask->fillAmount() - 0.3f));
  }
  plat::prefs().setInt(SaveKeys::StimPackIn, gd.StimPackIn);
  plat::prefs().flush();
}
