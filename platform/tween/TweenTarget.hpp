#pragma once
// What a tween works on: the object whose destruction ends it, the component whose destruction
// ends it (renderers, texts...), and the identity that kill, pause and play by target match.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

struct TweenTarget {
  Handle object;     // the tween dies when this object is destroyed (never when switched off)
  Handle component;  // and when this component is destroyed; empty for transform tweens
  const void* key = nullptr;  // identity for the by-target calls

  TweenTarget() = default;
  TweenTarget(GameObject& o) : object(o.handle()), key(&o) {}
  TweenTarget(Transform& t) : object(t.gameObject().handle()), key(&t) {}
  TweenTarget(Component& c) : object(c.gameObject().handle()), component(c.handle()), key(&c) {}
  TweenTarget(Ref<GameObject> o) : object(o.handle()), key(o.get()) {}
  // A free target: nothing ends the tween but its own course; `key` still serves the by-target
  // calls (any address the caller owns).
  static TweenTarget none(const void* key = nullptr) {
    TweenTarget t;
    t.key = key;
    return t;
  }
};

}  // namespace plat
