#include "lobby/ConfrimPopScript.hpp"

#include "core/GameData.hpp"
#include "core/ProgressionRules.hpp"
#include "lobby/SceneController.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"

void ConfrimPopScript::describe(plat::Describe<ConfrimPopScript>& d) {
  d.field("unit_No", &ConfrimPopScript::unit_No)
      .field("UnitWeapon_No", &ConfrimPopScript::UnitWeapon_No)
      .field("Weapon_Sel", &ConfrimPopScript::Weapon_Sel)
      .field("ConfirmFunctionNo", &ConfrimPopScript::ConfirmFunctionNo)
      .field("UpgradeText", &ConfrimPopScript::UpgradeText)
      .method("ConfirmFunctionAction", &ConfrimPopScript::ConfirmFunctionAction);
}

void ConfrimPopScript::ConfirmFunctionAction() {
  if (unit_No < 0) unit_No = 0;
  SceneController::LobbyCalls calls(SceneController::find());
  const std::string_view caption = ProgressionRules::captionKey(ConfirmFunctionNo);
  if (!caption.empty()) UpgradeText = calls.getString(caption);
  ProgressionRules(GameData::getInstance(), plat::prefs(), calls)
      .confirmFunctionAction(unit_No, UnitWeapon_No, Weapon_Sel, ConfirmFunctionNo,
                             ProgressionRules::Entry::Popup);
}
