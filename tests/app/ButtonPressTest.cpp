// Buttons named for a press: by name alone or by a path of the objects they lie under, as the
// lobby's battle button and the pre-battle popup's button of the same name need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ButtonPress.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Button.hpp"

namespace {

struct ButtonPress : ::testing::Test {
  plat::testing::Harness h;
  // Screen/Lobby/Bar/btnBattle and Screen/BattleConfirmPop/Panel/btnBattle, with btnHome beside
  // the popup's battle button.
  plat::GameObject& screen = h.make("Screen");
  plat::GameObject& lobby = h.make("Lobby", &screen);
  plat::GameObject& lobbyBattle = button("btnBattle", h.make("Bar", &lobby));
  plat::GameObject& pop = h.make("BattleConfirmPop", &screen);
  plat::GameObject& panel = h.make("Panel", &pop);
  plat::GameObject& popBattle = button("btnBattle", panel);
  plat::GameObject& popHome = button("btnHome", panel);
  std::vector<std::string> pressed;

  plat::GameObject& button(const std::string& name, plat::GameObject& parent) {
    plat::GameObject& o = h.make(name, &parent);
    o.addComponent<plat::Button>().addClickListener([this, &o] { pressed.push_back(pathOf(o)); });
    return o;
  }
  std::vector<std::string> found(const std::string& path) {
    std::vector<std::string> out;
    for (plat::Button* b : buttonsAt(&screen, path)) out.push_back(pathOf(b->gameObject()));
    return out;
  }
};

const std::string kLobbys = "Screen/Lobby/Bar/btnBattle";
const std::string kPops = "Screen/BattleConfirmPop/Panel/btnBattle";

TEST_F(ButtonPress, APathPicksTheButtonUnderTheObjectsItNames) {
  struct Case {
    const char* path;
    std::vector<std::string> found;
  } cases[] = {
      {"btnBattle", {kLobbys, kPops}},  // the tree's order: the lobby's first
      {"BattleConfirmPop/btnBattle", {kPops}},
      {"BattleConfirmPop/Panel/btnBattle", {kPops}},
      {"Screen/Panel/btnBattle", {kPops}},
      {"Lobby/btnBattle", {kLobbys}},
      {"Screen/btnBattle", {kLobbys, kPops}},
      {"Panel/BattleConfirmPop/btnBattle", {}},  // the steps go down, never up
      {"Lobby/Panel/btnBattle", {}},
      {"Panel", {}},  // an object without a button
      {"btnBattle/btnBattle", {}},
      {"BattleConfirmPop//btnBattle", {}},
      {"", {}},
      {"BattleConfirmPop/", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.path), c.found) << c.path;
}

TEST_F(ButtonPress, OnlyAShownInteractableButtonIsPressed) {
  EXPECT_TRUE(pressButton(&screen, "BattleConfirmPop/btnBattle"));
  EXPECT_TRUE(pressButton(&pop, "btnBattle")) << "the root's own name may be left out";
  EXPECT_TRUE(pressButton(&screen, "btnBattle"));
  EXPECT_EQ(pressed, (std::vector<std::string>{kPops, kPops, kLobbys}));
  pressed.clear();
  // A hidden popup's buttons are not there to press; one switched off for input is not pressed.
  pop.setActive(false);
  EXPECT_FALSE(pressButton(&screen, "BattleConfirmPop/btnBattle"));
  EXPECT_TRUE(found("btnHome").empty());
  EXPECT_EQ(found("btnBattle"), std::vector<std::string>{kLobbys});
  pop.setActive(true);
  popHome.getComponent<plat::Button>()->interactable = false;
  EXPECT_FALSE(pressButton(&screen, "btnHome"));
  EXPECT_FALSE(pressButton(nullptr, "btnHome"));
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
