// The template coin shop drops in and lifts away on real time (also while the game is paused),
// ignores a second close during the lift and ends the store's map lock; the two notices that
// coins are short both lead to the shop.
#include <gtest/gtest.h>

#include "TemplatesFixture.hpp"
#include "lobby/templates/PanelBuy.hpp"
#include "lobby/templates/PanelNotEnoughCoin1.hpp"
#include "lobby/templates/PanelNotEnoughCoin2.hpp"

namespace {

class Shop : public TemplatesScene {
 protected:
  // The world height at which the main camera sees the pivot of the shop's "bg".
  float bgHeight() {
    auto* rt = at("PanelBuy/bg").getComponent<plat::RectTransform>();
    const plat::Rect r = rt->screenRect();
    const plat::Vec3 w =
        plat::Camera::main()->screenToWorldPoint({r.x + r.w / 2, r.y + rt->pivot.y * r.h, 0});
    return w.y;
  }
  PanelBuy& shop() { return panel<PanelBuy>("PanelBuy"); }
  void openShop() {
    open("PanelBuy");
    shop().showPanel();
  }
};

TEST_F(Shop, DropsInAndLiftsAwayWhileTheGameIsPaused) {
  h.time().timeScale = 0;
  openShop();
  EXPECT_EQ(at("PanelBuy/bg/Text_title").getComponent<plat::Text>()->text, en("titleShop"));
  EXPECT_EQ(at("PanelBuy/bg/btnOK/Label").getComponent<plat::Text>()->text, en("btnClose"));
  EXPECT_GT(bgHeight(), 5.4f) << "it starts above the screen";
  h.realSeconds(0.85f);
  EXPECT_NEAR(bgHeight(), 2.0f, 0.01f);

  shop().OnOKClick();
  EXPECT_TRUE(shop().locked);
  h.realSeconds(0.5f);
  shop().OnOKClick();  // ignored during the lift
  EXPECT_EQ(sounds("menuclose"), 1);
  EXPECT_TRUE(shown("PanelBuy"));
  h.realSeconds(0.6f);
  EXPECT_FALSE(shown("PanelBuy"));
  EXPECT_FALSE(shop().locked);
  EXPECT_NEAR(bgHeight(), 15.0f, 0.01f);

  openShop();  // it drops in again from where it went
  h.realSeconds(0.85f);
  EXPECT_NEAR(bgHeight(), 2.0f, 0.01f);
}

TEST_F(Shop, ClosingEndsTheStoreLockUnlessAnUpgradePanelIsOpen) {
  for (const bool upgradeOpen : {false, true}) {
    if (upgradeOpen) h.make("PanelUpgrade");
    gd.isLock = true;
    openShop();
    shop().OnOKClick();
    h.realSeconds(1.1f);
    EXPECT_EQ(gd.isLock, upgradeOpen) << "PanelUpgrade open: " << upgradeOpen;
  }
}

TEST_F(Shop, TheFreeCoinButtonShowsItsOffer) {
  openShop();
  click("PanelBuy/bg/btnFree");
  EXPECT_TRUE(shown("PanelBuy/panelFreeCoin"));
  EXPECT_EQ(sounds("click"), 1);
}

TEST_F(Shop, BothCoinNoticesCloseAndOpenTheShop) {
  struct Case {
    const char* notice;
    const char* button;
    const char* titlePath;
    const char* tipPath;
    const char* tipKey;
  };
  const Case cases[] = {
      {"PanelNotEnoughCoin1", "Window/btnGetCoin", "Window/title", "Window/tip", "dontMiss"},
      {"PanelNotEnoughCoin2", "bg/btnConfirm", "bg/title", "bg/tip1", "notEnoughTip"},
      {"PanelNotEnoughCoin2", "bg/btnClose", "bg/title", "bg/tip1", "notEnoughTip"},
  };
  for (const Case& c : cases) {
    const std::string n = c.notice;
    open(n);
    EXPECT_EQ(at(n + "/" + c.titlePath).getComponent<plat::Text>()->text, en("notEnough"));
    EXPECT_EQ(at(n + "/" + c.tipPath).getComponent<plat::Text>()->text, en(c.tipKey));
    const int before = sounds("menuup");
    click(n + "/" + c.button);
    EXPECT_EQ(sounds("menuup"), before + 1) << c.button;
    EXPECT_FALSE(shown(n)) << c.button;
    EXPECT_TRUE(shown("PanelBuy")) << c.button;
    h.realSeconds(0.85f);
    EXPECT_NEAR(bgHeight(), 2.0f, 0.01f) << c.button << ": the shop was sent \"showPanel\"";
    at("PanelBuy").setActive(false);
  }
}

}  // namespace
