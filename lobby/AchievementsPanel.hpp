#pragma once
// The lobby's achievements panel: the twenty game-service achievements (four groups of five
// steps), each with its name and whether the game services hold it as reached. The local game
// services show it as their achievements screen. Its close button and the back key close it.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class AchievementsPanel : public plat::Component {
  PLAT_COMPONENT(AchievementsPanel)
 public:
  static void describe(plat::Describe<AchievementsPanel>& d);

  // By achievement index (group × 5 + step): its name and its state.
  std::vector<plat::Ref<plat::Text>> nameTxt, stateTxt;
  plat::Ref<plat::Text> countTxt;  // how many are reached, of how many
  plat::Color reachedColor{1, 0.84f, 0.37f, 1}, openColor{0.6f, 0.64f, 0.72f, 1};

  void onEnable() override { Refresh(); }
  // Redraws every entry from the game services and the current language.
  void Refresh();
  // "btnClose" hides the panel.
  void OnClick(plat::GameObject* g);

  // Whether the game services hold achievement `index` as reached.
  static bool reached(int index);
};
