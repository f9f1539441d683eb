#include "platform/animation/AnimationSystem.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/scene/World.hpp"

namespace plat {

AnimationLink* AnimationSystem::linkOf(Component& c) {
  if (auto* a = dynamic_cast<Animator*>(&c)) return &a->link_;
  if (auto* s = dynamic_cast<SkeletonAnimation*>(&c)) return &s->link_;
  return nullptr;
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  system_ = world_.addSystem(Phase::Animation, [this] { step(); });
}

AnimationSystem::~AnimationSystem() {
  world_.removeSystem(system_);
  for (Handle h : members_)
    if (Component* c = world_.resolveComponent(h))
      if (AnimationLink* l = linkOf(*c); l && l->system == this) l->system = nullptr;
}

AnimationSystem& AnimationSystem::get() { return World::current()->service<AnimationSystem>(); }

void AnimationSystem::add(Component& c, AnimationLink& link, bool animator) {
  if (link.system) return;
  if (members_.size() >= pruneAt_) prune();
  link.system = this;
  link.seq = nextSeq_++;
  link.animator = animator;
  members_.push_back(c.handle());
  if (c.isActiveAndEnabled()) setLive(c, link, true);
}

void AnimationSystem::prune() {
  std::erase_if(members_, [this](Handle h) { return !world_.resolveComponent(h); });
  pruneAt_ = std::max<size_t>(64, members_.size() * 2);
}

size_t AnimationSystem::size() {
  prune();
  return members_.size();
}

void AnimationSystem::setLive(Component& c, const AnimationLink& link, bool live) {
  auto it = std::lower_bound(live_.begin(), live_.end(), link.seq,
                             [](const Live& e, uint64_t seq) { return e.seq < seq; });
  const bool in = it != live_.end() && it->seq == link.seq;
  if (live == in) return;
  if (live)
    live_.insert(it, {link.seq, &c, link.animator});
  else
    live_.erase(it);
  liveChanged_ = true;
}

void AnimationSystem::step() {
  const Time& t = world_.time();
  // Members made during the step start next frame. A member's events may switch others on or
  // off: the walk then finds its place again after the last one stepped.
  const uint64_t end = nextSeq_;
  uint64_t last = 0;
  size_t i = 0;
  liveChanged_ = false;
  for (;;) {
    if (liveChanged_) {
      i = size_t(std::upper_bound(live_.begin(), live_.end(), last,
                                  [](uint64_t seq, const Live& e) { return seq < e.seq; }) -
                 live_.begin());
      liveChanged_ = false;
    }
    if (i >= live_.size() || live_[i].seq >= end) break;
    const Live e = live_[i++];
    last = e.seq;
    if (e.animator) {
      auto* a = static_cast<Animator*>(e.c);
      a->step(a->updateUnscaled ? t.unscaledDeltaTime : t.deltaTime);
    } else {
      static_cast<SkeletonAnimation*>(e.c)->step(t.deltaTime);
    }
  }
}

}  // namespace plat
