#pragma once
// A small tab selector: its buttons "btnMenu1" ... "btnMenu6" select tab 0-5, and the selected
// tab's mark is the one shown (checked at start and every frame).
#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Image;
}

class LevelLeftPanel : public plat::Component {
  PLAT_COMPONENT(LevelLeftPanel)
 public:
  static void describe(plat::Describe<LevelLeftPanel>& d);

  int32_t menuState = 0;
  std::vector<plat::Ref<plat::Image>> MenuCheckImage;

  void start() override { showMarks(); }
  void update() override { showMarks(); }
  void OnClick(plat::GameObject* g);

 private:
  void showMarks();
};
