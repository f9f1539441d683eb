#include "battle/decor/FieldLook.hpp"

#include <algorithm>

#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void FieldLook::describe(plat::Describe<FieldLook>& d) { d.field("looks", &FieldLook::looks); }

std::string FieldLook::lookFor(int32_t level) const {
  if (looks.empty()) return {};
  const int32_t chapter = (std::max(1, level) - 1) / 10;
  return looks[size_t(chapter) % looks.size()];
}

void FieldLook::onEnable() {
  auto* ground = getComponent<plat::SpriteRenderer>();
  if (!ground || looks.empty()) return;
  const GameData& gd = GameData::getInstance();
  const int32_t level = gd.BattleMode == BattleModes::Boss     ? gd.Boss_currentLevel
                        : gd.BattleMode == BattleModes::Survival ? 1
                                                                 : gd.currentLevel;
  const std::string look = lookFor(level);
  if (ground->spriteName() != look) ground->setSprite(look);
}
