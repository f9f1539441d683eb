#pragma once
// The template reset question. "btnConfirm" needs 3000 coins: with fewer it shows the notice
// that coins are short (`notEnoughtCoin`); either way the question closes. A confirmed reset
// resets nothing, so it takes nothing either: no coins leave the player for nothing.
// "btnCancel" just closes.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class PanelReset : public plat::Component {
  PLAT_COMPONENT(PanelReset)
 public:
  static void describe(plat::Describe<PanelReset>& d);

  static constexpr int32_t kResetCoins = 3000;

  plat::Ref<plat::GameObject> notEnoughtCoin;
  plat::Ref<plat::Text> confirm, cancel, askReset, resetTip;

  void start() override;
  void OnClick(plat::GameObject* button);
};
