// The lobby controller's shop screen: the shop panel, its six tabs and their card lists, and
// the weapon pack result panel a bought pack opens.
#include "core/Localization.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/SceneController.hpp"
#include "platform/ui/Image.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

void SceneController::describeShop(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("ShopPanel", &S::ShopPanel)
      .field("ShopPanel_TitleTxt", &S::ShopPanel_TitleTxt)
      .field("ShopScrollpanelItem", &S::ShopScrollpanelItem)
      .field("ShopMenuState", &S::ShopMenuState)
      .field("ShopmenuCheckImage", &S::ShopmenuCheckImage)
      .field("ShopScrollpanel", &S::ShopScrollpanel)
      .field("ShopWeaponpanel", &S::ShopWeaponpanel)
      .method("ShoppanelItemUpdateFunction", &S::ShoppanelItemUpdateFunction)
      .method("ShopScrollpanelFunction", &S::ShopScrollpanelFunction);
}

void SceneController::drawShopTitles() {
  // Stops at the shorter of the tab count and the label list, so a scene with fewer labels is
  // accepted. Tab 2 takes its text from "ShopMenuTitleText_2".
  for (int32_t k = 0; k < kShopTabs && size_t(k) < ShopPanel_TitleTxt.size(); ++k)
    setText(ShopPanel_TitleTxt[size_t(k)],
            Localization::Get("ShopMenuTitleText_" + std::to_string(k)));
}

void SceneController::openShop() { openList(ShopPanel.get(), &SceneController::fillShop); }

void SceneController::fillShop() {
  // The tab chosen last is kept in ShopMenuState, so the shop reopens on it.
  ShopScrollpanelFunction();
  ShoppanelItemUpdateFunction();
}

void SceneController::selectShopTab(int32_t tab) {
  PLAT_ASSERT(tab >= 0 && tab < kShopTabs, "a shop tab 0..5 from the lobby's button table");
  // Tapping the open tab does nothing, which keeps its list from playing its entry animation
  // again.
  if (ShopMenuState == tab) return;
  ShopMenuState = tab;
  ShopScrollpanelFunction();
}

void SceneController::ShopScrollpanelInit() {
  for (const auto& list : ShopScrollpanel) hide(list.get());
  // The pack result panel is hidden along with the lists, so changing tabs also closes a result
  // still on display.
  hide(ShopWeaponpanel.get());
}

void SceneController::ShopScrollpanelFunction() {
  // Everything is hidden first, so at most one list is visible afterwards whatever was open
  // before.
  ShopScrollpanelInit();
  for (int32_t k = 0; k < kShopTabs && size_t(k) < ShopmenuCheckImage.size(); ++k)
    if (plat::Image* mark = ShopmenuCheckImage[size_t(k)].get())
      mark->gameObject().setActive(k == ShopMenuState);
  // A state outside the tabs, such as -1, matches no mark and opens no list, leaving the shop
  // empty. The negative test must come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (ShopMenuState < 0 || ShopMenuState >= kShopTabs ||
      size_t(ShopMenuState) >= ShopScrollpanel.size())
    return;
  plat::GameObject* list = ShopScrollpanel[size_t(ShopMenuState)].get();
  show(list, false);
  playIn(list, true);
}

void SceneController::WeaponGetchaFunction(int32_t tNum) {
  plat::GameObject* panel = ShopWeaponpanel.get();
  if (!panel) return;
  // The result opens over the current tab without hiding its list. It stays until
  // ShopScrollpanelInit runs again, at the next tab change or shop opening.
  show(panel, false);
  playIn(panel, true);
  if (auto* pack = viewOn<WeaponPackView>(ShopWeaponpanel)) pack->TxtUpdate(tNum);
}

void SceneController::ShoppanelItemUpdateFunction() {
  // Cards on hidden tabs are redrawn too, so selectShopTab can switch lists without refreshing
  // them.
  refreshCards(ShopScrollpanelItem, kFirstShopCard, kLastShopCard);
}
