#include "battle/BattleFieldCheck.hpp"

#include "battle/LevelGenerator.hpp"
#include "enemies/FieldLimit.hpp"

namespace BattleFieldCheck {

namespace {
// Depth first: whether the tree holds an object of the limit's name, and whether it holds a
// spawner.
void scan(const plat::GameObject& o, bool& limit, bool& spawner) {
  if (o.name() == FieldLimit::kObjectName) limit = true;
  if (o.getComponent<LevelGenerator>()) spawner = true;
  for (const plat::Transform* c : o.transform().children()) scan(c->gameObject(), limit, spawner);
}
}  // namespace

std::string problemIn(const std::vector<plat::Ref<plat::GameObject>>& roots) {
  bool limit = false, spawner = false;
  for (const auto& r : roots)
    if (const plat::GameObject* o = r.get()) scan(*o, limit, spawner);
  if (!spawner || limit) return {};
  return std::string("a battle field (it has a LevelGenerator) without the object \"") +
         FieldLimit::kObjectName + "\", the right-most x at which an enemy may stand";
}

}  // namespace BattleFieldCheck
