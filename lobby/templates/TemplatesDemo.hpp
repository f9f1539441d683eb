#pragma once
// The driver of the "Templates" scene, where the template panels and the level-select map can be
// tried with the mouse: its buttons show panels, pause the game and open a result (a won battle
// with a chosen share of the castle's hit points left, or a lost one) from the result prefab.
// The scene stands in for the scenes its fades name: a fade that has covered the screen is
// answered by a reveal, and a fade that was showing at the start (the map's "UICAM") is shown
// again, clear, once it has revealed. A status line shows the level, the level reached and the
// coins, so what the panels change can be seen. The back key (Escape) closes the panel on top.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class TemplatesDemo : public plat::Component {
  PLAT_COMPONENT(TemplatesDemo)
 public:
  static void describe(plat::Describe<TemplatesDemo>& d);

  std::string resultPrefab = "PanelGameOver";
  plat::Ref<plat::GameObject> resultParent;  // where a result opens
  plat::Ref<plat::GameObject> resultFade;    // the result's fade panel
  // The battle a result reports.
  int32_t battleSeconds = 0, battleShots = 0, battleKills = 0;
  float castleMaxHp = 1;
  std::vector<plat::Ref<plat::GameObject>> fades;  // each carries a PanelFade
  plat::Ref<plat::Text> statusText;

  void start() override;
  void update() override;
  void Show(plat::GameObject* panel);
  void Hide(plat::GameObject* panel);
  void PauseGame();
  void ShowWin(int32_t hpPercent);
  void ShowLoss();

 private:
  void openResult(bool win, float hpShare);
  void answerFades();
  // The back key closes the panel on top as its own close (or cancel) button does.
  void closeTopPanel();
  std::vector<bool> shownAtStart_;
};
