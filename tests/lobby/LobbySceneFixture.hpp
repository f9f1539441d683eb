#pragma once
// The real lobby (assets/prefabs/Lobby.json with its panels and popups) in a fresh process on an
// empty store, with a stand-in for the battle screens that records which battle was started.
// There are no text tables here, so every text shows its key.
#include <string>
#include <vector>

#include "LobbyFixture.hpp"
#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "lobby/SettingScript.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

// Answers the battle starts and the lobby refresh the lobby's popups ask for.
class FakeBattleScreens : public plat::Component {
  PLAT_COMPONENT(FakeBattleScreens)
 public:
  static void describe(plat::Describe<FakeBattleScreens>& d) {
    d.method("Screen2_Active", &FakeBattleScreens::Screen2_Active)
        .method("BossScreen2_Active", &FakeBattleScreens::BossScreen2_Active)
        .method("SurvivalScreen2_Active", &FakeBattleScreens::SurvivalScreen2_Active)
        .method("Data_Update", &FakeBattleScreens::Data_Update);
  }
  std::vector<std::string> calls;
  void Screen2_Active() { calls.push_back("Screen2_Active"); }
  void BossScreen2_Active() { calls.push_back("BossScreen2_Active"); }
  void SurvivalScreen2_Active() { calls.push_back("SurvivalScreen2_Active"); }
  void Data_Update() {
    calls.push_back("Data_Update");
    if (auto* lobby = SceneController::find()) lobby->DataUpdate();
  }
};

class LobbyScene : public LobbyTest {
 protected:
  LobbyScene() {
    std::string error;
    root = plat::SceneLoader::instantiatePrefab("Lobby", nullptr, &error);
    EXPECT_NE(root, nullptr) << error;
    lobby = root ? root->getComponent<SceneController>() : nullptr;
    battle = &harness.make("CanvasManager").addComponent<FakeBattleScreens>();
    harness.ads().initialize("test", false);  // as the battle screens do when they start
    // The battle tutorial lives on the battle canvas; the lobby scene points the lobby at it.
    plat::GameObject* tutorial = plat::SceneLoader::instantiatePrefab("TutorialPopup", nullptr, &error);
    EXPECT_NE(tutorial, nullptr) << error;
    if (tutorial) {
      tutorial->setName("PanelTutorial");
      tutorial->setActive(false);
      lobby->PanelTutorial = tutorial;
    }
    for (auto* pop : {lobby->BattleConfirmPop.get(), lobby->ADConfirmPop.get(),
                      lobby->DayItemConfirmPop.get()})
      pop->getComponent<BattleConfrimPopScript>()->CanvasManager = &battle->gameObject();
  }

  // Runs the lobby start (the first frame).
  void start() { harness.frame(); }

  // An object below the lobby root by its path, shown or not.
  plat::GameObject& at(const std::string& path) {
    plat::Transform* t = root->transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  plat::GameObject& button(const std::string& name);  // a lobby button by its name
  static std::string text(const plat::Ref<plat::Text>& t) { return t ? t->text : "<none>"; }
  static bool shown(const plat::Ref<plat::GameObject>& o) { return o && o->activeSelf(); }
  static bool drawn(const plat::Ref<plat::Image>& i) { return i && i->enabled(); }
  ConfrimPopScript& confirm() { return *lobby->ConfirmPop->getComponent<ConfrimPopScript>(); }
  std::string confirmText() { return text(confirm().ConfirmInfoText); }
  // Stand-in cards noting their calls in `log`: "hero", "lab" and "trophy" alone in their lists,
  // and "shop" in slot 12 of a shop list of 13.
  void fakeCards(ScreenLog& log) {
    auto card = [&](const std::string& id) {
      plat::GameObject& o = harness.make(id);
      FakeScreen& f = o.addComponent<FakeScreen>();
      f.id = id;
      f.log = &log;
      return plat::Ref<plat::GameObject>(&o);
    };
    lobby->UnitScrollpanelItem = {card("hero")};
    lobby->LabScrollpanelItem = {card("lab")};
    lobby->TrophyScrollpanelItem = {card("trophy")};
    lobby->ShopScrollpanelItem.assign(13, nullptr);
    lobby->ShopScrollpanelItem[12] = card("shop");
  }

  plat::GameObject* root = nullptr;
  SceneController* lobby = nullptr;
  FakeBattleScreens* battle = nullptr;
};

inline plat::GameObject& LobbyScene::button(const std::string& name) {
  static const char* places[] = {"LobbyCanvas/Stage/", "LobbyCanvas/BottomBar/",
                                 "LobbyCanvas/Side/", "LobbyCanvas/Side/RatingBtnObject/",
                                 "LobbyCanvas/ShopPanel/Window/"};
  for (const char* p : places)
    if (plat::Transform* t = root->transform().find(p + name)) return t->gameObject();
  ADD_FAILURE() << "no lobby button " << name;
  return *root;
}
