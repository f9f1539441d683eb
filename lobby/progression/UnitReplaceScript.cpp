/*
 * Shows the ten entries of GameData's equip_Hero as formation slots and lets buttons exchange two
 * of them. A click goes through OnClick, which looks the button's name up in swapOf, swaps the two
 * entries, redraws through DataUpdate and then stores the slots. DataUpdate reads nothing but
 * GameData, so the swap has to come before it.
 */
#include "lobby/progression/UnitReplaceScript.hpp"

#include <array>
#include <utility>

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/progression/ProgressionView.hpp"
#include "lobby/progression/UnitCardScript.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"

using namespace progression;

void UnitReplaceScript::describe(plat::Describe<UnitReplaceScript>& d) {
  using U = UnitReplaceScript;
  d.field("UnitIcon", &U::UnitIcon)
      .field("Unitspr", &U::Unitspr)
      .field("UnitBtnUp", &U::UnitBtnUp)
      .field("UnitBtnDown", &U::UnitBtnDown)
      .field("UnitBtnReplace", &U::UnitBtnReplace)
      .field("Unitname", &U::Unitname)
      .field("UnitLvTxt", &U::UnitLvTxt)
      .method("DataUpdate", &U::DataUpdate)
      .method("OnClick", &U::OnClick);
}

UnitReplaceScript::Swap UnitReplaceScript::swapOf(std::string_view name) {
  struct Row {
    std::string_view name;
    Swap swap;
  };
  // Each row follows the fighting order: btnUp0 pairs slot 0 with 4, the slot before it, and
  // btnDown0 pairs it with 5, the one after. Slot 3 has no up row and slot 6 no down row, as they
  // are the two ends.
  static constexpr std::array<Row, 15> rows = {{
      {"btnUp0", {0, 4}},      {"btnUp1", {1, 3}},      {"btnUp2", {2, 5}},
      {"btnUp4", {4, 1}},      {"btnUp5", {5, 0}},      {"btnUp6", {6, 2}},
      {"btnDown0", {0, 5}},    {"btnDown1", {1, 4}},    {"btnDown2", {2, 6}},
      {"btnDown3", {3, 1}},    {"btnDown4", {4, 0}},    {"btnDown5", {5, 2}},
      {"btnReplace0", {7, 1}}, {"btnReplace1", {8, 0}}, {"btnReplace2", {9, 2}},
  }};
  for (const Row& r : rows)
    if (r.name == name) return r.swap;
  // The default pair holds -1, which OnClick tests before it indexes a slot.
  return {};
}

void UnitReplaceScript::DataUpdate() {
  GameData& gd = GameData::getInstance();
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t h = gd.equip_Hero[size_t(i)];
    plat::Image* icon = at(UnitIcon, i);
    const bool hero = h >= 0 && h <= 9;
    drawImage(icon, hero);
    if (hero) {
      setSprite(icon, h < int32_t(Unitspr.size()) ? Unitspr[size_t(h)] : std::string());
      // The hero's figure wears its level's skin, as on its card and in battle.
      if (plat::SkeletonAnimation* fig = icon ? icon->getComponent<plat::SkeletonAnimation>() : nullptr)
        fig->setSkin(UnitCardScript::SkinName(gd.UnitLv[size_t(h)], true));
      if (icon) {
        // Hero 1 is drawn at 1.4. The others are set back to 1 because the same icon may have
        // shown hero 1 before a swap.
        const float s = h == 1 ? 1.4f : 1.0f;
        icon->transform().setLocalScale(plat::Vec3(s, s, s));
      }
      setText(at(Unitname, i), text("Hero", h));
      setText(at(UnitLvTxt, i), "Lv." + std::to_string(gd.UnitLv[size_t(h)]));
    } else {
      setText(at(Unitname, i), "");
      setText(at(UnitLvTxt, i), "");
    }
    // Up and down buttons are indexed by slot, replace buttons from 0, so slot 7 uses
    // UnitBtnReplace 0.
    if (i <= 6) {
      if (plat::Button* up = at(UnitBtnUp, i)) up->interactable = hero;
      if (plat::Button* down = at(UnitBtnDown, i)) down->interactable = hero;
    } else if (plat::Button* replace = at(UnitBtnReplace, i - 7)) {
      replace->interactable = hero;
    }
  }
}

void UnitReplaceScript::OnClick(plat::GameObject* g) {
  if (!g) return;
  if (g->name() == "btnClose") {
    gameObject().setActive(false);
    return;
  }
  const Swap s = swapOf(g->name());
  if (s.first < 0) return;
  GameData& gd = GameData::getInstance();
  auto& slots = gd.equip_Hero;
  // The empty slot's button is off: pressing it anyway moves nothing and saves nothing.
  if (slots[size_t(s.first)] < 0) return;
  // The second slot may be empty (negative). The hero then moves there and leaves the first slot
  // empty.
  std::swap(slots[size_t(s.first)], slots[size_t(s.second)]);
  DataUpdate();
  plat::Prefs& store = plat::prefs();
  for (int32_t i = 0; i < 10; ++i) store.setInt(SaveKeys::equip_Hero(i), slots[size_t(i)]);
  store.flush();
}
