#pragma once
// The template store panel: eight item buttons that do nothing yet. From its start-up the
// level-select map ignores taps (GameData.isLock) until a coin shop closes.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Button;
}

class PanelStrore : public plat::Component {
  PLAT_COMPONENT(PanelStrore)
 public:
  static void describe(plat::Describe<PanelStrore>& d);

  std::vector<plat::Ref<plat::Button>> Item_Button;  // eight; nothing fills or reads them

  void start() override;
  void OnClick(plat::GameObject*) {}
};
