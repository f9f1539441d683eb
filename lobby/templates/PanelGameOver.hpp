#pragma once
// The template result panel: a mission summary with up to three stars, the battle's time, shots
// and kills, and one button row. At start-up it captions itself, plays "win" or "gamefail",
// stops game time, shows the stars the castle's remaining hit points earn on a win (above 85 %:
// three, above 70 %: two, above 50 %: one) and refreshes its numbers; any button destroys the
// panel, "btnright" first fades to the level menu.
//
// "refreshView" also arrives from every death of an older-family enemy while this panel is the
// active object "PanelGameOver". After a win it advances the player's level, but at most once in
// the panel's life (one result is one battle) and never past the last level; a replayed older
// level never lowers the level reached. The advance is saved with the result.
#include <cstdint>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class PanelGameOver : public plat::Component {
  PLAT_COMPONENT(PanelGameOver)
 public:
  static void describe(plat::Describe<PanelGameOver>& d);

  plat::Ref<plat::Text> panelTitle, txt_title, txt_totalbuild, txt_timeused, txt_totalkilled,
      txt_coin, txt_totalscore, txt_timeusedNum, txt_totalArrowNum, txt_totalkilledNum;
  // Found at start-up under "_bg"/"starContainer2".
  plat::Ref<plat::GameObject> star1, star2, star3;
  plat::Ref<plat::GameObject> panelFade;

  void start() override;
  // Advances the level after a win (once), then redraws time, shots and kills.
  void refreshView();
  void OnClick(plat::GameObject* button);
  void stopAll();
  // Runs the result at the developer speed for a while, then fades to the level menu.
  plat::Routine test_AutoProceed();

  // Whether this panel has advanced the level already.
  bool levelAdvanced() const { return levelAdvanced_; }

 private:
  void captions();
  void resultView();
  void showStars();
  bool levelAdvanced_ = false;
};
