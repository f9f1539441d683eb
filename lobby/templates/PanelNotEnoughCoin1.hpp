#pragma once
// A template notice that coins are short (title, tip and a "get coins" button as fields). Any of
// its buttons closes it and opens the coin shop (`panelBuy`, sent "showPanel").
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class PanelNotEnoughCoin1 : public plat::Component {
  PLAT_COMPONENT(PanelNotEnoughCoin1)
 public:
  static void describe(plat::Describe<PanelNotEnoughCoin1>& d);

  plat::Ref<plat::GameObject> panelBuy;
  plat::Ref<plat::Text> title, tip, btnGetCoin;

  void start() override;
  void OnClick(plat::GameObject* button);
};
