/*
 * Sets the caption and pressable state of a hero item's upgrade button. UnitChangeTxtUpdate
 * derives both from whether hero unit_No is open in GameData, while UnitChangeDisableTxtUpdate
 * turns the button off without looking at the hero. Neither keeps any state, so the later call
 * decides what is shown.
 */
#include "lobby/progression/UnitUpgradeItemScript.hpp"

#include "core/GameData.hpp"
#include "lobby/progression/ProgressionView.hpp"

using namespace progression;


void UnitUpgradeItemScript::describe(plat::Describe<UnitUpgradeItemScript>& d) {
  using U = UnitUpgradeItemScript;
  d.field("unit_No", &U::unit_No)
      .field("UpgradeBtn", &U::UpgradeBtn)
      .field("UpgardeTxt", &U::UpgardeTxt)
      .field("CostPanel", &U::CostPanel)
      .field("JobText", &U::JobText)
      .field("HPTxt", &U::HPTxt)
      .field("StatHPTxt", &U::StatHPTxt)
      .field("WeaponTxt", &U::WeaponTxt)
      .field("StatWeaponTxt", &U::StatWeaponTxt)
      .field("SkillTxt", &U::SkillTxt)
      .field("StatSkillTxt", &U::StatSkillTxt)
      .field("UnitClassImage", &U::UnitClassImage)
      .field("WeaponName", &U::WeaponName)
      .field("SkillName", &U::SkillName)
      .field("SkillInfo", &U::SkillInfo)
      .field("UnitIcon", &U::UnitIcon)
      .field("WeaponIcon", &U::WeaponIcon)
      .field("Weaponspr", &U::Weaponspr)
      .field("WeaponClassImage", &U::WeaponClassImage)
      .field("SkillClassImage", &U::SkillClassImage)
      .field("CostTxt", &U::CostTxt)
      .field("OpenTxt", &U::OpenTxt)
      .field("UnitUpgradePop", &U::UnitUpgradePop)
      .method("UnitChangeTxtUpdate", &U::UnitChangeTxtUpdate)
      .method("UnitChangeDisableTxtUpdate", &U::UnitChangeDisableTxtUpdate)
      .method("DataUpdate", &U::DataUpdate);
}

void UnitUpgradeItemScript::UnitChangeTxtUpdate(bool tChangeBtn) {
  GameData& gd = GameData::getInstance();
  // The range test stands first so that UnitOpen is not indexed with a number outside 0-9; such a
  // number counts as a locked hero.
  const bool open = unit_No >= 0 && unit_No <= 9 && gd.UnitOpen[size_t(unit_No)] != 0;
  if (open) {
    setText(UpgardeTxt, text(tChangeBtn ? "ChangeBtn" : "UpgradeBtn"));
  } else {
    // For a locked hero tChangeBtn has no effect.
    setText(UpgardeTxt, text("BuyStoreBtn"));
  }
  setInteractable(UpgradeBtn, open);
  show(CostPanel, false);
}

// Leaves the cost panel as it was, unlike UnitChangeTxtUpdate, which hides it.
void UnitUpgradeItemScript::UnitChangeDisableTxtUpdate() {
  setText(UpgardeTxt, text("ChangeDisableBtn"));
  setInteractable(UpgradeBtn, false);
}
