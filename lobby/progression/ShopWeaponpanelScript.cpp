/*
 * Rolls, shows and grants the contents of a weapon pack, then waits for the items' animation
 * before it offers the OK button. TxtUpdate does the whole grant in one call: it resets and plays
 * the ten items, fills GetWeaponArray, and uses that array both for the texts and for
 * WeaponGetFunction, which changes the player data and writes the preferences.
 * Getchar_Complete_event only ends the presentation and has the lobby redraw itself. Each
 * TxtUpdate call with a valid tier is a new grant, so it must not be used as a plain redraw.
 */
#include "lobby/progression/ShopWeaponpanelScript.hpp"

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/progression/ProgressionView.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/PanelAnimation.hpp"

using namespace progression;

void ShopWeaponpanelScript::describe(plat::Describe<ShopWeaponpanelScript>& d) {
  using S = ShopWeaponpanelScript;
  d.field("WeaponGetTxt0", &S::WeaponGetTxt0)
      .field("WeaponGetTxt1", &S::WeaponGetTxt1)
      .field("WeaponGetTxt2", &S::WeaponGetTxt2)
      .field("WeaponGetTxt3", &S::WeaponGetTxt3)
      .field("WeaponGetTxt4", &S::WeaponGetTxt4)
      .field("WeaponGetTxt5", &S::WeaponGetTxt5)
      .field("WeaponGetTxt6", &S::WeaponGetTxt6)
      .field("WeaponGetTxt7", &S::WeaponGetTxt7)
      .field("WeaponGetTxt8", &S::WeaponGetTxt8)
      .field("WeaponGetTxt9", &S::WeaponGetTxt9)
      .field("WeaponItem0", &S::WeaponItem0)
      .field("WeaponItem1", &S::WeaponItem1)
      .field("WeaponItem2", &S::WeaponItem2)
      .field("WeaponItem3", &S::WeaponItem3)
      .field("WeaponItem4", &S::WeaponItem4)
      .field("WeaponItem5", &S::WeaponItem5)
      .field("WeaponItem6", &S::WeaponItem6)
      .field("WeaponItem7", &S::WeaponItem7)
      .field("WeaponItem8", &S::WeaponItem8)
      .field("WeaponItem9", &S::WeaponItem9)
      .field("ItemImage", &S::ItemImage)
      .field("btnWeaponGetcharOk", &S::btnWeaponGetcharOk)
      .field("ConfirmOkBtn", &S::ConfirmOkBtn)
      .field("SceneController", &S::SceneController)
      .field("GetWeaponArray", &S::GetWeaponArray)
      .method("TxtUpdate", &S::TxtUpdate)
      .method("WeaponImageInit", &S::WeaponImageInit)
      .method("WeaponImageOff", &S::WeaponImageOff)
      .method("WinWeaponImage", &S::WinWeaponImage)
      .method("Getchar_Complete_event", &S::Getchar_Complete_event)
      .method("OnClick", &S::OnClick)
      .routine("Getchar_Complete", &S::Getchar_Complete);
}

// Gives the separate item fields an index, so the loops can run over heroes 0-9. The result is
// null for an index outside that range or an unset reference, and callers must allow for it.
plat::GameObject* ShopWeaponpanelScript::item(int32_t h) const {
  const plat::Ref<plat::GameObject>* items[] = {&WeaponItem0, &WeaponItem1, &WeaponItem2,
                                                &WeaponItem3, &WeaponItem4, &WeaponItem5,
                                                &WeaponItem6, &WeaponItem7, &WeaponItem8,
                                                &WeaponItem9};
  return h >= 0 && h < 10 ? items[h]->get() : nullptr;
}

plat::Text* ShopWeaponpanelScript::copiesText(int32_t h) const {
  const plat::Ref<plat::Text>* texts[] = {&WeaponGetTxt0, &WeaponGetTxt1, &WeaponGetTxt2,
                                          &WeaponGetTxt3, &WeaponGetTxt4, &WeaponGetTxt5,
                                          &WeaponGetTxt6, &WeaponGetTxt7, &WeaponGetTxt8,
                                          &WeaponGetTxt9};
  return h >= 0 && h < 10 ? texts[h]->get() : nullptr;
}

void ShopWeaponpanelScript::TxtUpdate(int32_t tIndex) {
  // A tier outside 0-9 leaves before anything is drawn, rolled or granted.
  if (tIndex < 0 || tIndex > 9) return;
  setText(ConfirmOkBtn, text("ConfirmOkBtn"));
  show(btnWeaponGetcharOk, false);
  WeaponImageInit();
  // All items are shown and reset before the loop below plays them, so a second pack starts its
  // animations afresh, not from where the last one left them.
  WeaponImageOff();
  for (int32_t h = 0; h < 10; ++h)
    if (plat::GameObject* o = item(h))
      if (auto* anim = o->getComponent<plat::PanelAnimation>()) anim->play();
  // Both ends count, so a hero gets at least 1 copy and at most 99. The roll is kept in the field
  // because the texts and the grant must use the same numbers.
  for (int32_t h = 0; h < 10; ++h) GetWeaponArray[size_t(h)] = plat::random().rangeInclusive(1, 99);
  for (int32_t h = 0; h < 10; ++h)
    setText(copiesText(h), "x" + std::to_string(GetWeaponArray[size_t(h)]));
  WinWeaponImage(tIndex);
  WeaponGetFunction(tIndex, GetWeaponArray);
}

void ShopWeaponpanelScript::WeaponImageInit() {
  for (int32_t h = 0; h < 10; ++h) show(item(h), true);
}

void ShopWeaponpanelScript::WeaponImageOff() {
  for (int32_t h = 0; h < 10; ++h)
    if (plat::GameObject* o = item(h))
      if (auto* anim = o->getComponent<plat::PanelAnimation>()) anim->reset();
}

void ShopWeaponpanelScript::WinWeaponImage(int32_t tempIndex) {
  plat::GameObject* lobby = controller(SceneController);
  // The tier is the entry within each hero's own table. For tier 3, hero 4 reads entry 3 of table
  // 5, as table 0 holds the rings.
  for (int32_t h = 0; h < 10; ++h)
    setSprite(at(ItemImage, h), weaponSprite(lobby, weaponSpriteTable(h), tempIndex));
}

void ShopWeaponpanelScript::WeaponGetFunction(int32_t t, const std::array<int32_t, 10>& counts) {
  if (t < 0 || t > 9) return;
  GameData& gd = GameData::getInstance();
  plat::Prefs& store = plat::prefs();
  const auto ti = size_t(t);
  for (int32_t h = 0; h < 10; ++h) {
    auto& level = gd.heroWeaponLv(h)[ti];
    // Level 0 means the hero does not have this tier yet. Only then is the level raised and
    // written; a level already reached is left alone, and the rolled copies are added in both
    // cases.
    if (level == 0) {
      level = 1;
      store.setInt(SaveKeys::HeroWeaponLv(h, t), level);
    }
    auto& copies = gd.heroWeaponCount(h)[ti];
    // The sum is limited before it is stored: 9950 copies plus a roll of 80 would be 10030 and
    // becomes 9999.
    copies = GameData::addSaturated(copies, counts[size_t(h)]);
    if (copies > 9999) copies = 9999;
    store.setInt(SaveKeys::HeroWeaponCount(h, t), copies);
  }
}

// Reaches the same ending by time, 2.5 seconds after the routine starts, without an animation
// event.
plat::Routine ShopWeaponpanelScript::Getchar_Complete() {
  co_await plat::waitSeconds(2.5f);
  Getchar_Complete_event();
}

void ShopWeaponpanelScript::Getchar_Complete_event() {
  show(btnWeaponGetcharOk, true);
  if (plat::GameObject* lobby = controller(SceneController)) {
    // Both messages find their receiver by name, so renaming those methods in the lobby controller
    // would not show up as a compile error here.
    lobby->sendMessage("DisplayDataUpdate", {}, plat::Send::DontRequire);
    lobby->sendMessage("ShoppanelItemUpdateFunction", {}, plat::Send::DontRequire);
  }
}

void ShopWeaponpanelScript::OnClick(plat::GameObject* g) {
  // The button is recognised by its object's name, which must stay the same in the scene. The
  // panel is only deactivated, so it can be opened again.
  if (g && g->name() == "btnWeaponGetcharOk") gameObject().setActive(false);
}
