#pragma once
// One card of the lobby's shop, numbered `Shop_No` (12-34): coin, blue and green stone packs,
// the automatic battle, the nine weapon packs and the stim packs, sold for Ruby. The price is red
// while the player holds too few rubies; "Sold" marks a good that is owned or full, "-" a weapon
// pack that is not on offer. Exactly one weapon pack is on offer: the tier after the best tier
// that some hero has raised to level 10. The buy button opens the confirm popup with number
// 300 + `Shop_No`; the purchase is the confirmed action.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class ShopCardScript : public plat::Component, public LobbyCardView {
  PLAT_COMPONENT(ShopCardScript)
 public:
  static void describe(plat::Describe<ShopCardScript>& d);

  int32_t Shop_No = 0;
  plat::Ref<plat::Text> ShopTitleText;
  plat::Ref<plat::GameObject> TitleShopPanel1;
  plat::Ref<plat::Text> TitleShopStatTxt1, TitleShopStatTxt2, TitleShopStatTxt3;
  plat::Ref<plat::GameObject> TitleShopPanel0;
  plat::Ref<plat::Text> TitleShopStatTxt0;
  plat::Ref<plat::GameObject> CostPanel, LockPanel, BuyPanel;
  plat::Ref<plat::Button> BuyBtn;
  plat::Ref<plat::Text> CostTxt, BuyTxt;
  plat::Ref<plat::GameObject> ConfirmPop;

  void DataUpdate() override;
  void BuyBtnOnClick(int32_t btnNum);
  void WinWeaponImage() {}

  // The weapon pack card on offer (25-33), or 0 when every pack is closed (some hero has the
  // last tier at level 10).
  static int32_t WeaponPackOnOffer();

 private:
  void showState(const char* caption);
};
