// The developer leveling panel in the lobby: a developer build's "LevelMenu" holds it with the
// button that opens it, and every button of the panel, tapped through the event system, reaches
// its operation (the delete only after the panel's own question); a player's build has no
// button, no panel and no binding that could reach one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelMenuFixture.hpp"
#include "core/GameData.hpp"
#include "devtools/leveling/LevelingPopScript.hpp"
#include "lobby/SceneController.hpp"
#include "platform/scene/TypeInfo.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

constexpr const char* kPanel = "DeveloperLobby/LevelTestpanel/";

class DeveloperLobby : public LevelMenuTest {
 protected:
  // A returning player past every tutorial.
  void start() {
    startProcess([&] {
      for (int s = 0; s < 5; ++s) h().prefs().setInt("TutorState_" + std::to_string(s), 1);
      h().prefs().setInt("Coin", 4321);
    });
  }
  std::string text(const std::string& path) {
    auto* t = at(path).getComponent<plat::Text>();
    return t ? t->text : "<no text>";
  }
};

#if CASTLE_DEVELOPER

TEST_F(DeveloperLobby, TheLobbyHoldsThePanelHiddenAndItsButtonOpensIt) {
  start();
  // Hidden objects are found below a parent, not by the scene's lookups.
  plat::Transform* hidden =
      lobby->gameObject().transform().find("LobbyCanvas/DeveloperLobby/LevelTestpanel");
  ASSERT_NE(hidden, nullptr);
  plat::GameObject& panel = hidden->gameObject();
  EXPECT_EQ(lobby->LevelTestpanel.get(), &panel);
  auto* script = panel.getComponent<LevelingPopScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->SceneController.get(), &lobby->gameObject());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(shown("DeveloperLobby/DeveloperBtn"));
  // Drawn over the lobby's buttons and under its popups: the button never shows through one.
  const int place = at("DeveloperLobby").transform().siblingIndex();
  EXPECT_GT(place, at("Side").transform().siblingIndex());
  EXPECT_LT(place, lobby->UnitScrollPanel->transform().siblingIndex());
  EXPECT_LT(place, lobby->ConfirmPop->transform().siblingIndex());

  tap("DeveloperLobby/DeveloperBtn");
  ASSERT_TRUE(shown("DeveloperLobby/LevelTestpanel"));
  EXPECT_FALSE(shown(std::string(kPanel) + "DeleteConfirm"));
  EXPECT_EQ(text(std::string(kPanel) + "Window/StageRow/LevelingStageTxt"), " 10");
  EXPECT_EQ(text(std::string(kPanel) + "Window/PresetRow/LevelingStageTxt100"), " 5");
  EXPECT_EQ(text(std::string(kPanel) + "Window/AutoTestRow/AutoTestSpeed"), "2.2");
  EXPECT_FALSE(shown(std::string(kPanel) + "Window/AutoTestRow/AutoTestBtn/AutoTestBtnRadio"));

  // Its close button, and the lobby's back key, hide it again; the button opens it again.
  tap(std::string(kPanel) + "Window/btnClose");
  EXPECT_FALSE(panel.activeSelf());
  tap("DeveloperLobby/DeveloperBtn");
  ASSERT_TRUE(panel.activeSelf());
  lobby->BackFunction();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(shown("ConfirmPop")) << "the back key closed the panel, not asked to quit";
}

TEST_F(DeveloperLobby, EveryButtonOfThePanelReachesItsOperation) {
  start();
  tap("DeveloperLobby/DeveloperBtn");
  const std::string w = std::string(kPanel) + "Window/";
  struct Step {
    const char* button;
    int preset, stage;
    bool mode;
    const char* speed;
  } steps[] = {
      {"PresetRow/Plus", 2, 1, false, "2.2"},
      {"PresetRow/Plus", 3, 1, false, "2.2"},
      {"PresetRow/Minus", 2, 1, false, "2.2"},
      {"StageRow/Plus", 2, 2, false, "2.2"},
      {"StageRow/Minus", 2, 1, false, "2.2"},
      {"StageRow/Plus", 2, 2, false, "2.2"},
      {"EnemyRow/Plus", 2, 2, false, "2.2"},
      {"EnemyRow/Minus", 2, 2, false, "2.2"},
      {"BossRow/Plus", 2, 2, false, "2.2"},
      {"BossRow/Minus", 2, 2, false, "2.2"},
      {"AutoTestRow/AutoTestBtn", 2, 2, true, "2.2"},
      {"AutoTestRow/Plus", 2, 2, true, "2.6"},
      {"AutoTestRow/Minus", 2, 2, true, "2.2"},
      {"AutoTestRow/Minus", 2, 2, true, "1.8"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    const int flushes = h().prefs().flushCount();
    tap(w + s.button);
    EXPECT_EQ(gd().testLevelingStage100, s.preset);
    EXPECT_EQ(gd().testLevelingStage, s.stage);
    EXPECT_EQ(text(w + "PresetRow/LevelingStageTxt100"), " " + std::to_string(s.preset * 5));
    EXPECT_EQ(text(w + "StageRow/LevelingStageTxt"), " " + std::to_string(s.stage * 10));
    EXPECT_EQ(gd().test_SpeedMode, s.mode);
    EXPECT_EQ(shown(w + "AutoTestRow/AutoTestBtn/AutoTestBtnRadio"), s.mode);
    EXPECT_EQ(text(w + "AutoTestRow/AutoTestSpeed"), s.speed);
    if (std::string(s.button).find("Row/Plus") != std::string::npos &&
        std::string(s.button).find("AutoTest") == std::string::npos) {
      EXPECT_EQ(h().prefs().getInt("testLevelingStage"), s.stage);  // every counter press saves
      EXPECT_GT(h().prefs().flushCount(), flushes);
    }
  }
  EXPECT_NEAR(h().time().timeScale, 1.8f, 1e-5f);  // the mode's speed is the game's speed

  // Preset 2, applied and saved, and the lobby shows it at once.
  tap(w + "PresetRow/DataSetBtn");
  EXPECT_EQ(gd().Coin, 1000);
  EXPECT_EQ(gd().passedLevel, 100);
  EXPECT_EQ(h().prefs().getInt("Coin"), 1000);
  EXPECT_EQ(lobby->CoinTxt->text, "1000");
  EXPECT_EQ(lobby->StageTxt->text, "10-10");

  // The reload takes the formation and the unlocks back from the store.
  gd().equip_Hero = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  gd().UnitOpen[6] = 1;
  tap(w + "Actions/TestAllUnitOpenBtn");
  EXPECT_EQ(gd().equip_Hero[0], h().prefs().getInt("equip_Hero_0"));
  EXPECT_EQ(gd().equip_Hero[1], h().prefs().getInt("equip_Hero_1"));
  EXPECT_EQ(gd().UnitOpen[6], h().prefs().getInt("UnitOpen_6"));
  EXPECT_FALSE(shown(w + "Actions/TestAllUnitOpenBtn/AutoTestAllUnitOpenRadio"));

  tap(w + "Actions/QuitGame");
  EXPECT_TRUE(h().device().quitRequested);
}

TEST_F(DeveloperLobby, DeleteAsksInThePanelFirstAndOnlyItsOkDeletesAndQuits) {
  start();
  tap("DeveloperLobby/DeveloperBtn");
  const std::string w = std::string(kPanel) + "Window/";
  const std::string ask = std::string(kPanel) + "DeleteConfirm/";
  tap(w + "Actions/TestDeleteBtn");
  ASSERT_TRUE(shown(std::string(kPanel) + "DeleteConfirm"));
  EXPECT_EQ(h().prefs().getInt("Coin"), 4321);
  // While it asks, the question covers the panel: a tap on the panel's quit reaches nothing.
  tap(w + "Actions/QuitGame");
  EXPECT_FALSE(h().device().quitRequested);
  tap(ask + "Box/btnDeleteCancel");
  EXPECT_FALSE(shown(std::string(kPanel) + "DeleteConfirm"));
  EXPECT_TRUE(shown("DeveloperLobby/LevelTestpanel"));
  EXPECT_EQ(h().prefs().getInt("Coin"), 4321);
  EXPECT_FALSE(h().device().quitRequested);

  // Closed while asking, the panel opens again without the question.
  tap(w + "Actions/TestDeleteBtn");
  lobby->BackFunction();
  tap("DeveloperLobby/DeveloperBtn");
  EXPECT_FALSE(shown(std::string(kPanel) + "DeleteConfirm"));

  tap(w + "Actions/TestDeleteBtn");
  tap(ask + "Box/btnDeleteOk");
  EXPECT_TRUE(h().device().quitRequested);
  h().prefs().simulateRestart();
  EXPECT_TRUE(h().prefs().entries().empty());
}

#else

// Every method of the panel but CloseOnClick (the lobby controller's own close has that name
// too): none of them may be bound anywhere in a player's lobby.
const char* const kPanelMethods[] = {
    "OpenOnClick", "TxtUpdate", "TestAutoInit", "TestAutoTestBtn",
    "TestAutoSpeedPlus", "TestAutoSpeedMinus", "TestLevelingStagePlus100",
    "TestLevelingStageMinus100", "TestLevelingStagePlus", "TestLevelingStageMinus",
    "TestLevelingPlus", "TestLevelingMinus", "TestLevelingBossPlus", "TestLevelingBossMinus",
    "TestLevelingUpdate", "DataSetBtn", "TestAllUnitOpenBtn", "TestDeleteBtn", "TestDeleteOkBtn",
    "TestDeleteCancelBtn", "QuitGame"};

TEST_F(DeveloperLobby, APlayersLobbyHasNoWayToThePanel) {
  start();
  EXPECT_EQ(lobby->LevelTestpanel.get(), nullptr);
  EXPECT_EQ(plat::types::find("LevelingPopScript"), nullptr);
  for (const char* name : {"DeveloperLobby", "DeveloperBtn", "LevelTestpanel", "DeleteConfirm"})
    EXPECT_EQ(lobby->gameObject().transform().find(std::string("LobbyCanvas/") + name), nullptr)
        << name;
  const auto isPanelMethod = [](const std::string& m) {
    return std::find(std::begin(kPanelMethods), std::end(kPanelMethods), m) !=
           std::end(kPanelMethods);
  };
  int buttons = 0;
  for (plat::Button* b : plat::world().findObjectsOfType<plat::Button>(true)) {
    ++buttons;
    EXPECT_NE(b->gameObject().name(), "DeveloperBtn");
    for (const auto* list : {&b->onClick, &b->onPointerDownCalls, &b->onPointerUpCalls})
      for (const plat::UiBinding& call : *list)
        EXPECT_FALSE(isPanelMethod(call.method)) << b->gameObject().name() << " " << call.method;
  }
  EXPECT_GT(buttons, 20);  // the lobby's own buttons were looked at

  // Nor can the developer prefab be brought in: it names a class this build does not have.
  std::string error;
  EXPECT_EQ(plat::SceneLoader::instantiatePrefab("dev/DeveloperLobby", nullptr, &error), nullptr);
  EXPECT_NE(error.find("LevelingPopScript"), std::string::npos) << error;
  // The back key with nothing open asks to quit: there is no panel in its chain.
  lobby->BackFunction();
  EXPECT_TRUE(shown("ConfirmPop"));
}

#endif

}  // namespace
