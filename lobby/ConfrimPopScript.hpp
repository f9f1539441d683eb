#pragma once
// The lobby's confirm popup. It is filled with a confirm function number and the hero, weapon
// line and item it is for, and shows the matching question or notice. Its OK button carries the
// action out through ConfirmFunctionAction and then, when the action went through, plays the
// level-up effect, finishes an equip or refreshes the lobby; a refused action shows why instead
// and plays nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Button;
class Animator;
}  // namespace plat

class LobbyControllerView;

class ConfrimPopScript : public plat::Component {
  PLAT_COMPONENT(ConfrimPopScript)
 public:
  static void describe(plat::Describe<ConfrimPopScript>& d);

  plat::Ref<plat::GameObject> UnitUpgradePop;
  // The lobby controller's object; found by name when not set.
  plat::Ref<plat::GameObject> SceneController;
  // The level-up effect: an UpgradeEffectView and an animator with the state "levelup".
  plat::Ref<plat::GameObject> UpgradeEffectObject;
  plat::Ref<plat::GameObject> ConfirmPanel;
  plat::Ref<plat::GameObject> BtnCloseObject;
  int32_t unit_No = 0;
  int32_t UnitWeapon_No = 0;
  int32_t Weapon_Sel = 0;
  int32_t ConfirmFunctionNo = 0;
  plat::Ref<plat::Text> ConfirmInfoText;
  plat::Ref<plat::Text> ConfirmOkBtn;
  // The caption the confirmed hero and item actions write.
  plat::Ref<plat::Text> UpgradeText;
  plat::Ref<plat::Animator> anim;
  plat::Ref<plat::GameObject> UpgradeTxtPopText;
  std::vector<int32_t> tequip_Hero;
  plat::Ref<plat::GameObject> UpgradeModePanel;
  plat::Ref<plat::GameObject> UpgradeModeUnitLvBtn, UpgradeModeSkillLvBtn, UpgradeModeLabLvBtn;
  plat::Ref<plat::Text> UpgradeModeInfoText;
  plat::Ref<plat::Button> UpgradeModeUnitLvBtn2, UpgradeModeSkillLvBtn2, UpgradeModeLabLvBtn2;
  std::vector<plat::Ref<plat::Text>> UnitUpgradeCostTxt;

  // Stores the action and shows its question or notice.
  void TxtUpdate(int32_t tunit_No, int32_t tUnitWeapon_No, int32_t tWeapon_Sel,
                 int32_t tConfirmFunctionNo);
  // "btnConfirmClose" hides the popup; "btnConfirmOk" runs the OK sequence.
  void OnClick(plat::GameObject* g);
  // The lobby refresh after OK: 3 the shop, 0 everything.
  void AllUpdate(int32_t tunit_No, int32_t tindex);
  void QuitGame();

  // Carries out the popup's number: hero, skill, weapon and ring levels, equipping, quitting,
  // the lab upgrades and the shop items; notices do nothing. True when something was bought
  // or changed.
  bool ConfirmFunctionAction();

  // What the popup shows for a confirm number: the message key(s), the alignment and whether
  // the close button is offered. `known` is false for numbers the popup has no text for.
  struct Message {
    bool known = false;
    std::string text;
    bool centred = true;
    bool closeButton = false;
  };
  static Message messageFor(int32_t number, int32_t unitNo);

 private:
  void okSequence();
  void showRefusal();
  // The lobby controller: the scene-set one, else the one found by name; null outside the
  // lobby. Use it within the call (it lives as long as the controller's object).
  [[nodiscard]] LobbyControllerView* lobby() const;
  void hideSelf() { gameObject().setActive(false); }
  bool showingRefusal_ = false;
  // The OK button's place beside the close button, as the scene has it.
  std::optional<float> okSide_;
  void placeOkButton(bool besideClose);
};
