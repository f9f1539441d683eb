#pragma once
// The formation editor: the ten formation slots (0-6 fight, 7-9 the reserve) with each slot's
// hero icon, name and level. Up and down buttons exchange a fighting slot with its neighbour in
// the fighting order 3, 1, 4, 0, 5, 2, 6; each reserve slot's replace button exchanges it with a
// fixed fighting slot. A swap that moves a hero saves all ten slots and flushes; pressing the
// button of an empty slot changes nothing (its button is off anyway).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class UnitReplaceScript : public plat::Component, public FormationView {
  PLAT_COMPONENT(UnitReplaceScript)
 public:
  static void describe(plat::Describe<UnitReplaceScript>& d);

  std::vector<plat::Ref<plat::Image>> UnitIcon;
  std::vector<std::string> Unitspr;
  std::vector<plat::Ref<plat::Button>> UnitBtnUp, UnitBtnDown, UnitBtnReplace;
  std::vector<plat::Ref<plat::Text>> Unitname, UnitLvTxt;

  void DataUpdate() override;
  void OnClick(plat::GameObject* g);

  // The two slots a button exchanges (first: the slot that owns the button); {-1, -1} for names
  // without a swap.
  struct Swap {
    int32_t first = -1;
    int32_t second = -1;
  };
  static Swap swapOf(std::string_view buttonName);
};
