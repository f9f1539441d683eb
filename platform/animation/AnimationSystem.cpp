/*
 * Steps the animators and skeleton animations that are switched on, in order of registration, in
 * the world's animation phase. `add` gives a component its sequence number, and `setLive` switches
 * it in and out of the list that `step` walks. That list stays sorted by number: switching off
 * leaves a blank, and a newcomer between steps waits in `joining_`, until `merge` settles both
 * before the next walk.
 */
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
  // Cuts the links of surviving components so that none points at a dead system; handles of
  // destroyed ones resolve to null and are skipped.
  for (Handle h : members_)
    if (Component* c = world_.resolveComponent(h))
      if (AnimationLink* l = linkOf(*c); l && l->system == this) l->system = nullptr;
}

AnimationSystem& AnimationSystem::get() { return World::current()->service<AnimationSystem>(); }

void AnimationSystem::add(Component& c, AnimationLink& link, bool animator) {
  // A component already linked to a system keeps its number and is not listed twice.
  if (link.system) return;
  if (members_.size() >= pruneAt_) prune();
  link.system = this;
  link.seq = nextSeq_++;
  link.animator = animator;
  members_.push_back(c.handle());
  // Needs the sequence number set above, by which `setLive` finds the entry.
  if (c.isActiveAndEnabled()) setLive(c, link, true);
}

void AnimationSystem::prune() {
  std::erase_if(members_, [this](Handle h) { return !world_.resolveComponent(h); });
  // Doubling keeps pruning rare: 100 survivors put the next one at 200 members, 10 survivors at
  // 64.
  pruneAt_ = std::max<size_t>(64, members_.size() * 2);
}

size_t AnimationSystem::size() {
  prune();
  return members_.size();
}

void AnimationSystem::setLive(Component& c, const AnimationLink& link, bool live) {
  auto it = std::lower_bound(live_.begin(), live_.end(), link.seq,
                             [](const Live& e, uint64_t seq) { return e.seq < seq; });
  const bool listed = it != live_.end() && it->seq == link.seq;  // live, or a blank
  auto waiting = joining_.end();
  if (!listed)
    waiting = std::find_if(joining_.begin(), joining_.end(),
                           [&](const Live& e) { return e.seq == link.seq; });
  // An entry in `live_` is on unless blanked; one in `joining_` is on by being there. A request
  // for the state it already has changes nothing.
  const bool in = listed ? it->c != nullptr : waiting != joining_.end();
  if (live == in) return;
  if (live) {
    if (listed) {
      it->c = &c;
      it->animator = link.animator;
      --blanks_;
    } else if (stepping_) {
      live_.insert(it, {link.seq, &c, link.animator});  // the walk may still reach it
    } else {
      joining_.push_back({link.seq, &c, link.animator});
    }
  } else if (listed) {
    // Blanked rather than erased, so the other entries keep their places; a later switch-on can
    // refill the blank.
    it->c = nullptr;
    ++blanks_;
  } else {
    *waiting = joining_.back();
    // The last entry fills the gap; order does not matter here because `merge` sorts.
    joining_.pop_back();
  }
  liveChanged_ = true;
}

void AnimationSystem::merge() {
  if (joining_.empty() && blanks_ == 0) return;
  std::sort(joining_.begin(), joining_.end(),
            [](const Live& a, const Live& b) { return a.seq < b.seq; });
  spare_.clear();
  // With 1, a blanked 3 and 5 listed, and 4 and 2 waiting, this reserves 3 + 2 - 1 = 4 places for
  // the result 1, 2, 4, 5.
  spare_.reserve(live_.size() + joining_.size() - blanks_);
  size_t j = 0;
  for (const Live& e : live_) {
    if (!e.c) continue;
    while (j < joining_.size() && joining_[j].seq < e.seq) spare_.push_back(joining_[j++]);
    spare_.push_back(e);
  }
  spare_.insert(spare_.end(), joining_.begin() + ptrdiff_t(j), joining_.end());
  // The old storage becomes the buffer of the next merge.
  live_.swap(spare_);
  joining_.clear();
  blanks_ = 0;
}

void AnimationSystem::step() {
  const Time& t = world_.time();
  // Members made during the step start next frame. A member's events may switch others on or
  // off: the walk then finds its place again after the last one stepped.
  const uint64_t end = nextSeq_;
  uint64_t last = 0;
  size_t i = 0;
  merge();
  stepping_ = true;
  liveChanged_ = false;
  for (;;) {
    if (liveChanged_) {
      // If 5 was stepped last, a 7 switched on meanwhile is still reached in this walk, while a 3
      // waits for the next.
      i = size_t(std::upper_bound(live_.begin(), live_.end(), last,
                                  [](uint64_t seq, const Live& e) { return seq < e.seq; }) -
                 live_.begin());
      liveChanged_ = false;
    }
    if (i >= live_.size() || live_[i].seq >= end) break;
    // Taken as a copy, because the step may insert into `live_` and move its elements.
    const Live e = live_[i++];
    if (!e.c) continue;  // switched off during the walk
    last = e.seq;
    if (e.animator) {
      auto* a = static_cast<Animator*>(e.c);
      a->step(a->updateUnscaled ? t.unscaledDeltaTime : t.deltaTime);
    } else {
      static_cast<SkeletonAnimation*>(e.c)->step(t.deltaTime);
    }
  }
  stepping_ = false;
}

}  // namespace plat
