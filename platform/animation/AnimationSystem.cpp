#include "platform/animation/AnimationSystem.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/scene/World.hpp"

namespace plat {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  system_ = world_.addSystem(Phase::Animation, [this] { step(); });
}

AnimationSystem::~AnimationSystem() { world_.removeSystem(system_); }

AnimationSystem& AnimationSystem::get() { return World::current()->service<AnimationSystem>(); }

void AnimationSystem::add(Component& c) { members_.push_back(c.handle()); }

void AnimationSystem::step() {
  const Time& t = world_.time();
  bool gone = false;
  // Members added during the step (an event that makes an object) start next frame.
  for (size_t i = 0, n = members_.size(); i < n; ++i) {
    Component* c = world_.resolveComponent(members_[i]);
    if (!c) {
      gone = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    if (auto* a = dynamic_cast<Animator*>(c))
      a->step(a->updateUnscaled ? t.unscaledDeltaTime : t.deltaTime);
    else if (auto* s = dynamic_cast<SkeletonAnimation*>(c))
      s->step(t.deltaTime);
  }
  if (gone) std::erase_if(members_, [this](Handle h) { return !world_.resolveComponent(h); });
}

}  // namespace plat
