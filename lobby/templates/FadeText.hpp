#pragma once
// Fades the UI text on its object out, one step of 0.01 opacity per frame (not per second):
// from full opacity the text is gone after 100 frames. Each step also turns the text white.
#include "platform/scene/Component.hpp"

namespace plat {
class Text;
}

class FadeText : public plat::Component {
  PLAT_COMPONENT(FadeText)
 public:
  static void describe(plat::Describe<FadeText>&) {}

  plat::Ref<plat::Text> textRef;  // the text on this object, taken at start-up
  float alpha = 0;

  void start() override;
  void update() override;
};
