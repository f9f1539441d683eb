#pragma once
// The template pause panel: "btnResume" sets game time going again and hides the panel;
// "btnLevel" does nothing. Whoever shows the panel stops game time.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class PanelPause : public plat::Component {
  PLAT_COMPONENT(PanelPause)
 public:
  static void describe(plat::Describe<PanelPause>& d);

  plat::Ref<plat::Text> pauseTitle;

  void start() override;
  void OnClick(plat::GameObject* button);
  void resumegame();
};
