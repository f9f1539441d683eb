/*
 * Fills in three captions when it starts and, on a click, hands its own object and `panelBuy` to
 * the shared helper that swaps a notice for the shop.
 */
#include "lobby/templates/PanelNotEnoughCoin2.hpp"

#include "lobby/templates/TemplatePanels.hpp"

void PanelNotEnoughCoin2::describe(plat::Describe<PanelNotEnoughCoin2>& d) {
  d.field("panelBuy", &PanelNotEnoughCoin2::panelBuy)
      .method("OnClick", &PanelNotEnoughCoin2::OnClick);
}

void PanelNotEnoughCoin2::start() {
  templates::childCaption(gameObject(), "bg/title", "notEnough");
  templates::childCaption(gameObject(), "bg/tip1", "notEnoughTip");
  templates::childCaption(gameObject(), "bg/btnConfirm", "btnGetCoin");
}

// The button is never looked at, so a null one works too.
void PanelNotEnoughCoin2::OnClick(plat::GameObject*) {
  templates::openShopFrom(gameObject(), panelBuy);
}
