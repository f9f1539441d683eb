#include "lobby/templates/FadeText.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"

void FadeText::start() { textRef = gameObject().getComponent<plat::Text>(); }

void FadeText::update() {
  plat::Text* text = textRef.get();
  if (!text) return;
  alpha = text->color.a;
  if (alpha <= 0) return;
  // The hundredth step of 0.01 may land a hair either side of 0: it ends at 0.
  alpha = std::max(alpha - 0.01f, 0.0f);
  if (alpha < 0.001f) alpha = 0;
  text->color = plat::Color(1, 1, 1, alpha);
}
