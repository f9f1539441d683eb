#pragma once
// The older families tell the result panel ("PanelGameOver") of every death with "refreshView".
// Its receiver refreshes the battle's numbers and, once the battle is won, also advances the
// stage, so a death after a win would advance it once per death. The notice therefore goes out
// freely while the battle is not won and only once while it is: the first notice after a win
// advances the stage, the later ones of the same battle are dropped. The mark clears as soon as
// a family enemy is seen in a battle that is not won (a new battle).
#include "platform/scene/GameObject.hpp"

class ResultPanelNotice {
 public:
  // Sends "refreshView" to `panel` (nothing when null) under the rule above.
  static void send(plat::GameObject* panel);
  // A family enemy starts: a battle that is not won clears the mark.
  static void battleSeen();

 private:
  bool sentSinceWin_ = false;
  static ResultPanelNotice& state();
};
