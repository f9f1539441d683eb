/*
 * Runs the hero skill bar of a battle: it fits slots 0 to 6 with the formation's heroes, cools
 * their skills down and casts them by tap, drag or automatically. Skill_Start sets up a battle;
 * Skill_Start2 only restarts the clocks, so it needs slots equipped before. For these slots
 * OnClick, Drag_End and AutoUseSkill all end in UseSkill, which restarts the cooldown, takes the
 * aim point and starts the skill. Each slot has two clocks: the mask fill, which gates taps, and
 * currentCoolTime, which feeds the number, the hint and the automatic casts.
 */
#include "battle/RightSection.hpp"

#include <algorithm>

#include "battle/BattleUi.hpp"
#include "battle/DragHandler.hpp"
#include "battle/HeroCalls.hpp"
#include "battle/TouchScreen.hpp"
#include "battle/Wall.hpp"
#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "core/BattleRules.hpp"
#include "heroes/ordnance/missileRain.hpp"
#include "heroes/skills/HeroSkills.hpp"
#include "heroes/spells/IceBurge.hpp"
#include "heroes/spells/SpellCasts.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Assert.hpp"
#include "platform/core/Format.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

GameData& data() { return GameData::getInstance(); }

using BattleUi::setActive;
using BattleUi::setText;
float fillOf(const plat::Ref<plat::Image>& i) {
  const plat::Image* img = i.get();
  return img ? img->fillAmount() : 0;
}
bool battleOver() { return data().isWin || data().isFail; }

}  // namespace

// The routines registered here include those that startRoutine gets by name alone. Cooltime and
// CoolTimeCounter need a slot number, so they are started with a ready-made routine instead.
void RightSection::describe(plat::Describe<RightSection>& d) {
  d.base<SkillBarView>()
      .field("aimer", &RightSection::aimer)
      .field("SkillIcon", &RightSection::SkillIcon)
      .field("CoolTimeMask", &RightSection::CoolTimeMask)
      .field("BtnMask", &RightSection::BtnMask)
      .field("SkillBtnObject", &RightSection::SkillBtnObject)
      .field("coolTimeCounter", &RightSection::coolTimeCounter)
      .field("tHeroCharacter", &RightSection::tHeroCharacter)
      .field("BtnAuto", &RightSection::BtnAuto)
      .field("AutoOnImage", &RightSection::AutoOnImage)
      .field("AutoOffImage", &RightSection::AutoOffImage)
      .field("AutoTxt", &RightSection::AutoTxt)
      .field("AutoOnPanel", &RightSection::AutoOnPanel)
      .field("AutoOffPanel", &RightSection::AutoOffPanel)
      .field("AutoTimer", &RightSection::AutoTimer)
      .field("SceneController", &RightSection::SceneController)
      .field("Skillspr", &RightSection::Skillspr)
      .method("Skill_Start", &RightSection::Skill_Start)
      .method("Skill_Start2", &RightSection::Skill_Start2)
      .method("OnClick", &RightSection::OnClick)
      .method("Drag_End", &RightSection::Drag_End)
      .method("AutoBtnOnclick", &RightSection::AutoBtnOnclick)
      .method("AutoPanelOnClick", &RightSection::AutoPanelOnClick)
      .routine("SecTimer", &RightSection::SecTimer)
      .routine("AutoUseSkill", &RightSection::AutoUseSkill)
      .routine("skillwaits", &RightSection::skillwaits)
      .method("createFire", &RightSection::createFire)
      .method("createFire2", &RightSection::createFire2)
      .method("createThunder", &RightSection::createThunder)
      .method("enhanceTime", &RightSection::enhanceTime)
      .method("createiceGroundMagic", &RightSection::createiceGroundMagic)
      .routine("createStorm", &RightSection::createStorm)
      .routine("createIceRain", &RightSection::createIceRain);
}

// ---- rules ---------------------------------------------------------------------------------

RightSection::SlotStart RightSection::slotStart(float T, float I) {
  float c = T;
  float mask = 1;
  if (c > 5) c -= 5;
  float e = 0;
  if (c < 5) {
    e = 5 - c;
    c = 5;
  }
  mask -= (e + 5) / T;
  if (I > 0) {
    if (c > I) c -= I;
    float u = 0;
    if (c < 5) {
      u = 5 - c;
      c = 5;
    }
    mask -= (u + I) / T;
  }
  // The subtractions can pass zero: T = 8, I = 5 gives 1 - 7/8 - 5/8 = -0.5, which the clamp turns
  // into an empty mask.
  return {c, std::clamp(mask, 0.0f, 1.0f)};
}

// Gives the first column of a pair; HeroCheck also reads the next one, so the range tables need
// eight columns. Level 24 uses columns 0 and 1, level 25 uses 2 and 3, level 100 uses 6 and 7.
int RightSection::rangeColumn(int32_t L) {
  if (L <= 24) return 0;
  if (L <= 49) return 2;
  if (L <= 99) return 4;
  return 6;
}

// B is the last digit of the level and n the number of enemies: stage level 30 allows a cast at a
// single enemy, level 31 waits for five. The caller has already ruled out n = 0.
bool RightSection::autoAllowed(int32_t mode, int32_t B, int n) {
  switch (mode) {
    case BattleModes::Stage:
      return B == 0 || n >= 5;
    case BattleModes::Boss:
      return true;
    case BattleModes::Survival:
      return n >= 5;
    default:
      return false;
  }
}

std::string RightSection::hint(bool autoOn, bool anyReady, int t) {
  if (autoOn) return "Auto";
  // Blinks with the seconds count: "Drag" shows at t = 1 and 2, goes blank at 3, shows at 4 to 6
  // and goes blank at 7.
  return anyReady && t % 4 != 3 ? "Drag" : "";
}

// ---- slot helpers --------------------------------------------------------------------------

DragHandler* RightSection::drag(int s) const {
  PLAT_ASSERT(s >= 0 && s < kSlots, "a skill-bar slot 0..11");
  plat::GameObject* o = SkillBtnObject[size_t(s)].get();
  return o ? o->getComponent<DragHandler>() : nullptr;
}

void RightSection::setAlpha(int s, float a) {
  PLAT_ASSERT(s >= 0 && s < kSlots, "a skill-bar slot 0..11");
  if (plat::Image* icon = SkillIcon[size_t(s)].get()) icon->color.a = a;
}

void RightSection::fill(int s, float f) {
  PLAT_ASSERT(s >= 0 && s < kSlots, "a skill-bar slot 0..11");
  if (plat::Image* m = BtnMask[size_t(s)].get()) m->setFillAmount(f);
  if (plat::Image* m = CoolTimeMask[size_t(s)].get()) m->setFillAmount(f);
}

void RightSection::setCounter(int s, float v) {
  PLAT_ASSERT(s >= 0 && s < kSlots, "a skill-bar slot 0..11");
  setText(coolTimeCounter[size_t(s)], v > 0 ? plat::fmt::general(v) : "");
}

void RightSection::hideRanges() { BattleUi::hideSkillRanges(aimer.get()); }

// ---- battle start and continue -------------------------------------------------------------

void RightSection::showAutoSwitch() {
  const bool on = data().AutoBattleflag == 1;
  if (plat::Button* b = BtnAuto.get()) {
    b->gameObject().setActive(true);
    b->interactable = true;
  }
  setActive(AutoOnImage, on);
  setActive(AutoOffImage, !on);
  setText(AutoTxt, on ? "On" : "Off");
}

void RightSection::restartAuto() {
  // Stopping first keeps a second copy from casting beside the first; with the switch off only the
  // stop remains.
  stopRoutine("AutoUseSkill");
  if (data().AutoBattleflag == 1) startRoutine("AutoUseSkill");
}

void RightSection::Skill_Start() {
  GameData& gd = data();
  setText(AutoTimer, "");
  // Fills currentCoolTime for the occupied slots before the timers and the automatic caster start
  // to read it.
  equip_Skill_CheckFunction();
  stopRoutine("SecTimer");
  startRoutine("SecTimer");
  stopRoutine("skillwaits");
  startRoutine("skillwaits");
  gd.SkillUseCount = 0;
  plat::time().timeScale = Wall::battleSpeedUnlessHeld();
  restartAuto();
  showAutoSwitch();
}

// The time left and the mask fills stay as they are. Only the routines start anew, since both end
// themselves once a battle is won or lost.
void RightSection::restartCoolClocks() {
  stopRoutine("Cooltime");
  stopRoutine("CoolTimeCounter");
  for (int s = 0; s < 7; ++s) {
    if (TouchScreen::heroIn(s) < 0) continue;
    startRoutine("Cooltime", Cooltime(s));
    startRoutine("CoolTimeCounter", CoolTimeCounter(s));
  }
}

// Does not equip again, so cooldowns go on from where they stood. skillwaits is not restarted
// either, because it has no end of its own.
void RightSection::Skill_Start2() {
  stopRoutine("SecTimer");
  startRoutine("SecTimer");
  restartCoolClocks();
  data().SkillUseCount = 0;
  plat::time().timeScale = Wall::battleSpeedUnlessHeld();
  restartAuto();
}

void RightSection::equip_Skill_CheckFunction() {
  GameData& gd = data();
  stopRoutine("Cooltime");
  stopRoutine("CoolTimeCounter");
  for (int s = 0; s < 7; ++s) {
    const size_t i = size_t(s);
    if (plat::Image* m = BtnMask[i].get()) {
      m->setFillAmount(0);
      // Disabled as an image, but its fill amount still counts down and still gates OnClick.
      m->setEnabled(false);
    }
    if (plat::Image* m = CoolTimeMask[i].get()) m->setFillAmount(0);
    const int32_t h = TouchScreen::heroIn(s);
    if (h < 0) {
      if (DragHandler* d = drag(s)) d->slotDragEnabled = false;
      setActive(SkillBtnObject[i], false);
      continue;
    }
    fill(s, 1);
    setAlpha(s, 0.4f);
    if (DragHandler* d = drag(s)) d->slotDragEnabled = true;
    setActive(SkillBtnObject[i], true);
    if (plat::Image* icon = SkillIcon[i].get()) icon->sprite = Skillspr[size_t(h)];
    HeroCheck(s);
    coolTime[i] = gd.TotalHeroSkillTime[size_t(h)];
    const SlotStart st = slotStart(coolTime[i], gd.TotalHeroSkill_InitTime[size_t(h)]);
    fill(s, st.mask);
    currentCoolTime[i] = st.currentCoolTime;
    startRoutine("Cooltime", Cooltime(s));
    startRoutine("CoolTimeCounter", CoolTimeCounter(s));
    setCounter(s, currentCoolTime[i]);
  }
}

// Fits the slot to its hero and the hero's skill level. UseSkill takes the character to animate
// from the HeroCharacter entry set here, so this must run before the slot's first cast.
void RightSection::HeroCheck(int32_t s) {
  const GameData& gd = data();
  const int32_t h = TouchScreen::heroIn(s);
  if (h < 0) return;
  PLAT_ASSERT(s < 10, "a formation slot 0..9 with a hero");
  const int col = rangeColumn(gd.Skill_Lv[size_t(h)]);
  const auto& range = gd.Skill_Range[size_t(h)];
  const auto& limit = gd.Skill_LimitRange[size_t(h)];
  tHerojob[size_t(s)] = "Hero0" + std::to_string(h);
  if (DragHandler* d = drag(s))
    d->SkillRange_Init(range[size_t(col)], range[size_t(col) + 1], limit[size_t(col)],
                       limit[size_t(col) + 1], tHerojob[size_t(s)]);
  HeroCharacter[size_t(s)] = tHeroCharacter[size_t(h)];
}

// ---- using a skill -------------------------------------------------------------------------

void RightSection::OnClick(int32_t i) {
  // A settled battle casts nothing until the next one starts, a paused one until it goes on.
  if (battleOver() || data().isPause) return;
  if (i < 0 || i >= kSlots || fillOf(BtnMask[size_t(i)]) > 0) return;
  // Slots 7 to 11 cast no hero skill: they only take a cooldown and the aim point.
  if (i > 6)
    UseSkill2(i);
  else
    UseSkill(i);
}

void RightSection::Drag_End(int32_t s) {
  if (s < 0 || s >= kSlots || battleOver() || data().isPause) return;
  if (s > 6) return UseSkill2(s);
  UseSkill(s);
  // UseSkill returns early for an empty slot, before it hides the ranges, so they are hidden here
  // as well.
  hideRanges();
}

// Restarts the cooldown at its full length, without the head start of the first one, and stores
// the aim. Without an aimer the last stored point stays.
void RightSection::UseSkill2(int32_t s) {
  const size_t i = size_t(s);
  fill(s, 1);
  setAlpha(s, 0.4f);
  currentCoolTime[i] = coolTime[i];
  setCounter(s, currentCoolTime[i]);
  if (plat::GameObject* a = aimer.get()) {
    skill_posX = a->transform().position().x;
    skill_posY = a->transform().position().y;
  }
}

void RightSection::UseSkill(int32_t s) {
  GameData& gd = data();
  const int32_t h = TouchScreen::heroIn(s);
  if (h < 0) return;  // an empty slot has no skill
  gd.Trophy4_Need_SkillUse += 1;
  gd.SkillUseCount += 1;
  // Must come before the clamp below, because it overwrites skill_posX and skill_posY.
  UseSkill2(s);
  // Holds for taps and drags too while the switch is on. With limits -3 and 4 an aim at 6 becomes
  // 4. If the limits cross, this order still gives the upper one, where std::clamp would be
  // undefined.
  if (gd.AutoBattleflag == 1 && gd.BattleMode != BattleModes::Boss)
    if (const DragHandler* d = drag(s)) {
      skill_posX = std::min(std::max(skill_posX, d->limitposMinX), d->limitposMaxX);
      skill_posY = std::min(std::max(skill_posY, d->limitposMinY), d->limitposMaxY);
    }
  HeroCalls::Anim_skill(HeroCharacter[size_t(s)].get(), 1);
  startSkill(h, gd.Skill_Lv[size_t(h)], s);
  hideRanges();
}

void RightSection::startSkill(int32_t h, int32_t L, int32_t s) {
  // Passes pointers to the aim fields, not copies, so the point must be final before this call,
  // and a later cast writes over it.
  HeroSkills::start(h, {this, &skill_posX, &skill_posY, HeroCharacter}, L, s);
}

// ---- automatic battle ----------------------------------------------------------------------

void RightSection::AutoBtnOnclick() {
  GameData& gd = data();
  const bool on = gd.AutoBattleflag != 1;
  gd.AutoBattleflag = on ? 1 : 0;
  setActive(AutoOnImage, on);
  setActive(AutoOffImage, !on);
  setText(AutoTxt, on ? "On" : "Off");
  restartAuto();
  plat::prefs().setInt(SaveKeys::AutoBattleflag, gd.AutoBattleflag);
  plat::prefs().flush();
}

// Flips and saves the same flag as AutoBtnOnclick, but shows it on the two panels.
void RightSection::AutoPanelOnClick() {
  GameData& gd = data();
  const bool on = gd.AutoBattleflag != 1;
  gd.AutoBattleflag = on ? 1 : 0;
  setActive(AutoOnPanel, on);
  setActive(AutoOffPanel, !on);
  restartAuto();
  plat::prefs().setInt(SaveKeys::AutoBattleflag, gd.AutoBattleflag);
  plat::prefs().flush();
}

// ---- timed routines ------------------------------------------------------------------------

plat::Routine RightSection::Cooltime(int32_t s) {
  const size_t i = size_t(s);
  for (;;) {
    if (battleOver()) co_return;
    if (fillOf(BtnMask[i]) > 0 && coolTime[i] > 0) {
      // A full mask empties in coolTime seconds: with 20 seconds and a 0.02 second frame each step
      // is 0.001. The test for coolTime above guards the division.
      const float step = plat::time().smoothDeltaTime / coolTime[i];
      if (plat::Image* m = BtnMask[i].get()) m->setFillAmount(m->fillAmount() - step);
      if (plat::Image* m = CoolTimeMask[i].get()) m->setFillAmount(m->fillAmount() - step);
    }
    setAlpha(s, fillOf(CoolTimeMask[i]) <= 0 ? 1.0f : 0.4f);
    co_await plat::nextFrame();
  }
}

plat::Routine RightSection::CoolTimeCounter(int32_t s) {
  const size_t i = size_t(s);
  for (;;) {
    co_await plat::waitSeconds(0.5f);
    if (battleOver()) co_return;
    // Keeps falling below zero while the skill is ready; UseSkill2 sets it back to the full time.
    currentCoolTime[i] -= 0.5f;
    // Cut to whole seconds: 3.5 shows "3", and 0.5 shows nothing although half a second is left.
    const int whole = int(currentCoolTime[i]);
    setText(coolTimeCounter[i], currentCoolTime[i] > 0 && whole >= 1 ? std::to_string(whole) : "");
  }
}

plat::Routine RightSection::AutoUseSkill() {
  const GameData& gd = data();
  // Read once per start, so the level must be set before restartAuto runs.
  const int32_t B = gd.currentLevel % 10;
  int W = 0;
  for (;;) {
    co_await plat::waitSeconds(0.5f);
    if (battleOver()) co_return;
    if (W > 0) W -= 1;
    const int n = plat::countWithTag("enemy");
    for (int s = 0; s < 7; ++s) {
      if (currentCoolTime[size_t(s)] > 0 || TouchScreen::heroIn(s) < 0 || n < 1) continue;
      if (!autoAllowed(gd.BattleMode, B, n) || W > 0) continue;
      UseSkill(s);
      // Holds back the other slots in this pass and in the next four. W falls by one per half
      // second, so the next cast comes 2.5 seconds later at the earliest, and lower slots go
      // first.
      W = 5;
    }
  }
}

// Polls for slots whose cooldown has run out and opens them for dragging. It only switches
// dragging on, never off.
plat::Routine RightSection::skillwaits() {
  for (;;) {
    co_await plat::waitSeconds(0.02f);
    for (int s = 0; s < 7; ++s) {
      if (TouchScreen::heroIn(s) < 0 || currentCoolTime[size_t(s)] > 0) continue;
      if (DragHandler* d = drag(s)) {
        d->slotNum = s;
        d->slotDragEnabled = true;
      }
    }
  }
}

plat::Routine RightSection::SecTimer() {
  for (int t = 1;; ++t) {
    co_await plat::waitSeconds(1);
    if (battleOver()) co_return;
    bool anyReady = false;
    for (int s = 0; s < 7; ++s)
      anyReady = anyReady || (TouchScreen::heroIn(s) >= 0 && currentCoolTime[size_t(s)] <= 0);
    setText(AutoTimer, hint(data().AutoBattleflag == 1, anyReady, t));
  }
}

// ---- spells no battle code casts -----------------------------------------------------------

void RightSection::createFire(int32_t n) { SpellCasts::fires(aimer.get(), n, 4); }
void RightSection::createFire2(int32_t n) { SpellCasts::fires(aimer.get(), n, 8); }
void RightSection::createThunder(int32_t n) { SpellCasts::thunders(aimer.get(), n); }
void RightSection::createiceGroundMagic(int32_t n) { SpellCasts::iceFields(aimer.get(), n); }
plat::Routine RightSection::createStorm() { return SpellCasts::storm(aimer, &stormTime); }
plat::Routine RightSection::createIceRain() { return SpellCasts::iceRain(this, &iceRainTime); }

// Does nothing for a null object or one without an IceBurge.
void RightSection::iceOnGround(plat::GameObject* ticeBurge, plat::Vec3 despos) {
  if (IceBurge* b = ticeBurge ? ticeBurge->getComponent<IceBurge>() : nullptr) b->ground(despos);
}

// ---- missile rains -------------------------------------------------------------------------

plat::Routine RightSection::rain(const char* item, int32_t n) {
  return missileRain::fall(aimer, item, n);
}
