/*
 * Pops up the level-up text and, when the animation event arrives, hides the effect and may hand
 * control back to the lobby controller by message. The hero number stored by the pop decides which
 * message goes out at the end, so the pop has to come first or an earlier number is used.
 */
#include "lobby/progression/UpgradeEffectScript.hpp"

#include "lobby/progression/ProgressionView.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"


void UpgradeEffectScript::describe(plat::Describe<UpgradeEffectScript>& d) {
  d.field("SceneController", &UpgradeEffectScript::SceneController)
      .field("ConfirmPopIndex", &UpgradeEffectScript::ConfirmPopIndex)
      .field("UnitNo", &UpgradeEffectScript::UnitNo)
      .field("UpgradeTxtPopText", &UpgradeEffectScript::UpgradeTxtPopText)
      .method("UpgradeTxtPopActive", &UpgradeEffectScript::UpgradeTxtPopActive)
      .method("UpgradeTxtPopInActive", &UpgradeEffectScript::UpgradeTxtPopInActive)
      .method("AniEvent_End_Func", &UpgradeEffectScript::AniEvent_End_Func);
}

// The hero is stored before the null check, so the end event still knows it when no text object is
// set.
void UpgradeEffectScript::UpgradeTxtPopActive(int32_t tUnitNo) {
  UnitNo = tUnitNo;
  plat::GameObject* pop = UpgradeTxtPopText.get();
  if (!pop) return;
  pop->setActive(true);
  // Setting the small scale again lets a repeated pop grow from 0.2 instead of starting at full
  // size.
  pop->transform().setLocalScale(plat::Vec3(0.2f, 0.2f, 0));
  plat::tween::scale(pop->transform(), plat::Vec3(1, 1, 0), 0.3f);
}

void UpgradeEffectScript::UpgradeTxtPopInActive() { progression::show(UpgradeTxtPopText, false); }

void UpgradeEffectScript::AniEvent_End_Func() {
  if (ConfirmPopIndex == 1) {
    if (plat::GameObject* lobby = progression::controller(SceneController)) {
      // Hero 0 counts as a hero: with -1 the close message goes out without a number, with 0 the
      // hero message carries 0.
      if (UnitNo < 0)
        lobby->sendMessage("ConfirmPop_Close", {}, plat::Send::DontRequire);
      else
        lobby->sendMessage("UnitEquip_EffectConfirmPop_Close", UnitNo, plat::Send::DontRequire);
    }
  }
  // Runs on every path, also when no controller was found.
  gameObject().setActive(false);
}
