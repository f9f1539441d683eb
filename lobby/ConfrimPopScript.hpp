#pragma once
// The lobby's confirm popup. It is opened with a confirm function number and the hero, weapon
// line and item it is for; its OK button carries the action out through ConfirmFunctionAction.
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"

class ConfrimPopScript : public plat::Component {
  PLAT_COMPONENT(ConfrimPopScript)
 public:
  static void describe(plat::Describe<ConfrimPopScript>& d);

  int32_t unit_No = 0;
  int32_t UnitWeapon_No = 0;
  int32_t Weapon_Sel = 0;
  int32_t ConfirmFunctionNo = 0;
  // The popup's caption.
  std::string UpgradeText;

  // Carries out the popup's number: hero, skill, weapon and ring levels, equipping, quitting,
  // the lab upgrades and the shop items; notices do nothing. The OK button refreshes after it.
  void ConfirmFunctionAction();
};
