#pragma once
// What the lobby's popups and cards call on the lobby controller (the component on the object
// named kLobbyControllerName). The controller implements this view; a popup finds it with
// LobbyControllerView::find and calls it at once, so no popup needs the controller's own
// header (which includes theirs).
//
// @warning The pointer find returns lives as long as the controller's object, at the latest
// until the next scene load: use it within the call, never keep it across frames.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleLobbyView.hpp"
#include "core/LobbyViews.hpp"
#include "core/ProgressionRules.hpp"
#include "platform/scene/GameObject.hpp"

class LobbyControllerView : public BattleLobbyView, public LobbyNotices {
 public:
  // The controller on `lobby`'s object when that is set and carries one, else on the object
  // named kLobbyControllerName; null outside the lobby scene.
  [[nodiscard]] static LobbyControllerView* find(const plat::Ref<plat::GameObject>& lobby = {});

  // ---- Refreshes ----
  // The lobby refresh: trophies, hero unlocks and totals, the texts, castle values.
  virtual void DataUpdate() = 0;
  // -1: every card of the list; otherwise that card (lab: then every card's button).
  virtual void UnitScrollpanelItemUpdateFunction(int32_t uindex) = 0;
  virtual void LabpanelItemUpdateFunction(int32_t uindex) = 0;
  virtual void TrophypanelItemUpdateFunction() = 0;
  virtual void ShoppanelItemUpdateFunction() = 0;

  // ---- Heroes ----
  // Recomputes hero `unit_No`'s totals.
  virtual void UnitTotalStatDecide(int32_t unit_No) = 0;
  // A hero's totals, the lobby's texts and the hero upgrade popup redrawn after a step that
  // changed that hero (the popup stays as it is).
  virtual void RedrawHero(int32_t tUnitNo) = 0;
  // After a confirmed equip: the hero redrawn as above, then the confirm popup hidden.
  virtual void UnitEquip_EffectConfirmPop_Close(int32_t tUnitNo) = 0;
  // The direct entry of the hero upgrade popup (10, 11, 12) and the lab cards (100-106):
  // carries the action out, then refreshes the values and screens it touched.
  virtual void ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No, int32_t Weapon_Sel,
                                     int32_t ConfirmFunctionNo) = 0;

  // The skill icons by hero number (sprite names; the weapon and ring pictures are
  // weaponSprites). Read at once, never kept.
  [[nodiscard]] virtual const std::vector<std::string>& skillSprites() const = 0;

  // ---- Shop ----
  // Shows the weapon pack result panel for weapon tier `tNum` (it hands out the copies).
  virtual void WeaponGetchaFunction(int32_t tNum) = 0;

  // ---- Notices and the ad popup ----
  // Shows the notice popup with confirm number `tindex`.
  virtual void NetWorkError_ConfirmPop2(int32_t tindex) = 0;
  // Hides the ad confirm popup when it is shown.
  virtual void ADConfirmPopClose() = 0;

  // The calls the progression rules make on the lobby's behalf: the rules' defaults (sound,
  // achievements, texts), and weapon packs shown on the lobby's panel. A null lobby shows none.
  class RuleCalls : public ProgressionRules::Calls {
   public:
    explicit RuleCalls(LobbyControllerView* lobby) : lobby_(lobby) {}
    void weaponGetcha(int32_t tier) override;

   private:
    LobbyControllerView* lobby_;
  };

 protected:
  ~LobbyControllerView() = default;
};
