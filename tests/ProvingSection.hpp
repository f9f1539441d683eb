// The proving ground with one team's section switched on: every section sets out its own
// enemies and drivers, and a scenario of one section plays out as it would on its own. The
// templates section stays on, since it answers the older families' death reports.
#pragma once

#include <string_view>

#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"

namespace testing_support {

inline bool loadProvingSection(std::string_view keep) {
  if (!plat::SceneManager::get().loadSceneNow("ProvingGround")) return false;
  for (const char* section : {"ProvingTwin", "ProvingFamily1", "ProvingSnowman", "ProvingFamily2",
                              "ProvingSpells"})
    if (keep != section)
      if (plat::GameObject* o = plat::find(section)) o->setActive(false);
  return true;
}

}  // namespace testing_support
