/*
 * Fills the entries of the achievements panel and counts the reached ones. `Refresh` walks the
 * achievement indices once, asks `reached` about each, and writes name, state and colour into the
 * labels at the same index before it writes the total. Nothing is cached, so a change in the
 * services or the language shows only at the next `Refresh`.
 */
#include "lobby/AchievementsPanel.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/scene/TypeInfo.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/Text.hpp"

void AchievementsPanel::describe(plat::Describe<AchievementsPanel>& d) {
  d.field("nameTxt", &AchievementsPanel::nameTxt)
      .field("stateTxt", &AchievementsPanel::stateTxt)
      .field("countTxt", &AchievementsPanel::countTxt)
      .field("reachedColor", &AchievementsPanel::reachedColor)
      .field("openColor", &AchievementsPanel::openColor)
      .method("OnClick", &AchievementsPanel::OnClick)
      .method("Refresh", &AchievementsPanel::Refresh);
}

// An index out of range reads as not reached, and so does any index when the services are not the
// local ones, whose table is read directly.
bool AchievementsPanel::reached(int index) {
  if (index < 0 || index >= GameSettings::kAchievementCount) return false;
  const auto* local = dynamic_cast<const plat::LocalGameServices*>(&plat::ctx().gameServices());
  if (!local) return false;
  const std::string& id = GameSettings::get().achievementIds[size_t(index)];
  auto it = local->achievements.find(id);
  // A stored value below 100, or no entry at all, leaves the achievement open.
  return it != local->achievements.end() && it->second >= 100;
}

void AchievementsPanel::Refresh() {
  int count = 0;
  for (int i = 0; i < GameSettings::kAchievementCount; ++i) {
    const bool done = reached(i);
    count += done;
    // Index 7 is group 1, step 3: 7 / 5 = 1 and 7 % 5 + 1 = 3. A missing label skips only the
    // text; the entry is already counted.
    if (size_t(i) < nameTxt.size())
      if (plat::Text* t = nameTxt[size_t(i)].get())
        t->text = Localization::Get("achievementGroup" + std::to_string(i / 5)) + " " +
                  std::to_string(i % 5 + 1);
    if (size_t(i) < stateTxt.size())
      if (plat::Text* t = stateTxt[size_t(i)].get()) {
        t->text = Localization::Get(done ? "achievementReached" : "achievementOpen");
        t->color = done ? reachedColor : openColor;
      }
  }
  if (plat::Text* t = countTxt.get())
    t->text = plat::fmt::format(Localization::Get("achievementCount"),
                                {std::to_string(count),
                                 std::to_string(GameSettings::kAchievementCount)});
}

void AchievementsPanel::OnClick(plat::GameObject* g) {
  if (!g || g->name() != "btnClose") return;
  GameManager::getInstance().playSfx("click");
  gameObject().setActive(false);
}
