#pragma once
// Clips what is drawn below its object to its rectangle (a scroll view's viewport), and keeps
// pointers off the clipped parts.
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class GameObject;

class RectMask : public Component {
  PLAT_COMPONENT(RectMask)
 public:
  // The screen rectangle `o` is drawn within: the overlap of the masks on it and above it that
  // are on; none when nothing clips it.
  static std::optional<Rect> clipOf(const GameObject& o);

  static void describe(Describe<RectMask>& d);
};

}  // namespace plat
