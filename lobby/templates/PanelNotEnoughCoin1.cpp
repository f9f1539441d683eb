/*
 * Captions a short-of-coins notice at start-up and passes a click on to the shared helper that
 * opens the shop.
 */
#include "lobby/templates/PanelNotEnoughCoin1.hpp"

#include "lobby/templates/TemplatePanels.hpp"
#include "platform/ui/Text.hpp"

void PanelNotEnoughCoin1::describe(plat::Describe<PanelNotEnoughCoin1>& d) {
  d.field("panelBuy", &PanelNotEnoughCoin1::panelBuy)
      .field("title", &PanelNotEnoughCoin1::title)
      .field("tip", &PanelNotEnoughCoin1::tip)
      .field("btnGetCoin", &PanelNotEnoughCoin1::btnGetCoin)
      .method("OnClick", &PanelNotEnoughCoin1::OnClick);
}

void PanelNotEnoughCoin1::start() {
  templates::caption(title, "notEnough");
  templates::caption(tip, "dontMiss");
  templates::caption(btnGetCoin, "btnGetCoin");
}

// The button is not looked at, so a new button bound here would also lead to the shop.
void PanelNotEnoughCoin1::OnClick(plat::GameObject*) {
  templates::openShopFrom(gameObject(), panelBuy);
}
