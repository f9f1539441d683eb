/*
 * Draws the upgrade popup of one hero (stats, skill and a list of ten weapon tiers and ten rings)
 * and turns button presses into upgrade steps. Pointer presses, held frames and clicks all end in
 * step(), which asks stepOf for an action number and either passes it to the lobby or opens the
 * confirm popup. The popup does not change levels or coins itself; AllDataUpdate and DataUpdate
 * redraw from GameData. Both set unit_No, the hero shown, and WeaponMenuSelectIndex, the hero
 * whose items are listed, to the same number before drawing. The draw code also decides which
 * buttons can be pressed, and the hold logic relies on that.
 */
#include "lobby/progression/UnitUpgradePop.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "lobby/progression/ProgressionView.hpp"
#include "lobby/progression/UnitCardScript.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/prefs/Prefs.hpp"

using namespace progression;


void UnitUpgradePop::describe(plat::Describe<UnitUpgradePop>& d) {
  using P = UnitUpgradePop;
  // The name "DataUpdate" is bound to DataUpdateMessage, which takes both arguments packed in one
  // vector; the other names lead to the member of the same name.
  d.field("unit_No", &P::unit_No)
      .field("WeaponMenuSelectIndex", &P::WeaponMenuSelectIndex)
      .field("JobText", &P::JobText)
      .field("LevelTxt", &P::LevelTxt)
      .field("DressClassTxt", &P::DressClassTxt)
      .field("UnitImageObject", &P::UnitImageObject)
      .field("skeletonGraphic", &P::skeletonGraphic)
      .field("Title_UnitStatTxt", &P::Title_UnitStatTxt)
      .field("Title_UnitStatAdd", &P::Title_UnitStatAdd)
      .field("UnitStatTxt", &P::UnitStatTxt)
      .field("UnitStatAddTxt", &P::UnitStatAddTxt)
      .field("UnitStatProgressBarImage", &P::UnitStatProgressBarImage)
      .field("EquipWeaponIcon", &P::EquipWeaponIcon)
      .field("EquipWeaponNameTxt", &P::EquipWeaponNameTxt)
      .field("EquipWeaponClassTxt", &P::EquipWeaponClassTxt)
      .field("EquipRingIcon", &P::EquipRingIcon)
      .field("EquipRingClassIcon", &P::EquipRingClassIcon)
      .field("EmptyRingIcon", &P::EmptyRingIcon)
      .field("EquipRingNameTxt", &P::EquipRingNameTxt)
      .field("EquipRingClassTxt", &P::EquipRingClassTxt)
      .field("EquipRingEquipTxt", &P::EquipRingEquipTxt)
      .field("UnitInfoTxt", &P::UnitInfoTxt)
      .field("UnitUpgradeCostTxt", &P::UnitUpgradeCostTxt)
      .field("Title_UnitUpgradeBtnTxt", &P::Title_UnitUpgradeBtnTxt)
      .field("UnitUpgradeBtn", &P::UnitUpgradeBtn)
      .field("SkillIcon", &P::SkillIcon)
      .field("SkillNameTxt", &P::SkillNameTxt)
      .field("SkillLevelTxt", &P::SkillLevelTxt)
      .field("Title_SkillStatTxt", &P::Title_SkillStatTxt)
      .field("Title_SkillStatAdd", &P::Title_SkillStatAdd)
      .field("SkillStatTxt", &P::SkillStatTxt)
      .field("SkillStatAddTxt", &P::SkillStatAddTxt)
      .field("SkillClassTxt", &P::SkillClassTxt)
      .field("SkillInfoTxt1", &P::SkillInfoTxt1)
      .field("SkillUpgradeCostTxt", &P::SkillUpgradeCostTxt)
      .field("Title_SkillUpgradeBtnTxt", &P::Title_SkillUpgradeBtnTxt)
      .field("SkillUpgradeBtn", &P::SkillUpgradeBtn)
      .field("Title_ItemTitleTxt", &P::Title_ItemTitleTxt)
      .field("WeaponItem", &P::WeaponItem)
      .field("WeaponIcon", &P::WeaponIcon)
      .field("WeaponCheckImage", &P::WeaponCheckImage)
      .field("WeaponEquipTxt", &P::WeaponEquipTxt)
      .field("WeaponClassTxt", &P::WeaponClassTxt)
      .field("WeaponInfoNameTxt", &P::WeaponInfoNameTxt)
      .field("WeaponInfoClassTxt", &P::WeaponInfoClassTxt)
      .field("WeaponInfoTxt", &P::WeaponInfoTxt)
      .field("WeaponAddInfoTxt", &P::WeaponAddInfoTxt)
      .field("WeaponEquipPossibleTxt", &P::WeaponEquipPossibleTxt)
      .field("Title_WeaponStatAdd", &P::Title_WeaponStatAdd)
      .field("Title_WeaponStatTxt", &P::Title_WeaponStatTxt)
      .field("WeaponStatTxt", &P::WeaponStatTxt)
      .field("WeaponStatAddTxt", &P::WeaponStatAddTxt)
      .field("WeaponPartCostIcon", &P::WeaponPartCostIcon)
      .field("WeaponPartProgressBarImage", &P::WeaponPartProgressBarImage)
      .field("WeaponPartUpgradeCostTxt", &P::WeaponPartUpgradeCostTxt)
      .field("WeaponUpgradeCostTxt", &P::WeaponUpgradeCostTxt)
      .field("Title_WeaponUpgradeBtnTxt", &P::Title_WeaponUpgradeBtnTxt)
      .field("WeaponUpgradeBtn", &P::WeaponUpgradeBtn)
      .field("Title_WeaponEquipBtnTxt", &P::Title_WeaponEquipBtnTxt)
      .field("WeaponEquipBtn", &P::WeaponEquipBtn)
      .field("ConfirmPop", &P::ConfirmPop)
      .field("SceneController", &P::SceneController)
      .method("AllDataUpdate", &P::AllDataUpdate)
      .method("DataUpdate", &P::DataUpdateMessage)
      .method("WeaponDataUpdate", &P::WeaponDataUpdate)
      .method("OnPointerDown", &P::OnPointerDown)
      .method("OnPointerUp", &P::OnPointerUp)
      .method("upgradeFuction", &P::upgradeFuction)
      .method("OnClick", &P::OnClick)
      .method("WeaponBtnOnClick", &P::WeaponBtnOnClick)
      .method("Levelup_deFunc", &P::Levelup_deFunc);
}

namespace {
// These three names are compared with the names of the pressed scene objects and also serve as
// keys inside step, stepOf and levelTextOf, so a button renamed in the scene must be renamed here.
constexpr std::string_view kUnitBtn = "UnitUpgradeBtn";
constexpr std::string_view kSkillBtn = "SkillUpgradeBtn";
constexpr std::string_view kWeaponBtn = "WeaponUpgradeBtn";

// The draw methods index per-hero arrays with unit_No unchecked, so the public entry points test
// it with this first.
bool validHero(int32_t h) { return h >= 0 && h <= 9; }

// Entry i of a table, or 0 past its end (a damaged save can hold any level).
template <class A>
auto entry(const A& table, int32_t i) {
  return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : typename A::value_type{};
}

// The selected item of hero h, 0-19 (a stored number outside that counts as tier 0).
int32_t selectedItem(int32_t h) {
  const int32_t s = entry(GameData::getInstance().WeaponSelectIndex, h);
  return s >= 0 && s <= 19 ? s : 0;
}

// Level of item n (0-9 weapon tier of hero h, 10-19 ring n - 10) and its copies.
int32_t itemLevel(int32_t h, int32_t n) {
  GameData& gd = GameData::getInstance();
  // Weapon levels belong to hero h, ring levels are shared by all heroes: n = 13 reads
  // Hero_RingLv[3] whichever hero is passed.
  return n < 10 ? entry(gd.heroWeaponLv(h), n) : entry(gd.Hero_RingLv, n - 10);
}
int32_t itemCopies(int32_t h, int32_t n) {
  GameData& gd = GameData::getInstance();
  return n < 10 ? entry(gd.heroWeaponCount(h), n) : entry(gd.Hero_RingCount, n - 10);
}

// Hero h's name key of its weapons: "WeaponEquipTxt<h>_" (and "WeaponInfoTxt<h>_").
std::string heroKey(std::string_view family, int32_t h) {
  return std::string(family) + std::to_string(h) + "_";
}

std::string addInfoKey(int32_t attribute) {
  // Attributes 1 to 5 map to the odd suffixes 1, 3, 5, 7, 9. Anything else, including the 0 that
  // entry() gives past a table's end, takes the default text.
  switch (attribute) {
    case 1: return "WeaponAddInfoTxt0_1";
    case 2: return "WeaponAddInfoTxt0_3";
    case 3: return "WeaponAddInfoTxt0_5";
    case 4: return "WeaponAddInfoTxt0_7";
    case 5: return "WeaponAddInfoTxt0_9";
    default: return "WeaponAddInfoTxt0_0";
  }
}

// Caps the top end only; a negative share passes through unchanged.
float clampBar(float v) { return std::min(v, 1.0f); }

}  // namespace

int32_t UnitUpgradePop::Skill_Class_Fuction(int32_t tempskill_Lv) {
  // Shares the card's rule, so popup and card show the same skill class for a level.
  return UnitCardScript::Skill_Class_Fuction(tempskill_Lv);
}

// ---- Drawing ----

void UnitUpgradePop::AllDataUpdate(int32_t tunit_No) {
  // An invalid hero leaves the popup as it was. The lobby call comes ahead of the drawing because
  // drawStats and drawSkillStats print the TotalHero values held in GameData. drawStats must
  // follow drawHeroSection, which sets the stat bars to 0.
  if (!validHero(tunit_No)) return;
  unit_No = tunit_No;
  if (LobbyControllerView* lobby = LobbyControllerView::find(SceneController))
    lobby->UnitTotalStatDecide(tunit_No);
  drawFigure();
  WeaponMenuSelectIndex = tunit_No;
  drawCommon();
  drawHeroSection();
  drawSkillHeader();
  WeaponDataUpdate();
  drawStats();
  drawSkillStats();
}

// x carries the hero and y the section to redraw; fractions are cut off.
void UnitUpgradePop::DataUpdateMessage(plat::Vec2 v) { DataUpdate(int32_t(v.x), int32_t(v.y)); }

// Redraws just what one kind of step touches: uindex 0 is the hero's level, 1 the skill, 2 an
// item. Another value redraws only the name and the equipped weapon.
void UnitUpgradePop::DataUpdate(int32_t tunit_No, int32_t uindex) {
  if (!validHero(tunit_No)) return;
  WeaponMenuSelectIndex = unit_No = tunit_No;
  drawCommon();
  GameData& gd = GameData::getInstance();
  if (uindex == 0) {
    drawFigure();
    drawHeroSection();
    drawStats();
    // The item section is not redrawn here, yet coins may now be short of the item upgrade.
    // WeaponUpdateCost still holds the price that drawItemCosts last showed, so the button can be
    // turned off without a full redraw.
    if (gd.Coin < WeaponUpdateCost) setInteractable(WeaponUpgradeBtn, false);
  } else if (uindex == 1) {
    drawSkillSection();
  } else if (uindex == 2) {
    WeaponDataUpdate();
    drawStats();
    // Above level 149 the button already reads "LV MAX", and this call could replace that with the
    // caption for missing coins.
    if (gd.UnitLv[size_t(unit_No)] <= 149) drawHeroCost(true);
  }
}

void UnitUpgradePop::drawFigure() {
  GameData& gd = GameData::getInstance();
  const int32_t h = unit_No;
  // All figures are hidden first, since the one shown before may belong to another hero.
  for (size_t i = 0; i < UnitImageObject.size(); ++i) show(UnitImageObject[i], false);
  show(at(UnitImageObject, h), true);
  const std::string skin = UnitCardScript::SkinName(gd.UnitLv[size_t(h)], true);
  if (plat::SkeletonAnimation* fig = at(skeletonGraphic, h)) {
    fig->setSkin(skin);
    fig->setToSetupPose();
  }
  // The label is the skin name without its first character. The name must not be empty, because
  // substr(1) throws on an empty string.
  setText(DressClassTxt, skin.substr(1));
}

void UnitUpgradePop::drawCommon() {
  GameData& gd = GameData::getInstance();
  const int32_t h = unit_No;
  setText(JobText, text("Hero", h));
  // A negative number, meaning nothing equipped, is drawn as tier 0.
  const int32_t w = std::max(gd.Weapon_Equip[size_t(h)], 0);
  setSprite(EquipWeaponIcon, weaponSprite(controller(SceneController), weaponSpriteTable(h), w));
  setText(EquipWeaponNameTxt, text(heroKey("WeaponEquipTxt", h), w));
  setText(EquipWeaponClassTxt, std::to_string(entry(gd.heroWeaponLv(h), w)));
}

void UnitUpgradePop::drawHeroSection() {
  GameData& gd = GameData::getInstance();
  const int32_t h = unit_No;
  const int32_t lv = gd.UnitLv[size_t(h)];
  setText(LevelTxt, std::to_string(lv));
  for (int32_t k = 0; k < 6; ++k) setText(at(Title_UnitStatTxt, k), text("Title_UnitStatTxt_", k));
  setText(Title_UnitStatAdd, text("Title_UnitStatAdd"));

  const auto& growth = gd.unitGrowthATK(gd.Unit_Class_Growth[size_t(h)]);
  // The growth table has one entry per ten levels: at level 37 the next step adds entry 3.
  setText(at(UnitStatAddTxt, 0), "+" + std::to_string(entry(growth, lv / 10)));
  // The shorter attack interval is announced just at the levels where it is due: multiples of 25,
  // and 149. Level 50 shows it, level 51 shows an empty text.
  const bool intervalStep = lv % 25 == 0 || lv == 149;
  setText(at(UnitStatAddTxt, 1),
          intervalStep ? "-" + plat::fmt::general(gd.UnitGrowth_WTime) + "s" : "");
  setText(at(UnitStatAddTxt, 2), "+" + plat::fmt::general(gd.UnitGrowth_Critical) + "%");
  for (int32_t k = 3; k < 6; ++k) setText(at(UnitStatAddTxt, k), "");
  // Empties the bars; drawStats, which callers run afterwards, fills them again.
  for (auto& bar : UnitStatProgressBarImage) setFill(bar, 0);

  // Ring box.
  const int32_t r = gd.Ring_Equip[size_t(h)];
  // Any number outside 0-9 counts as no ring and brings up the empty box.
  const bool ring = r >= 0 && r <= 9;
  drawImage(EmptyRingIcon, !ring);
  drawImage(EquipRingIcon, ring);
  drawImage(EquipRingClassIcon, ring);
  if (ring) {
    // Ring sprites come from table 0, while weapons use the table that weaponSpriteTable gives for
    // the hero.
    setSprite(EquipRingIcon, weaponSprite(controller(SceneController), 0, r));
    setText(EquipRingClassTxt, std::to_string(gd.Hero_RingLv[size_t(r)]));
    setText(EquipRingNameTxt, text("RingNameTxt_", r));
    setText(EquipRingEquipTxt, "E");
  } else {
    setText(EquipRingClassTxt, "");
    setText(EquipRingNameTxt, text("RingEmptyTxt"));
    setText(EquipRingEquipTxt, "");
  }
  setText(UnitInfoTxt, text("UnitInfoTxt_", h));
  // Comes last because at the maximum level it clears the growth texts written above.
  drawHeroCost(false);
}

// With captionOnly the method can turn the button off but does not turn it on or touch the price
// text; without it, price, caption and button are all redrawn.
void UnitUpgradePop::drawHeroCost(bool captionOnly) {
  GameData& gd = GameData::getInstance();
  const int32_t lv = gd.UnitLv[size_t(unit_No)];
  // One price covers five levels: level 37 reads entry 7 and level 149 entry 29. The clamp keeps
  // level 150, which would give 30, on the last entry.
  const int32_t cost = entry(gd.Unit_LvUpCost, std::clamp(lv / 5, 0, 29));
  if (captionOnly) {
    // After an item step: the coins may have run short of the next hero level.
    if (gd.Coin < cost) {
      setText(Title_UnitUpgradeBtnTxt, text("UnitLevelUpDisableBtn"));
      setInteractable(UnitUpgradeBtn, false);
    }
    return;
  }
  // Starts from the pressable state so that an earlier hero's disabled button does not carry over;
  // the branches below turn it off again.
  setInteractable(UnitUpgradeBtn, true);
  if (lv > 149) {
    setText(UnitUpgradeCostTxt, "<color=#ffffff>-</color>");
    setText(Title_UnitUpgradeBtnTxt, "LV MAX");
    for (int32_t k = 0; k < 6; ++k) setText(at(UnitStatAddTxt, k), "");
    setInteractable(UnitUpgradeBtn, false);
    return;
  }
  setText(UnitUpgradeCostTxt, colored(false, cost));
  setText(Title_UnitUpgradeBtnTxt, text("Title_UnitUpgradeBtnTxt"));
  if (gd.Coin < cost) {
    setText(UnitUpgradeCostTxt, colored(true, cost));
    setText(Title_UnitUpgradeBtnTxt, text("UnitLevelUpDisableBtn"));
    setInteractable(UnitUpgradeBtn, false);
  }
}

void UnitUpgradePop::drawSkillHeader() {
  GameData& gd = GameData::getInstance();
  const int32_t h = unit_No;
  const int32_t lv = gd.Skill_Lv[size_t(h)];
  setSprite(SkillIcon, skillSprite(controller(SceneController), h));
  setText(SkillNameTxt, text("SkillNameTxt_", h));
  setText(SkillLevelTxt, std::to_string(lv));
  setText(Title_SkillStatAdd, text("Title_SkillStatAdd"));
  for (int32_t k = 0; k < 3; ++k)
    setText(at(Title_SkillStatTxt, k), text("Title_SkillStatTxt_", k));

  const int32_t c = gd.Unit_Class_Growth[size_t(h)];
  // As with the hero's attack, one growth entry serves ten levels, here from the skill table of
  // the hero's growth class c.
  setText(at(SkillStatAddTxt, 0), "+" + std::to_string(entry(gd.unitGrowthSATK(c), lv / 10)));
  // The time reduction is shown at multiples of 10 and at 99, the last level that can still be
  // raised.
  const bool timeStep = lv % 10 == 0 || lv == 99;
  setText(at(SkillStatAddTxt, 1),
          timeStep ? "-" + plat::fmt::general(entry(gd.UnitGrowth_STime, c)) + "s" : "");

  // Five levels share a price, so level 42 reads entry 8. No upper clamp is needed: entry()
  // returns 0 past the end, and above level 99 the price is not used.
  const int32_t cost = entry(gd.Skill_LvUpCost, std::max(lv / 5, 0));
  setInteractable(SkillUpgradeBtn, true);
  if (lv > 99) {
    setText(SkillUpgradeCostTxt, "<color=#ffffff>-</color>");
    setText(at(SkillStatAddTxt, 0), "");
    setText(at(SkillStatAddTxt, 1), "");
    setText(Title_SkillUpgradeBtnTxt, "LV MAX");
    setInteractable(SkillUpgradeBtn, false);
    return;
  }
  setText(SkillUpgradeCostTxt, colored(false, cost));
  setText(Title_SkillUpgradeBtnTxt, text("Title_SkillUpgradeBtnTxt"));
  // Skill steps are paid in BlueStone, so a change in coins never affects this button.
  if (gd.BlueStone < cost) {
    setText(Title_SkillUpgradeBtnTxt, text("SkillLevelUpDisableBtn"));
    setInteractable(SkillUpgradeBtn, false);
    setText(SkillUpgradeCostTxt, colored(true, cost));
  }
}

void UnitUpgradePop::drawSkillStats() {
  GameData& gd = GameData::getInstance();
  const auto h = size_t(unit_No);
  setText(at(SkillStatTxt, 0), std::to_string(gd.TotalHeroSkillAtk[h]));
  setText(at(SkillStatTxt, 1), plat::fmt::number(gd.TotalHeroSkillTime[h], 1) + "s");
  const int32_t c = Skill_Class_Fuction(gd.Skill_Lv[h]);
  // Classes count from 0 while the label counts from 1; anything other than 0 or 1 shows as 3.
  setText(SkillClassTxt, c == 0 ? "1" : c == 1 ? "2" : "3");
  setText(SkillInfoTxt1, UnitCardScript::SkillInfo(unit_No));
}

void UnitUpgradePop::drawSkillSection() {
  drawSkillHeader();
  drawSkillStats();
}

void UnitUpgradePop::drawStats() {
  GameData& gd = GameData::getInstance();
  const auto h = size_t(unit_No);
  const auto& m = gd.UnitStat_Max;
  // Heroes 7 to 9 have no stim duration: the text becomes a dash and its bar is drawn full.
  const bool noStim = unit_No >= 7;
  setText(at(UnitStatTxt, 0), std::to_string(gd.TotalHeroAtk[h]));
  setText(at(UnitStatTxt, 1), plat::fmt::number(gd.TotalHeroAtkTime[h], 2) + "s");
  setText(at(UnitStatTxt, 2), plat::fmt::number(gd.TotalHeroAtkCri[h], 1) + "%");
  setText(at(UnitStatTxt, 3),
          noStim ? "-" : plat::fmt::number(gd.TotalHeroStimActTime[h], 1) + "s");
  setText(at(UnitStatTxt, 4), plat::fmt::number(gd.TotalHeroStimCoolTime[h], 1) + "s");
  setText(at(UnitStatTxt, 5), std::to_string(gd.TotalHeroAtkPenetrate[h]) + "%");

  // Each bar shows how far a value has come towards its maximum in UnitStat_Max. Attack time and
  // stim cooldown improve downwards, so they count from 1.5 and 40: with m[1] at 0.5, a time of
  // 1.0 gives 0.5 / 1.0, half a bar. Stim duration counts up from 8. The maxima must differ from
  // these starting values, or the divisor is 0. The attack bar keeps at least 0.05 so that some of
  // it stays visible.
  const float fills[6] = {
      std::max(clampBar(float(gd.TotalHeroAtk[h]) / m[0]), 0.05f),
      clampBar((1.5f - gd.TotalHeroAtkTime[h]) / (1.5f - m[1])),
      clampBar(gd.TotalHeroAtkCri[h] / m[2]),
      noStim ? 1.0f : clampBar((gd.TotalHeroStimActTime[h] - 8) / (m[3] - 8)),
      clampBar((40 - gd.TotalHeroStimCoolTime[h]) / (40 - m[4])),
      clampBar(float(gd.TotalHeroAtkPenetrate[h]) / m[5]),
  };
  for (int32_t k = 0; k < 6; ++k)
    if (plat::Image* bar = at(UnitStatProgressBarImage, k)) bar->setFillAmount(fills[k]);
}

void UnitUpgradePop::WeaponDataUpdate() {
  // Works on the listed hero, not on unit_No, and has its own range test because the item buttons
  // and scene bindings reach it without AllDataUpdate.
  const int32_t h = WeaponMenuSelectIndex;
  if (!validHero(h)) return;
  setText(Title_ItemTitleTxt, text("Title_ItemTitleTxt"));
  drawItemCells(h);
  drawSelectedItem(h, selectedItem(h));
}

void UnitUpgradePop::drawItemCells(int32_t h) {
  GameData& gd = GameData::getInstance();
  plat::GameObject* lobby = controller(SceneController);
  for (int32_t n = 0; n < 20; ++n) {
    // Every cell is cleared first, check image included, so that the single check set after the
    // loops is the only one left.
    show(at(WeaponItem, n), false);
    drawImage(at(WeaponCheckImage, n), false);
    setText(at(WeaponEquipTxt, n), "");
    setText(at(WeaponClassTxt, n), "");
  }
  for (int32_t n = 0; n < 20; ++n) {
    show(at(WeaponItem, n), true);
    const int32_t lv = itemLevel(h, n);
    plat::Image* icon = at(WeaponIcon, n);
    setSprite(icon, n < 10 ? weaponSprite(lobby, weaponSpriteTable(h), n)
                           : weaponSprite(lobby, 0, n - 10));
    // An item at level 0 is not owned: it gets tint 0 and a dash for its level.
    tint(icon, lv < 1 ? 0.0f : 1.0f);
    setText(at(WeaponClassTxt, n), lv < 1 ? "-" : std::to_string(lv));
    std::string mark;
    if (n < 10) {
      // A locked hero can have a weapon number stored, so the mark also requires the hero to be
      // open.
      if (n == gd.Weapon_Equip[size_t(h)] && gd.UnitOpen[size_t(h)] != 0) mark = "E";
    } else {
      // A ring may be worn by any of the ten heroes, so all are searched. The mark is white if the
      // wearer is the hero shown and grey if it is another; with several wearers the highest hero
      // number decides.
      for (int32_t j = 0; j < 10; ++j)
        if (gd.Ring_Equip[size_t(j)] == n - 10)
          mark = j == unit_No ? "<color=#ffffff>E</color>" : "<color=#666666>E</color>";
    }
    setText(at(WeaponEquipTxt, n), mark);
  }
  drawImage(at(WeaponCheckImage, selectedItem(h)), true);
}

UnitUpgradePop::SelectedItem UnitUpgradePop::selectedItemOf(int32_t h, int32_t s) const {
  // r is negative for a weapon and may be used as an index only when isRing is set.
  SelectedItem item{.h = h, .s = s, .isRing = s >= 10, .r = s - 10, .lv = itemLevel(h, s)};
  item.owned = item.lv >= 1;
  item.copies = item.owned ? itemCopies(h, s) : 0;
  // f is the level used for table lookups. It is at least 1, so an item not owned yet is priced
  // like level 1.
  item.f = std::max(item.lv, 1);
  return item;
}

void UnitUpgradePop::drawSelectedItem(int32_t h, int32_t s) {
  // The order matters: drawItemButtons sets default captions and turns the upgrade button off,
  // then drawItemCosts turns it on or replaces the caption. drawItemCosts also clears the growth
  // texts of drawItemStats at the top level.
  const SelectedItem item = selectedItemOf(h, s);
  drawItemInfo(item);
  drawItemStats(item);
  drawItemButtons(item);
  drawItemCosts(item);
}

// Name, level and descriptions.
void UnitUpgradePop::drawItemInfo(const SelectedItem& item) {
  const GameData& gd = GameData::getInstance();
  // The names bind by position, so this list, repeated in the methods below, must keep the order
  // of SelectedItem's fields.
  const auto [h, s, isRing, r, lv, owned, copies, f] = item;
  std::string nameKey;
  if (isRing) {
    setText(WeaponEquipPossibleTxt, text("RingEquipPossibleTxt"));
    nameKey = "RingNameTxt_" + std::to_string(r);
  } else {
    setText(WeaponEquipPossibleTxt, text("WeaponEquipPossibleTxt_", h));
    nameKey = heroKey("WeaponEquipTxt", h) + std::to_string(s);
  }
  setText(WeaponInfoNameTxt, text(nameKey));
  if (owned) {
    setText(WeaponInfoClassTxt, std::to_string(lv));
    if (isRing) {
      setText(WeaponInfoTxt, text("RingInfoTxt_", r));
      setText(WeaponAddInfoTxt, text("RingAddInfoTxt_0"));
    } else {
      setText(WeaponInfoTxt, text(heroKey("WeaponInfoTxt", h), s));
      // Ten heroes share five attribute tables: hero 7 reads the same one as hero 2.
      setText(WeaponAddInfoTxt, text(addInfoKey(entry(gd.weaponAttribute(h % 5), s))));
    }
  } else {
    setText(WeaponInfoClassTxt, "-");
    // The stat values of an item not owned are written here, since drawItemStats fills them for
    // owned items only.
    for (int32_t k = 0; k < 3; ++k) {
      setText(at(WeaponStatTxt, k), "???");
      setText(at(WeaponStatAddTxt, k), "");
    }
    setText(WeaponInfoTxt, "???");
    setText(WeaponAddInfoTxt, "???");
  }
}

// Stat captions and values.
void UnitUpgradePop::drawItemStats(const SelectedItem& item) {
  const GameData& gd = GameData::getInstance();
  const auto [h, s, isRing, r, lv, owned, copies, f] = item;
  if (isRing) {
    setText(Title_WeaponStatAdd, text("Title_RingStatAdd"));
    setText(at(Title_WeaponStatTxt, 0), text("Title_RingStatTxt_", r));
    setText(at(Title_WeaponStatTxt, 1), "");
    setText(at(Title_WeaponStatTxt, 2), "");
  } else {
    setText(Title_WeaponStatAdd, text("Title_WeaponStatAdd"));
    for (int32_t k = 0; k < 3; ++k)
      setText(at(Title_WeaponStatTxt, k), text("Title_WeaponStatTxt_", k));
  }
  // Attack starts at the base and grows from level 2 on: base 100 and growth 12 give 100 + 12 * 3
  // = 136 at level 4. Penetration and critical have no base, so level 4 gives four times their
  // growth.
  if (owned && !isRing) {
    const int32_t c = gd.Unit_Class_Growth[size_t(h)];
    const int32_t base = entry(gd.weaponInitATK(c), s);
    const int32_t growth = entry(gd.weaponGrowthATK(c), s);
    setText(at(WeaponStatTxt, 0), std::to_string(base + growth * (lv - 1)));
    setText(at(WeaponStatAddTxt, 0), "+" + std::to_string(growth));
    const std::string pen = plat::fmt::general(gd.WeaponGrowth_Penetrate);
    const std::string cri = plat::fmt::general(gd.WeaponGrowth_Critical);
    setText(at(WeaponStatTxt, 1), plat::fmt::general(float(f) * gd.WeaponGrowth_Penetrate) + "%");
    setText(at(WeaponStatAddTxt, 1), "+" + pen + "%");
    setText(at(WeaponStatTxt, 2), plat::fmt::general(float(f) * gd.WeaponGrowth_Critical) + "%");
    setText(at(WeaponStatAddTxt, 2), "+" + cri + "%");
  } else if (owned) {
    const float g = gd.Ring_Growth[size_t(r)];
    // A ring's first level gives its initial value alone; each further level adds g.
    const std::string v = plat::fmt::general(gd.Ring_InitTable[size_t(r)] + g * float(lv - 1));
    const std::string gs = plat::fmt::general(g);
    // The ring's number decides sign and unit: 0, 1, 4 and 7 add a percentage, 6 adds seconds, and
    // 2, 3, 5, 8 and 9 take seconds off.
    if (r == 0 || r == 1 || r == 4 || r == 7) {
      setText(at(WeaponStatTxt, 0), "+" + v + "%");
      setText(at(WeaponStatAddTxt, 0), "+" + gs + "%");
    } else if (r == 6) {
      setText(at(WeaponStatTxt, 0), "+" + v + "s");
      setText(at(WeaponStatAddTxt, 0), "+" + gs + "s");
    } else {
      setText(at(WeaponStatTxt, 0), "-" + v + "s");
      setText(at(WeaponStatAddTxt, 0), "-" + gs + "s");
    }
    // A ring has one stat, so the other two lines are cleared of what a weapon may have left
    // there.
    for (int32_t k = 1; k < 3; ++k) {
      setText(at(WeaponStatTxt, k), "");
      setText(at(WeaponStatAddTxt, k), "");
    }
  }
}

// The equip and upgrade buttons.
void UnitUpgradePop::drawItemButtons(const SelectedItem& item) {
  const GameData& gd = GameData::getInstance();
  const auto [h, s, isRing, r, lv, owned, copies, f] = item;
  setText(Title_WeaponEquipBtnTxt, text("Title_WeaponEquipBtnTxt"));
  setInteractable(WeaponEquipBtn, false);
  setText(Title_WeaponUpgradeBtnTxt,
          text(isRing ? "Title_WeaponUpgradeBtnTxt2" : "Title_WeaponUpgradeBtnTxt"));
  setInteractable(WeaponUpgradeBtn, false);
  if (isRing) {
    // A ring fits only the hero with its own number: ring 4 can be equipped by hero 4, and not
    // while that hero wears it already.
    if (owned) setInteractable(WeaponEquipBtn, r == unit_No && gd.Ring_Equip[size_t(unit_No)] != r);
  } else {
    if (owned) setInteractable(WeaponEquipBtn, true);
    // The equipped tier cannot be equipped again; the button goes off and takes its second
    // caption.
    if (gd.Weapon_Equip[size_t(h)] == s) {
      setInteractable(WeaponEquipBtn, false);
      setText(Title_WeaponEquipBtnTxt, text("Title_WeaponEquipBtnTxt2"));
    }
  }
}

// The copies and coins the upgrade needs.
void UnitUpgradePop::drawItemCosts(const SelectedItem& item) {
  const GameData& gd = GameData::getInstance();
  const auto [h, s, isRing, r, lv, owned, copies, f] = item;
  // The number of copies needed is looked up by the current level, so a level 3 item reads entry
  // 3.
  const int32_t need = entry(isRing ? gd.Ring_LvUpCost : gd.Weapon_LvUpItemCost, f);
  const std::string needText = "</color>/" + std::to_string(need);
  if (copies < need) {
    setText(WeaponPartUpgradeCostTxt, "<color=#ff0000>" + std::to_string(copies) + needText);
    setText(Title_WeaponUpgradeBtnTxt, text(isRing ? "Title_WeaponUpgradeBtnTxtDisablePart2"
                                                   : "Title_WeaponUpgradeBtnTxtDisablePart"));
  } else {
    setText(WeaponPartUpgradeCostTxt, "<color=#ffffff>" + std::to_string(copies) + needText);
    // Enough copies turn the button on; the coin test below may turn it off again.
    setInteractable(WeaponUpgradeBtn, true);
  }
  plat::GameObject* lobby = controller(SceneController);
  setSprite(WeaponPartCostIcon, isRing ? weaponSprite(lobby, 0, s)
                                       : weaponSprite(lobby, weaponSpriteTable(h), s));
  // Price table 0 belongs to the rings and weapon tier s uses table s + 1, so tier 0 reads table
  // 1.
  const int32_t cost = entry(gd.weaponLvUpGoldCost(isRing ? 0 : s + 1), f);
  // Kept for DataUpdate, which compares it with the coins after a hero level step.
  WeaponUpdateCost = cost;
  if (gd.Coin < cost) {
    setText(WeaponUpgradeCostTxt, colored(true, cost));
    setInteractable(WeaponUpgradeBtn, false);
    if (isRing) setText(Title_WeaponUpgradeBtnTxt, text("Title_WeaponUpgradeBtnTxtDisableCoin"));
  } else {
    setText(WeaponUpgradeCostTxt, colored(false, cost));
  }
  // Avoids dividing by 0 when no copies are needed and shows a full bar instead.
  setFill(WeaponPartProgressBarImage, need > 0 ? float(copies) / float(need) : 1.0f);
  tint(WeaponPartCostIcon.get(), owned ? 1.0f : 0.0f);
  if (!owned) {
    setText(WeaponPartUpgradeCostTxt, "-");
    setText(WeaponUpgradeCostTxt, "-");
    setText(Title_WeaponUpgradeBtnTxt, "-");
  }
  // Level 10 is the top. This block stands last because it must override the captions, prices and
  // button state set above.
  if (f >= 10) {
    setText(WeaponPartUpgradeCostTxt, "-");
    setText(WeaponUpgradeCostTxt, "-");
    setText(Title_WeaponUpgradeBtnTxt, "Class Max");
    for (int32_t k = 0; k < 3; ++k) setText(at(WeaponStatAddTxt, k), "");
    setInteractable(WeaponUpgradeBtn, false);
  }
}

// ---- Input ----

UnitUpgradePop::Step UnitUpgradePop::stepOf(std::string_view button) const {
  // Gives the action number (10 hero, 11 skill, 12 item) and, where the step needs the confirm
  // popup, the number that popup receives. Coins and copies are not tested here: the draw code
  // expresses those through the button state. An empty Step, for an invalid hero or another
  // button, makes step() do nothing.
  GameData& gd = GameData::getInstance();
  if (!validHero(unit_No)) return {};
  const auto h = size_t(unit_No);
  if (button == kUnitBtn) {
    const int32_t lv = gd.UnitLv[h];
    const bool milestone = lv == 25 || lv == 50 || lv == 75 || lv == 99 || lv == 149;
    return {10, milestone ? 10 : 0};
  }
  if (button == kSkillBtn) {
    const int32_t lv = gd.Skill_Lv[h];
    // Skill levels 24, 49 and 99 require level 1, 4 or 8 of the ring with the hero's own number.
    // At skill level 49 a ring at level 3 gives 511 and one at level 4 gives 11; both go to the
    // confirm popup.
    const int32_t ringNeed = lv == 24 ? 1 : lv == 49 ? 4 : lv == 99 ? 8 : 0;
    if (ringNeed == 0) return {11, 0};
    return {11, gd.Hero_RingLv[h] >= ringNeed ? 11 : 511};
  }
  if (button == kWeaponBtn) {
    // Falls back to the hero shown if the listed hero is out of range, as openConfirm and step do,
    // so all three mean the same item.
    const int32_t owner = validHero(WeaponMenuSelectIndex) ? WeaponMenuSelectIndex : unit_No;
    // The step from item level 9 to the top level 10 has to be confirmed.
    return {12, itemLevel(owner, selectedItem(owner)) == 9 ? 12 : 0};
  }
  return {};
}

plat::Text* UnitUpgradePop::levelTextOf(std::string_view button) const {
  if (button == kUnitBtn) return LevelTxt.get();
  if (button == kSkillBtn) return SkillLevelTxt.get();
  return WeaponInfoClassTxt.get();
}

void UnitUpgradePop::openConfirm(int32_t number) {
  const int32_t owner = validHero(WeaponMenuSelectIndex) ? WeaponMenuSelectIndex : unit_No;
  // The namespace is needed: inside this method the plain name would find the member itself.
  progression::openConfirm(ConfirmPop.get(), unit_No, WeaponMenuSelectIndex, selectedItem(owner),
                           number);
}

void UnitUpgradePop::markStep() {
  GameData& gd = GameData::getInstance();
  // Blocks the hold logic through the three members it shares with update(), so that a held button
  // does not step again at once.
  HoldState{upgradeBtnTouchCount, upgradeBtnTouchDisable, updateTimer}.block();
  gd.DataUpdateFlag = true;
  // OnClick reads this flag when the popup closes, to decide whether the hero list needs its item
  // redrawn.
  gd.UnitUpgradeUpdateFlag = true;
  gd.UnitUpgradeUpdateNo = unit_No;
}

void UnitUpgradePop::step(std::string_view button) {
  const Step s = stepOf(button);
  if (s.number == 0) return;
  // Runs before the branch so that opening the confirm popup blocks a held button too.
  markStep();
  // A milestone ends here: the popup gets the number, and no sound, text effect or lobby action
  // follows.
  if (s.milestone != 0) {
    openConfirm(s.milestone);
    return;
  }
  // The callback holds a Ref and tests it, because the popup may be gone by the time the effect
  // ends.
  punchLevelText(levelTextOf(button), [self = plat::Ref<UnitUpgradePop>(this)] {
    if (UnitUpgradePop* pop = self.get()) pop->Levelup_deFunc();
  });
  GameManager::getInstance().playSfx("lvup");
  const int32_t owner = validHero(WeaponMenuSelectIndex) ? WeaponMenuSelectIndex : unit_No;
  if (LobbyControllerView* lobby = LobbyControllerView::find(SceneController))
    lobby->ConfirmFunctionAction(unit_No, WeaponMenuSelectIndex, selectedItem(owner), s.number);
}

// Called on the first press and again from update() while a button is held. If several flags are
// set, hero comes before skill and skill before item, so one call makes at most one step.
void UnitUpgradePop::upgradeFuction() {
  std::string_view button;
  const ButtonRef* ref = nullptr;
  if (unit_upgradeBtnTouchCheck) {
    button = kUnitBtn;
    ref = &UnitUpgradeBtn;
  } else if (skill_upgradeBtnTouchCheck) {
    button = kSkillBtn;
    ref = &SkillUpgradeBtn;
  } else if (weapon_upgradeBtnTouchCheck) {
    button = kWeaponBtn;
    ref = &WeaponUpgradeBtn;
  } else {
    return;
  }
  // A button turned off by the draw code, for example when coins run out, stops a running hold
  // here.
  if (!isInteractable(*ref) || upgradeBtnTouchDisable) return;
  step(button);
}

void UnitUpgradePop::OnPointerDown(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  if (name == kUnitBtn) {
    unit_upgradeBtnTouchCheck = true;
  } else if (name == kSkillBtn) {
    skill_upgradeBtnTouchCheck = true;
  } else if (name == kWeaponBtn) {
    weapon_upgradeBtnTouchCheck = true;
  } else {
    return;
  }
  // Remembered even if no step follows, so that the click ending this press is swallowed by
  // OnClick and does not count twice.
  pointerPressed_ = name;
  upgradeFuction();
}

// Clears the hold flag alone. pointerPressed_ stays set, because OnClick still needs it to
// recognise the click of this press.
void UnitUpgradePop::OnPointerUp(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  if (name == kUnitBtn) unit_upgradeBtnTouchCheck = false;
  if (name == kSkillBtn) skill_upgradeBtnTouchCheck = false;
  if (name == kWeaponBtn) weapon_upgradeBtnTouchCheck = false;
}

void UnitUpgradePop::OnClick(plat::GameObject* g) {
  if (!g) return;
  GameData& gd = GameData::getInstance();
  const std::string& name = g->name();
  if (name == "btnClose") {
    plat::GameObject* lobby = controller(SceneController);
    // Set by markStep, also when a confirm popup was merely opened. It is cleared here so that the
    // list item is refreshed once per change.
    if (gd.UnitUpgradeUpdateFlag) {
      gd.UnitUpgradeUpdateFlag = false;
      if (lobby)
        lobby->sendMessage("UnitScrollpanelItemUpdateFunction", unit_No, plat::Send::DontRequire);
    }
    if (lobby) lobby->sendMessage("UnitScrollPanelActive", {}, plat::Send::DontRequire);
    gameObject().setActive(false);
    return;
  }
  if (name == kUnitBtn || name == kSkillBtn || name == kWeaponBtn) {
    // The click that ends a pointer press of the same button: that press has stepped already.
    if (pointerPressed_ == name) {
      pointerPressed_.clear();
      return;
    }
    // A click without a preceding pointer press gets this far and steps by itself, unless the hold
    // logic is blocked.
    if (upgradeBtnTouchDisable) return;
    step(name);
    return;
  }
  if (name == "WeaponEquipBtn") {
    if (upgradeBtnTouchDisable) return;
    // Equipping always goes through the confirm popup, with action number 13.
    markStep();
    openConfirm(13);
  }
}

void UnitUpgradePop::WeaponBtnOnClick(int32_t btnNum) {
  const int32_t h = WeaponMenuSelectIndex;
  GameData& gd = GameData::getInstance();
  // Rejects item numbers outside 0-19 and a hero outside the table before anything is written or
  // saved.
  if (btnNum < 0 || btnNum > 19 || h < 0 || size_t(h) >= gd.WeaponSelectIndex.size()) return;
  gd.WeaponSelectIndex[size_t(h)] = btnNum;
  plat::prefs().setInt(SaveKeys::WeaponSelectIndex(h), btnNum);
  plat::prefs().flush();
  // Redraws after the new selection is stored, because selectedItem reads it from GameData.
  WeaponDataUpdate();
}

void UnitUpgradePop::Levelup_deFunc() {
  // All three texts are reset, as the callback does not know which one step() enlarged.
  unpunch(LevelTxt.get());
  unpunch(SkillLevelTxt.get());
  unpunch(WeaponInfoClassTxt.get());
}

void UnitUpgradePop::update() {
  const bool held =
      unit_upgradeBtnTouchCheck || skill_upgradeBtnTouchCheck || weapon_upgradeBtnTouchCheck;
  // frame() is called on every update, with held false when no button is down, and gets
  // upgradeFuction as the action to repeat.
  HoldState{upgradeBtnTouchCount, upgradeBtnTouchDisable, updateTimer}.frame(
      held, [this] { upgradeFuction(); });
}
