#pragma once
// Keeps inactive copies of one template (the path markers): a number made at creation, handed
// out on demand, more made when every copy is in use. Copies live as long as the pool.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace Delve {

class Pool : public plat::Component {
  PLAT_COMPONENT_NAMED(Pool, "Delve.Pool")
 public:
  static void describe(plat::Describe<Pool>& d) {
    d.field("_count", &Pool::_count).field("_prefab", &Pool::_prefab);
  }

  void awake() override;
  void start() override;

  // The first copy not active in the scene, else a new one; switched on either way.
  plat::GameObject* Enter();
  // Takes a copy back: renamed "Pool" and switched off where it stands. None does nothing.
  void Exit(plat::GameObject* o);

  int32_t Count() const { return int32_t(_pool.size()); }

  int32_t _count = 12;
  plat::Ref<plat::GameObject> _prefab;

 private:
  plat::GameObject* Make();
  void Fill();
  bool _filled = false;
  static constexpr const char* _name = "Pool";
  std::vector<plat::Ref<plat::GameObject>> _pool;
  plat::Transform* _t = nullptr;
};

}  // namespace Delve
