/*
 * Slides the shop's "bg" child in and out and hides the panel once it is gone. Both moves are kept
 * in the same member, so showPanel() can cancel a closing that is still running. `locked` is set
 * when the lift begins and cleared by its completion or by a new showPanel().
 */
#include "lobby/templates/PanelBuy.hpp"

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/templates/TemplatePanels.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace {

// Heights are in world units; localYForWorldHeight turns them into the local y that the tween
// needs.
constexpr float kShownHeight = 2, kDropSeconds = 0.8f;
constexpr float kGoneHeight = 15, kLiftSeconds = 1;

}  // namespace

void PanelBuy::describe(plat::Describe<PanelBuy>& d) {
  d.field("panelFreeCoin", &PanelBuy::panelFreeCoin)
      .field("locked", &PanelBuy::locked)
      .method("showPanel", &PanelBuy::showPanel)
      .method("OnOKClick", &PanelBuy::OnOKClick)
      .method("OnFree", &PanelBuy::OnFree)
      .method("refreshView", &PanelBuy::refreshView);
}

void PanelBuy::start() {
  GameManager::getInstance();
  templates::childCaption(gameObject(), "bg/Text_title", "titleShop");
  templates::childCaption(gameObject(), "bg/btnOK", "btnClose");
  templates::childCaption(gameObject(), "bg/btnFree", "freeCoin");
}

void PanelBuy::showPanel() {
  plat::Transform* bg = transform().find("bg");
  if (!bg) return plat::log::warn(gameObject().name() + ": no \"bg\" to show");
  // Without this, the completion of a running lift would hide the shop just reopened.
  move_.kill();
  // The cancelled lift no longer clears the lock itself, so the close button would stay dead
  // without this line.
  locked = false;
  move_ =
      plat::tween::localMoveY(*bg, templates::localYForWorldHeight(*bg, kShownHeight), kDropSeconds)
          .setEase(plat::Ease::OutBounce)
          .setUpdate(true);
}

void PanelBuy::OnOKClick() {
  if (locked) return;
  plat::Transform* bg = transform().find("bg");
  templates::sfx("menuclose");
  locked = true;
  // The callback runs after the lift, when the panel may already be destroyed, so it holds a
  // reference it can test instead of a bare pointer.
  plat::Ref<PanelBuy> me(this);
  auto done = [me] {
    PanelBuy* shop = me.get();
    if (!shop) return;
    shop->locked = false;
    shop->gameObject().setActive(false);
    if (!plat::world().find("PanelUpgrade")) GameData::getInstance().isLock = false;
  };
  // With nothing to lift, the closing steps run at once, so the panel still hides and the lock is
  // released.
  if (!bg) return done();
  move_ =
      plat::tween::localMoveY(*bg, templates::localYForWorldHeight(*bg, kGoneHeight), kLiftSeconds)
          .setUpdate(true)
          .onComplete(done);
}

// The shop stays open behind the offer.
void PanelBuy::OnFree() {
  templates::sfx("click");
  templates::show(panelFreeCoin);
}
