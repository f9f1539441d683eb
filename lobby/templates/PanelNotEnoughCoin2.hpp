#pragma once
// The second template notice that coins are short: its texts are found under its child "bg"
// ("title", "tip1", the button "btnConfirm"). Any of its buttons closes it and opens the coin
// shop (`panelBuy`, sent "showPanel").
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class PanelNotEnoughCoin2 : public plat::Component {
  PLAT_COMPONENT(PanelNotEnoughCoin2)
 public:
  static void describe(plat::Describe<PanelNotEnoughCoin2>& d);

  plat::Ref<plat::GameObject> panelBuy;

  void start() override;
  void OnClick(plat::GameObject* button);
};
