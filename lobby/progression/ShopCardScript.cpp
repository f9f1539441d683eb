/*
 * Draws a shop card from the player's rubies, stim packs and weapon levels, and hands a press on
 * its buy button to the confirm popup. DataUpdate first draws the card as a priced good; showState
 * then swaps the price for a caption where the good can't be bought, so it has to run last. Weapon
 * pack cards compare their number with WeaponPackOnOffer, which works out the open pack afresh
 * from the heroes' weapon levels. Nothing is bought or saved here.
 */
#include "lobby/progression/ShopCardScript.hpp"

#include "core/GameData.hpp"
#include "lobby/progression/ProgressionView.hpp"

using namespace progression;

void ShopCardScript::describe(plat::Describe<ShopCardScript>& d) {
  using S = ShopCardScript;
  d.field("Shop_No", &S::Shop_No)
      .field("ShopTitleText", &S::ShopTitleText)
      .field("TitleShopPanel1", &S::TitleShopPanel1)
      .field("TitleShopStatTxt1", &S::TitleShopStatTxt1)
      .field("TitleShopStatTxt2", &S::TitleShopStatTxt2)
      .field("TitleShopStatTxt3", &S::TitleShopStatTxt3)
      .field("TitleShopPanel0", &S::TitleShopPanel0)
      .field("TitleShopStatTxt0", &S::TitleShopStatTxt0)
      .field("CostPanel", &S::CostPanel)
      .field("LockPanel", &S::LockPanel)
      .field("BuyPanel", &S::BuyPanel)
      .field("BuyBtn", &S::BuyBtn)
      .field("CostTxt", &S::CostTxt)
      .field("BuyTxt", &S::BuyTxt)
      .field("ConfirmPop", &S::ConfirmPop)
      .method("DataUpdate", &S::DataUpdate)
      .method("BuyBtnOnClick", &S::BuyBtnOnClick)
      .method("WinWeaponImage", &S::WinWeaponImage);
}

int32_t ShopCardScript::WeaponPackOnOffer() {
  GameData& gd = GameData::getInstance();
  int32_t best = -1;
  // Tiers run from high to low, so the first hit is the best tier; the break leaves only the hero
  // loop, and best < 0 ends the outer one.
  for (int32_t t = 9; t >= 0 && best < 0; --t)
    for (int32_t h = 0; h < 10; ++h)
      if (gd.heroWeaponLv(h)[size_t(t)] > 9) {
        best = t;
        break;
      }
  if (best == 9) return 0;
  if (best < 0) return 25;
  // Best tier 0 gives card 26 and tier 6 gives card 32. Tiers 7 and 8 both give 33, because one
  // card further, 34, is the stim pack.
  return best <= 6 ? 26 + best : 33;
}

void ShopCardScript::showState(const char* caption) {
  show(CostPanel, false);
  show(LockPanel, false);
  show(BuyPanel, true);
  setText(BuyTxt, caption);
  // Overrides the state DataUpdate has just set from the price, so having enough rubies does not
  // enable a captioned card.
  setInteractable(BuyBtn, false);
}

void ShopCardScript::DataUpdate() {
  GameData& gd = GameData::getInstance();
  const int32_t n = Shop_No;
  if (n < 0 || size_t(n) >= gd.ShopItemCost.size()) return;
  setText(ShopTitleText, text("ShopTitleText_", n));
  show(TitleShopPanel1, false);
  show(TitleShopPanel0, true);
  setText(TitleShopStatTxt0, text("TitleShopStatTxt1_", n));
  show(CostPanel, true);
  show(LockPanel, false);
  show(BuyPanel, false);
  const int32_t price = gd.ShopItemCost[size_t(n)];
  setText(CostTxt, colored(gd.Ruby < price, price));
  setInteractable(BuyBtn, gd.Ruby >= price);
  if (n == 24 || (n == 34 && gd.StimPackIn >= 8)) {
    // Automatic battle is always the player's; eight stim packs or more count as full.
    showState("Sold");
  } else if (n >= 25 && n <= 33 && n != WeaponPackOnOffer()) {
    showState("-");
  }
}

void ShopCardScript::BuyBtnOnClick(int32_t btnNum) {
  progression::openConfirm(ConfirmPop.get(), 0, 0, 0, btnNum);
}
