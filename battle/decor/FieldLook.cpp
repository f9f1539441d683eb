/*
 * Picks the ground sprite from the level of the current mode and sets it only when the index
 * differs from the last one shown.
 */
#include "battle/decor/FieldLook.hpp"

#include <algorithm>

#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void FieldLook::describe(plat::Describe<FieldLook>& d) { d.field("looks", &FieldLook::looks); }

namespace {
size_t lookIndex(int32_t level, size_t looks) {
  // Ten levels share a look and the list wraps around: with 3 looks, levels 1 to 10 give 0, level
  // 11 gives 1 and level 31 gives 0 again. The list must not be empty, which both callers check.
  return size_t((std::max(1, level) - 1) / 10) % looks;
}
}  // namespace

std::string FieldLook::lookFor(int32_t level) const {
  return looks.empty() ? std::string() : looks[lookIndex(level, looks.size())];
}

void FieldLook::update() {
  if (looks.empty()) return;
  const GameData& gd = GameData::getInstance();
  const int32_t level = gd.BattleMode == BattleModes::Boss     ? gd.Boss_currentLevel
                        : gd.BattleMode == BattleModes::Survival ? 1
                                                                 : gd.currentLevel;
  const auto index = int32_t(lookIndex(level, looks.size()));
  if (index == shownFor_) return;
  if (auto* ground = getComponent<plat::SpriteRenderer>()) ground->setSprite(looks[size_t(index)]);
  shownFor_ = index;
}
