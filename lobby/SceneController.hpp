#pragma once
// The lobby controller, on the scene object named "SceneController" of the lobby scene. This
// part holds its progression rules: the lobby refresh, trophy levels and achievements, hero
// unlocks and totals, castle values, the direct upgrade entry and the daily login reward.
//
// The lobby's screens are reached by message and only when the scene has them: the lobby texts
// ("DisplayDataUpdate"), the lab cards ("LabpanelItemUpdateFunction", card number) and the
// weapon pack panel ("WeaponGetchaFunction", weapon tier) on this object; the hero upgrade
// popup ("DataUpdate", a vector of hero number and page) on `UnitUpgradePop_`; the daily-item
// popup ("DayItemTxtUpdate", a vector of streak day and amount) on `DayItemConfirmPop`.
#include <cstdint>
#include <string>

#include "core/ProgressionRules.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class SceneController : public plat::Component {
  PLAT_COMPONENT(SceneController)
 public:
  static void describe(plat::Describe<SceneController>& d);

  // Scene references: the hero upgrade popup and the daily-item popup.
  plat::Ref<plat::GameObject> UnitUpgradePop_;
  plat::Ref<plat::GameObject> DayItemConfirmPop;
  // The lobby's castle hit-point text, "HP " and the castle's full hit points.
  std::string HpTxt;

  // Lobby start: the lobby refresh, then the daily reward routine.
  void start() override;

  // The lobby refresh: trophies, hero unlocks and totals, the lobby texts, castle values.
  void DataUpdate();
  void TropyhLevelDecide();
  void UnitOpen();
  void UnitTotalStatDecide(int32_t unit_No);
  void LabDataUpdate();

  // The direct entry of the hero upgrade popup (10, 11, 12) and the lab cards (100-106):
  // carries the action out, then refreshes the values and screens it touched.
  void ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No, int32_t Weapon_Sel,
                             int32_t ConfirmFunctionNo);

  // One second after the lobby starts: the daily login reward and its popup.
  plat::Routine DayGetItem();

  // Screen refreshes, passed on to the lobby's screens on this object.
  void DisplayDataUpdate();
  void LabpanelItemUpdateFunction(int32_t uindex);
  void WeaponGetchaFunction(int32_t tNum);

  // The calls the rules make on the lobby's behalf (sound, achievements, texts, weapon packs).
  class LobbyCalls : public ProgressionRules::Calls {
   public:
    explicit LobbyCalls(SceneController* lobby) : lobby_(lobby) {}
    void weaponGetcha(int32_t tier) override;

   private:
    SceneController* lobby_;
  };

  // The lobby controller of the scene (the object named "SceneController"), or null.
  static SceneController* find();

 private:
  // Runs `use` with the rules over the player data, calling out on this lobby's behalf.
  template <class F>
  auto withRules(F&& use);
};
