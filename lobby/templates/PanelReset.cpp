/*
 * Captions the reset question and tells its two buttons apart by name; on a confirm it compares
 * the player's coins with `kResetCoins` but only reads them.
 */
#include "lobby/templates/PanelReset.hpp"

#include "core/GameData.hpp"
#include "lobby/templates/TemplatePanels.hpp"
#include "platform/ui/Text.hpp"

void PanelReset::describe(plat::Describe<PanelReset>& d) {
  d.field("notEnoughtCoin", &PanelReset::notEnoughtCoin)
      .field("confirm", &PanelReset::confirm)
      .field("cancel", &PanelReset::cancel)
      .field("askReset", &PanelReset::askReset)
      .field("resetTip", &PanelReset::resetTip)
      .method("OnClick", &PanelReset::OnClick);
}

void PanelReset::start() {
  templates::caption(confirm, "btnConfirm");
  templates::caption(cancel, "btnCancel");
  templates::caption(askReset, "askReset");
  templates::caption(resetTip, "resetTip");
}

void PanelReset::OnClick(plat::GameObject* button) {
  if (!button) return;
  if (button->name() == "btnConfirm") {
    // The comparison is strict: 2999 coins bring up the notice, 3000 do not. Both cases go on to
    // hide the question.
    if (GameData::getInstance().Coin < kResetCoins) templates::show(notEnoughtCoin);
    gameObject().setActive(false);
  } else if (button->name() == "btnCancel") {
    templates::sfx("click");
    gameObject().setActive(false);
  }
}
