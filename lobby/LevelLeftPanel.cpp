/*
 * Turns clicks on the numbered buttons into a tab index; a click only stores the index, and the
 * marks follow at the next update.
 */
#include "lobby/LevelLeftPanel.hpp"

#include "platform/ui/Image.hpp"

void LevelLeftPanel::describe(plat::Describe<LevelLeftPanel>& d) {
  d.field("menuState", &LevelLeftPanel::menuState)
      .field("MenuCheckImage", &LevelLeftPanel::MenuCheckImage)
      .method("OnClick", &LevelLeftPanel::OnClick);
}

void LevelLeftPanel::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  // The length test makes name[7] valid and rules out "btnMenu10"; "btnMenu3" gives '3' - '1' = 2.
  if (name.size() == 8 && name.rfind("btnMenu", 0) == 0 && name[7] >= '1' && name[7] <= '6')
    menuState = name[7] - '1';
}

void LevelLeftPanel::showMarks() {
  for (size_t i = 0; i < MenuCheckImage.size() && i < 6; ++i)
    if (plat::Image* mark = MenuCheckImage[i].get())
      mark->gameObject().setActive(int32_t(i) == menuState);
}
