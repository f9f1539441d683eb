// The lobby's progression screens and the battle view as the desktop program draws them: the real
// "LevelMenu" photographed offscreen, each panel opened by tapping the lobby's own buttons. With
// CASTLE_SHOTS_DIR set, the photographs are kept there to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenScreens.hpp"
#include "battle/CanvasManager.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/SceneController.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using Shot = desktoptest::PngImage;

struct LobbyScreens : desktoptest::OffscreenScreens {
  void SetUp() override { startBackend("castle_lobby"); }
  // A returning player past every tutorial with plenty to spend, hero 0 one level short of a
  // milestone.
  void load() {
    for (int s = 0; s < 5; ++s) h.prefs().setInt("TutorState_" + std::to_string(s), 1);
    for (const char* currency : {"Coin", "BlueStone", "GreenStone", "Ruby"})
      h.prefs().setInt(currency, 50000);
    h.prefs().setInt("UnitLv_0", 22);
    h.prefs().flush();
    GameManager::getInstance();
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    backend->run(90);
  }
  plat::Vec2 centre(const std::string& path) {
    plat::GameObject* o = plat::find(kLobby + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<plat::RectTransform>()->screenRect().center() : plat::Vec2{};
  }
  // A tap on a lobby object through the event system, as a finger would.
  void tap(const std::string& path) {
    const plat::Vec2 at = centre(path);
    h.touchBegin(at);
    backend->frame();
    h.touchEnd(at);
    backend->run(40);
  }
  bool shown(const std::string& path) {
    plat::GameObject* o = plat::find(kLobby + path);
    return o && o->activeInHierarchy();
  }
  // The panel is up and drawn: photographed, and its picture differs from the bare lobby's.
  void photograph(const std::string& panel, const std::string& name) {
    OffscreenScreens::photograph(kLobby, panel, name, *lobbyShot);
  }
  static constexpr const char* kLobby = "/SceneController/LobbyCanvas/";
  std::unique_ptr<Shot> lobbyShot;
};

TEST_F(LobbyScreens, TheBattleViewWithItsDecorations) {
  load();
  auto* manager = plat::world().findObjectOfType<CanvasManager>();
  ASSERT_NE(manager, nullptr);
  manager->Screen2_Active();
  backend->run(240);
  plat::Camera* cam = plat::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->transform().position(), plat::Vec3(0, 0, -10));
  auto shot = shoot("battle");
  ASSERT_TRUE(shot);
  // The field's green fills the middle of the view.
  const SDL_Color mid = shot->atView(shot->s->w / 2, shot->s->h / 2);
  EXPECT_GT(mid.g, mid.r);
}

}  // namespace

namespace {

TEST_F(LobbyScreens, EachProgressionPanelFromTheLobbysButtons) {
  load();
  lobbyShot = shoot("00_lobby");
  ASSERT_TRUE(lobbyShot);

  tap("BottomBar/btnMenu0");
  photograph("UnitScrollPanel", "01_hero_cards");
  tap("UnitScrollPanel/Window/CardView/Cards/UnitCard0/UpgradeBtn");
  photograph("UnitUpgradePop", "02_hero_upgrade");
  // The level button held until the milestone at 25 asks first.
  const plat::Vec2 level = centre("UnitUpgradePop/Window/Upgrade/HeroLevel/UnitUpgradeBtn");
  h.touchBegin(level);
  backend->run(60);
  h.touchEnd(level);
  backend->run(30);
  EXPECT_EQ(GameData::getInstance().UnitLv[0], 25);
  photograph("ConfirmPop", "03_milestone_confirm");
  tap("ConfirmPop/Window/ConfirmPanel/btnConfirmOk");
  EXPECT_EQ(GameData::getInstance().UnitLv[0], 26);
  photograph("ConfirmPop/Window/UpgradeEffectObject", "04_levelup_effect");
  backend->run(120);
  EXPECT_FALSE(shown("ConfirmPop"));
  tap("UnitUpgradePop/Window/btnClose");
  tap("UnitScrollPanel/Window/btnClose");

  tap("BottomBar/btnMenu1");
  const plat::Vec2 lab = centre("LabPanel/Window/Cards/LabCard0/UpgradeBtn");
  h.touchBegin(lab);
  backend->run(40);
  h.touchEnd(lab);
  backend->run(5);
  photograph("LabPanel", "05_lab");
  tap("LabPanel/Window/btnClose");

  tap("BottomBar/btnMenu3");
  photograph("TrophyPanel", "06_trophies");
  tap("TrophyPanel/Window/btnClose");

  tap("BottomBar/btnMenu2");
  tap("ShopPanel/Window/btnShopMenu0");
  photograph("ShopPanel", "07_shop_packs");
  tap("ShopPanel/Window/btnShopMenu1");
  photograph("ShopPanel", "08_shop_tab1");
  tap("ShopPanel/Window/btnShopMenu0");
  tap("ShopPanel/Window/ShopScrollpanel0/ShopCard25/BuyBtn");
  tap("ConfirmPop/Window/ConfirmPanel/btnConfirmOk");
  backend->run(300);
  photograph("ShopWeaponpanel", "09_weapon_pack");
  tap("ShopWeaponpanel/Window/btnWeaponGetcharOk");
  tap("ShopPanel/Window/btnClose");

  tap("BottomBar/btnUnitReplace");
  tap("UnitReplacePop/Window/Slots/Slot0/btnDown0");
  photograph("UnitReplacePop", "10_formation");
}

}  // namespace
