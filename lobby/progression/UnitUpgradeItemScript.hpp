#pragma once
// The button state of a hero item in a hero list: its caption, cost panel and whether it can be
// pressed. Only scene bindings reach it.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class UnitUpgradeItemScript : public plat::Component {
  PLAT_COMPONENT(UnitUpgradeItemScript)
 public:
  static void describe(plat::Describe<UnitUpgradeItemScript>& d);

  int32_t unit_No = 0;
  plat::Ref<plat::Button> UpgradeBtn;
  plat::Ref<plat::Text> UpgardeTxt;
  plat::Ref<plat::GameObject> CostPanel;
  // Display references of the item that these operations do not draw.
  plat::Ref<plat::Text> JobText, HPTxt, StatHPTxt, WeaponTxt, StatWeaponTxt, SkillTxt,
      StatSkillTxt, WeaponName, SkillName, SkillInfo, CostTxt, OpenTxt;
  plat::Ref<plat::Image> UnitClassImage, UnitIcon, WeaponIcon, WeaponClassImage, SkillClassImage;
  std::vector<std::string> Weaponspr;
  plat::Ref<plat::GameObject> UnitUpgradePop;

  // An open hero: the change caption (`tChangeBtn`) or the upgrade caption, pressable; a locked
  // hero: the store caption, not pressable. The cost panel is hidden either way.
  void UnitChangeTxtUpdate(bool tChangeBtn);
  void UnitChangeDisableTxtUpdate();
  void DataUpdate() {}
};
