#pragma once
// Steps the animators and skeletal figures of one world once per frame (frame loop step 11),
// in the order they were made; switched-off ones stand still.
#include <vector>

#include "platform/scene/Ref.hpp"

namespace plat {

class World;
class Component;

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;
  static AnimationSystem& get();

  void add(Component& c);
  size_t size() const { return members_.size(); }

 private:
  void step();
  World& world_;
  int system_ = 0;
  std::vector<Handle> members_;
};

}  // namespace plat
