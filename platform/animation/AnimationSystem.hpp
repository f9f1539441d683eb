#pragma once
// Steps the animators and skeletal figures of one world once per frame (frame loop step 11),
// in the order they were made; switched-off ones stand still and cost the step nothing.
#include <cstdint>
#include <vector>

#include "platform/scene/Ref.hpp"

namespace plat {

class World;
class Component;
class AnimationSystem;

// What a member keeps of its place in the system.
struct AnimationLink {
  AnimationSystem* system = nullptr;
  uint64_t seq = 0;  // the order it was made in
  bool animator = false;
};

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;
  static AnimationSystem& get();

  // An Animator (`animator`) or a SkeletonAnimation whose `link` lives in it.
  void add(Component& c, AnimationLink& link, bool animator);
  // The member's isActiveAndEnabled() turned.
  void setLive(Component& c, const AnimationLink& link, bool live);
  size_t size();

 private:
  struct Live {
    uint64_t seq;
    Component* c;
    bool animator;
  };
  static AnimationLink* linkOf(Component& c);
  void step();
  void prune();
  World& world_;
  int system_ = 0;
  uint64_t nextSeq_ = 1;
  std::vector<Handle> members_;  // every member, in the order made (the gone ones until pruned)
  size_t pruneAt_ = 64;
  // The enabled members on active objects, by seq. One switched off leaves a blank (null `c`)
  // and one switched on outside the step waits in `joining_`: the step merges both in one pass,
  // so a frame of pooled objects coming and going moves the list once, not once per change.
  std::vector<Live> live_, spare_;
  std::vector<Live> joining_;  // in no particular order
  size_t blanks_ = 0;
  bool stepping_ = false;
  bool liveChanged_ = false;
  void merge();
};

}  // namespace plat
