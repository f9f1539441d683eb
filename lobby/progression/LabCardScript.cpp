/*
 * Draws one lab research from GameData and sends its upgrades to the lobby controller. A press or
 * a hold reaches step through upgradeFuction, and a numbered button through UpgradePopBtnOnClick.
 * Step blocks further input, starts the feedback and calls ConfirmFunctionAction, which applies
 * the rule and comes back to redraw the card through DataUpdate and BtnUpdate. Level, maximum and
 * price come fresh from research each time, so the card keeps no copy that could go stale.
 */
#include "lobby/progression/LabCardScript.hpp"

#include <algorithm>
#include <span>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "lobby/progression/ProgressionView.hpp"
#include "platform/core/Format.hpp"

using namespace progression;

void LabCardScript::describe(plat::Describe<LabCardScript>& d) {
  using L = LabCardScript;
  d.field("Lab_No", &L::Lab_No)
      .field("TitleText", &L::TitleText)
      .field("LevelTxt", &L::LevelTxt)
      .field("TitleLabStatTxt", &L::TitleLabStatTxt)
      .field("TitleLabStatAddTxt", &L::TitleLabStatAddTxt)
      .field("LabStatTxt", &L::LabStatTxt)
      .field("LabStatAddTxt", &L::LabStatAddTxt)
      .field("TitleLabEffectTxt", &L::TitleLabEffectTxt)
      .field("UpgradeBtn", &L::UpgradeBtn)
      .field("CostTxt", &L::CostTxt)
      .field("SceneController", &L::SceneController)
      .method("DataUpdate", &L::DataUpdate)
      .method("BtnUpdate", &L::BtnUpdate)
      .method("upgradeFuction", &L::upgradeFuction)
      .method("OnPointerDown", &L::OnPointerDown)
      .method("OnPointerUp", &L::OnPointerUp)
      .method("UpgradePopBtnOnClick", &L::UpgradePopBtnOnClick)
      .method("Levelup_deFunc", &L::Levelup_deFunc);
}

namespace {
// One price covers five levels: levels 10 to 14 all read entry 2. Past the end of the table the
// price is 0, so a price of 0 alone doesn't mean that a step is allowed.
int32_t priceAt(std::span<const int32_t> table, int32_t level) {
  const int32_t i = level / 5;
  return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : 0;
}
// Growth changes every ten levels, so level 25 reads entry 2.
int32_t growthAt(std::span<const int32_t> table, int32_t level) {
  const int32_t i = level / 10;
  return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : 0;
}
}  // namespace

LabCardScript::Research LabCardScript::research(int32_t n) {
  GameData& gd = GameData::getInstance();
  switch (n) {
    case 0:
      return {gd.CastleHPLevel, GameData::MaxCastleHPLevel,
              priceAt(gd.CastleHP_LvUpGreenCost, gd.CastleHPLevel)};
    case 1:
      return {gd.CastleDefLevel, GameData::MaxLabLevel,
              priceAt(gd.CastleDef_LvUpGreenCost, gd.CastleDefLevel)};
    case 2:
      return {gd.CastleHealLevel, GameData::MaxLabLevel,
              priceAt(gd.CastleHeal_LvUpGreenCost, gd.CastleHealLevel)};
    case 3:
      return {gd.StimActTimeLevel, GameData::MaxLabLevel,
              priceAt(gd.StimActTime_LvUpGreenCost2, gd.StimActTimeLevel)};
    case 4:
      return {gd.StimCoolTimeLevel, GameData::MaxLabLevel,
              priceAt(gd.StimCoolTime_LvUpGreenCost2, gd.StimCoolTimeLevel)};
    case 5:
      return {gd.GoldPlusLevel, GameData::MaxLabLevel,
              priceAt(gd.GoldPlus_LvUpGreenCost2, gd.GoldPlusLevel)};
    case 6:
      return {gd.WeaponPlusLevel, GameData::MaxLabLevel,
              priceAt(gd.WeaponPlus_LvUpGreenCost2, gd.WeaponPlusLevel)};
    default:
      // An unknown number gives level 0 and maximum 0, which counts as already at the maximum and
      // so can't be stepped.
      return {};
  }
}

void LabCardScript::start() {
  upgradeBtnTouchCount = 0;
  upgradeBtnTouchDisable = false;
  upgradeBtnTouchCheck = false;
  updateTimer = 0;
}

void LabCardScript::DataUpdate() {
  GameData& gd = GameData::getInstance();
  const int32_t n = Lab_No;
  if (n < 0 || n > 6) return;
  setText(TitleText, text("Title_TitleLab0_Txt_", n));
  setText(TitleLabStatTxt, text("Title_Lab0_StatTxt2_", n));
  setText(TitleLabStatAddTxt, text("Title_Lab0_StatAdd_", n));
  const Research r = research(n);
  setText(LevelTxt, std::to_string(r.level));

  using plat::fmt::general;
  using plat::fmt::number;
  std::string stat, gain;
  const std::string effect = text("Lab0_StatInfoTxt_", n);
  std::string effectText;
  switch (n) {
    case 0: case 1: case 2: {
      const auto& growth = n == 0 ? std::span<const int32_t>(gd.CastleHPGrowth)
                           : n == 1 ? std::span<const int32_t>(gd.CastleDefGrowth)
                                    : std::span<const int32_t>(gd.CastleHealGrowth);
      const float value = n == 0 ? gd.Castle_Hp : n == 1 ? gd.Castle_Defence : gd.Castle_Heal;
      // The gain is the one for the step from the present level: at level 9 it is still entry 0,
      // and from level 10 it is entry 1.
      const int32_t g = growthAt(growth, r.level);
      stat = general(value);
      gain = "+" + std::to_string(g);
      effectText = format(effect, {g});
      break;
    }
    case 3:
      stat = "+" + number(gd.StimActTimePlus, 1) + "s";
      gain = "+" + number(gd.TrophyGrowth_StimActTime2, 1) + "s";
      effectText = format(effect, {gd.TrophyGrowth_StimActTime2});
      break;
    case 4:
      stat = "-" + general(gd.StimCoolTimeMinus) + "s";
      gain = "-" + general(gd.TrophyGrowth_StimCoolTime2) + "s";
      effectText = format(effect, {gd.TrophyGrowth_StimCoolTime2});
      break;
    case 5: {
      const auto& share = gd.Trophy6_Effect;
      const int32_t l = gd.Trophy6_Level;
      // GoldPlus includes the share given by a trophy, which is taken out so the card shows the
      // lab's part alone. With GoldPlus at 30 and a share of 10 the card reads "+20%". A trophy
      // level outside the table takes nothing out.
      const int32_t trophy = l >= 0 && size_t(l) < share.size() ? share[size_t(l)] : 0;
      stat = "+" + std::to_string(std::max(gd.GoldPlus - trophy, 0)) + "%";
      gain = "+" + std::to_string(gd.TrophyGrowth_GoldPlus2) + "%";
      effectText = format(effect, {gd.TrophyGrowth_GoldPlus2});
      break;
    }
    // Only research 6 gets here, as other numbers returned at the top. Its starting value is taken
    // out, so an unresearched bonus reads as 0.
    default:
      stat = "+" + std::to_string(std::max(gd.WeaponPlus - gd.TrophyGrowth_WeaponInitValue, 0)) +
             "%";
      gain = "+" + std::to_string(gd.TrophyGrowth_WeaponPlus2) + "%";
      effectText = format(effect, {gd.TrophyGrowth_WeaponPlus2});
      break;
  }
  setText(LabStatTxt, stat);
  setText(LabStatAddTxt, gain);
  setText(TitleLabEffectTxt, effectText);
  // Must come last: at the maximum it replaces the level, gain and effect texts written above.
  BtnUpdate();
}

void LabCardScript::BtnUpdate() {
  const int32_t green = GameData::getInstance().GreenStone;
  const Research r = research(Lab_No);
  setText(CostTxt, colored(green < r.cost, r.cost));
  // Having exactly the price is enough. The maximum is tested afterwards because a price of 0 past
  // the table would leave the button on.
  setInteractable(UpgradeBtn, green >= r.cost);
  if (r.level >= r.max) {
    setText(LevelTxt, "Max");
    setText(CostTxt, "Lv.Max");
    setText(LabStatAddTxt, "-");
    setText(TitleLabEffectTxt, "-");
    setInteractable(UpgradeBtn, false);
  }
}

void LabCardScript::upgradeFuction() {
  // The hold in update calls this without going through the button, so the button's state has to
  // be checked here. It stops a hold once GreenStone runs short.
  if (!isInteractable(UpgradeBtn) || upgradeBtnTouchDisable) return;
  step(100 + Lab_No);
}

void LabCardScript::UpgradePopBtnOnClick(int32_t btnNum) {
  if (upgradeBtnTouchDisable) return;
  step(btnNum);
}

void LabCardScript::step(int32_t number) {
  // Whatever button asks, a research at its maximum or a number that names no research
  // takes no step.
  const int32_t lab = number - 100;
  // Looking up the research before checking the range is harmless, since an unknown number gives
  // an empty result.
  const Research r = research(lab);
  if (lab < 0 || lab > 6 || r.level >= r.max) return;
  HoldState{upgradeBtnTouchCount, upgradeBtnTouchDisable, updateTimer}.block();
  // Tells LabCloseOnClick that something changed, so closing the lab refreshes the whole lobby.
  GameData::getInstance().DataUpdateFlag = true;
  // The animation can end after the card is gone, so the callback holds a Ref and checks it
  // instead of capturing the bare pointer.
  punchLevelText(LevelTxt.get(), [self = plat::Ref<LabCardScript>(this)] {
    if (LabCardScript* card = self.get()) card->Levelup_deFunc();
  });
  GameManager::getInstance().playSfx("lvup");
  if (LobbyControllerView* lobby = LobbyControllerView::find(SceneController))
    lobby->ConfirmFunctionAction(0, 0, 0, number);
}

void LabCardScript::OnPointerDown() {
  // The press takes its first step at once; the flag then lets update repeat it until OnPointerUp
  // clears it.
  upgradeBtnTouchCheck = true;
  upgradeFuction();
}

void LabCardScript::OnPointerUp() { upgradeBtnTouchCheck = false; }

// Sets the level text back to its normal scale, so repeated punches can't add up.
void LabCardScript::Levelup_deFunc() { unpunch(LevelTxt.get()); }

void LabCardScript::update() {
  HoldState{upgradeBtnTouchCount, upgradeBtnTouchDisable, updateTimer}.frame(
      upgradeBtnTouchCheck, [this] { upgradeFuction(); });
}
