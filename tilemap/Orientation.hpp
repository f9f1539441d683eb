#pragma once
// Watches the screen and raises OnChanged when its size or its wide flag changes. A device
// rotation therefore raises it in two consecutive frames: first for the size, then for the flag.
#include <functional>
#include <vector>

#include "platform/scene/Component.hpp"

namespace Delve {

class Orientation : public plat::Component {
  PLAT_COMPONENT_NAMED(Orientation, "Delve.Orientation")
 public:
  // Subscribers are called without arguments, in subscription order.
  static int Subscribe(std::function<void()> callback);
  static void Unsubscribe(int token);

  void start() override;
  void update() override;

 private:
  void Trigger();

  bool _wide = false;
  float _width = 0, _height = 0;

  struct Subscriber {
    int token;
    std::function<void()> callback;
  };
  // The subscribers live in the process context: a fresh context starts with none.
  struct Subscribers {
    std::vector<Subscriber> OnChanged;
    int nextToken_ = 0;
  };
  static Subscribers& subscribers();
};

}  // namespace Delve
