#pragma once
// The template coin shop. "showPanel" drops its child "bg" in from above to world height 2 with
// a bounce; the close button lifts "bg" away to height 15 and then hides the panel. Both moves
// run on real time, so the shop works while the game is paused, and `locked` ignores a second
// close press during the lift. The shop's close also ends the store's level-map lock
// (GameData.isLock) unless an upgrade panel ("PanelUpgrade") is still open.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"

class PanelBuy : public plat::Component {
  PLAT_COMPONENT(PanelBuy)
 public:
  static void describe(plat::Describe<PanelBuy>& d);

  plat::Ref<plat::GameObject> panelFreeCoin;  // the free-coin offer
  bool locked = false;                        // a lift is running

  void start() override;
  // Drops "bg" in. A lift still running is called off (the panel stays open).
  void showPanel();
  void OnOKClick();
  void OnFree();
  // Answers the result message when this shop shares the result panel's object.
  void refreshView() {}

 private:
  plat::Tween move_;
};
