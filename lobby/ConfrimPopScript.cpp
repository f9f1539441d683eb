/*
 * Runs one confirm popup for many questions and notices, told apart by `ConfirmFunctionNo`.
 * `TxtUpdate` must come first: it stores the code and the unit and weapon numbers, and lays out
 * text and buttons from `messageFor`. OK then leads to `okSequence`, which has `ProgressionRules`
 * carry out the step through `ConfirmFunctionAction` and picks the ending by code: a redraw, the
 * level-up effect, a plain close or a refusal. A refusal keeps the popup open, and
 * `showingRefusal_` makes the next OK only close it.
 */
#include "lobby/ConfrimPopScript.hpp"

#include "platform/ui/RectTransform.hpp"

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "core/ProgressionRules.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using K = std::string_view;
std::string k(K key) { return Localization::Get(key); }

void show(const plat::Ref<plat::GameObject>& o, bool on) {
  if (plat::GameObject* obj = o.get()) obj->setActive(on);
}

// The codes 312 to 334 are split without overlap: 325 to 333 are weapon packs, the rest shop
// items, 334 included.
bool isShopItem(int32_t n) { return (n >= 312 && n <= 324) || n == 334; }
bool isWeaponPack(int32_t n) { return n >= 325 && n <= 333; }

}  // namespace

void ConfrimPopScript::describe(plat::Describe<ConfrimPopScript>& d) {
  d.field("UnitUpgradePop", &ConfrimPopScript::UnitUpgradePop)
      .field("SceneController", &ConfrimPopScript::SceneController)
      .field("UpgradeEffectObject", &ConfrimPopScript::UpgradeEffectObject)
      .field("ConfirmPanel", &ConfrimPopScript::ConfirmPanel)
      .field("BtnCloseObject", &ConfrimPopScript::BtnCloseObject)
      .field("unit_No", &ConfrimPopScript::unit_No)
      .field("UnitWeapon_No", &ConfrimPopScript::UnitWeapon_No)
      .field("Weapon_Sel", &ConfrimPopScript::Weapon_Sel)
      .field("ConfirmFunctionNo", &ConfrimPopScript::ConfirmFunctionNo)
      .field("ConfirmInfoText", &ConfrimPopScript::ConfirmInfoText)
      .field("ConfirmOkBtn", &ConfrimPopScript::ConfirmOkBtn)
      .field("UpgradeText", &ConfrimPopScript::UpgradeText)
      .field("anim", &ConfrimPopScript::anim)
      .field("UpgradeTxtPopText", &ConfrimPopScript::UpgradeTxtPopText)
      .field("UpgradeModePanel", &ConfrimPopScript::UpgradeModePanel)
      .field("UpgradeModeUnitLvBtn", &ConfrimPopScript::UpgradeModeUnitLvBtn)
      .field("UpgradeModeSkillLvBtn", &ConfrimPopScript::UpgradeModeSkillLvBtn)
      .field("UpgradeModeLabLvBtn", &ConfrimPopScript::UpgradeModeLabLvBtn)
      .field("UpgradeModeInfoText", &ConfrimPopScript::UpgradeModeInfoText)
      .field("UpgradeModeUnitLvBtn2", &ConfrimPopScript::UpgradeModeUnitLvBtn2)
      .field("UpgradeModeSkillLvBtn2", &ConfrimPopScript::UpgradeModeSkillLvBtn2)
      .field("UpgradeModeLabLvBtn2", &ConfrimPopScript::UpgradeModeLabLvBtn2)
      .field("UnitUpgradeCostTxt", &ConfrimPopScript::UnitUpgradeCostTxt)
      .method("OnClick", &ConfrimPopScript::OnClick)
      .method("QuitGame", &ConfrimPopScript::QuitGame)
      .method("ConfirmFunctionAction", &ConfrimPopScript::ConfirmFunctionAction);
}

LobbyControllerView* ConfrimPopScript::lobby() const {
  return LobbyControllerView::find(SceneController);
}

// A code with no case and outside the shop ranges yields an empty `Message`.
ConfrimPopScript::Message ConfrimPopScript::messageFor(int32_t n, int32_t unitNo) {
  // A question has a close button beside OK and centred text; a notice has OK alone and its text
  // on the left.
  auto question = [](std::string text) { return Message{true, std::move(text), true, true}; };
  auto notice = [](std::string text) { return Message{true, std::move(text), false, false}; };
  switch (n) {
    case 0:
      return notice(k("ConfirmUnitLocked"));
    case 10:
      return question(k("ConfirmUnitUpgrade"));
    case 11:
      return question(k("ConfirmSkillUpgrade"));
    case 12:
      return question(k("ConfirmWeaponUpgrade"));
    case 13:
      return question(k("ConfirmWeaponEquip"));
    case 99:
      return question(k("ConfirmGameExit"));
    case 400:
      return notice(k("PossibleSurvival"));
    case 401:
      return notice(k("PossibleDark"));
    case 402:
      return notice(k("PossibleRank"));
    case 900:
      return notice(k("NetworkError"));
    case 901:
      return notice(k("AdsDisable"));
    case 511: {
      const GameData& gd = GameData::getInstance();
      const int32_t hero = unitNo >= 0 && unitNo < 10 ? unitNo : 0;
      const int32_t skill = gd.Skill_Lv[size_t(hero)];
      // The ring level named in the text goes with the skill level: 24 gives 1, 49 gives 4, 99
      // gives 8, and any other level gives 0.
      const int32_t ring = skill == 24 ? 1 : skill == 49 ? 4 : skill == 99 ? 8 : 0;
      return question(k("ConfirmSkillUpgradeDisable") + " " +
                      k("RingNameTxt_" + std::to_string(unitNo)) + " Lv" + std::to_string(ring));
    }
    default:
      break;
  }
  // Shop titles are numbered 300 below the code: 312 reads `ShopTitleText_12` with `ConfirmShop1`,
  // 325 reads `ShopTitleText_25` with `ConfirmShop0`.
  if (isShopItem(n) || isWeaponPack(n))
    return question(k("ShopTitleText_" + std::to_string(n - 300)) + " " +
                    k(isWeaponPack(n) ? "ConfirmShop0" : "ConfirmShop1"));
  return {};
}

// One popup object serves many codes, so this also clears what an earlier use left behind: the
// effect, the upgrade panel and its buttons, and the refusal state.
void ConfrimPopScript::TxtUpdate(int32_t tunit_No, int32_t tUnitWeapon_No, int32_t tWeapon_Sel,
                                 int32_t tConfirmFunctionNo) {
  const GameData& gd = GameData::getInstance();
  tequip_Hero.assign(gd.equip_Hero.begin(), gd.equip_Hero.end());
  show(ConfirmPanel, true);
  if (plat::GameObject* effect = UpgradeEffectObject.get())
    anim = effect->getComponent<plat::Animator>();
  unit_No = tunit_No;
  UnitWeapon_No = tUnitWeapon_No;
  Weapon_Sel = tWeapon_Sel;
  ConfirmFunctionNo = tConfirmFunctionNo;
  // A refusal left by the back key keeps this set; without the reset, the next question's OK would
  // close the popup and skip its step.
  showingRefusal_ = false;
  show(UpgradeEffectObject, false);
  if (plat::Text* ok = ConfirmOkBtn.get()) ok->text = k("ConfirmOkBtn");
  for (const auto* o : {&UpgradeModePanel, &BtnCloseObject, &UpgradeModeUnitLvBtn,
                        &UpgradeModeSkillLvBtn, &UpgradeModeLabLvBtn})
    show(*o, false);
  const Message m = messageFor(ConfirmFunctionNo, unit_No);
  // Placed before the early return, so an unknown code also gets the lone OK in the middle.
  placeOkButton(m.known && m.closeButton);
  if (!m.known) return;  // the message stays; no close button
  if (plat::Text* info = ConfirmInfoText.get()) {
    info->text = m.text;
    info->alignment = m.centred ? plat::TextAnchor::MiddleCenter : plat::TextAnchor::MiddleLeft;
  }
  show(BtnCloseObject, m.closeButton);
}

void ConfrimPopScript::placeOkButton(bool besideClose) {
  plat::Text* caption = ConfirmOkBtn.get();
  plat::Transform* button = caption ? caption->gameObject().transform().parent() : nullptr;
  auto* rt = button ? button->gameObject().getComponent<plat::RectTransform>() : nullptr;
  if (!rt) return;
  // A notice's OK stands alone in the middle; a question's keeps its side of the close button.
  if (!okSide_) okSide_ = rt->anchoredPosition.x;
  // The button's own x was saved above on the first call, before this line could overwrite it with
  // 0; read any later, it could be lost.
  rt->anchoredPosition.x = besideClose ? *okSide_ : 0;
}

void ConfrimPopScript::OnClick(plat::GameObject* g) {
  if (!g) return;
  if (g->name() == "btnConfirmClose") {
    hideSelf();
  } else if (g->name() == "btnConfirmOk") {
    okSequence();
  }
}

// The result says whether the step was carried out, which `okSequence` needs to choose between an
// ending and a refusal. A code without a caption leaves `UpgradeText` as it was.
bool ConfrimPopScript::ConfirmFunctionAction() {
  if (unit_No < 0) unit_No = 0;
  LobbyControllerView::RuleCalls calls(lobby());
  const std::string_view caption = ProgressionRules::captionKey(ConfirmFunctionNo);
  if (!caption.empty())
    if (plat::Text* t = UpgradeText.get()) t->text = calls.getString(caption);
  return ProgressionRules(GameData::getInstance(), plat::prefs(), calls)
      .confirmFunctionAction(unit_No, UnitWeapon_No, Weapon_Sel, ConfirmFunctionNo,
                             ProgressionRules::Entry::Popup);
}

// The panels are hidden before the step runs, and a refusal shows the confirm panel again. Each
// branch returns by itself, so a code takes the first one that matches it.
void ConfrimPopScript::okSequence() {
  if (showingRefusal_) {
    showingRefusal_ = false;
    hideSelf();
    return;
  }
  show(ConfirmPanel, false);
  show(UpgradeModePanel, false);
  show(BtnCloseObject, false);
  const int32_t n = ConfirmFunctionNo;
  if (n == 400) {
    hideSelf();
    return;
  }
  const bool notice = n == 401 || n == 402 || n == 900 || n == 901;
  // The `&&` keeps notices away from the rules; the other codes that get this far run their step
  // here, once. Codes such as 99 and 511 are not in `asksToPay`, so a false result brings no
  // refusal for them.
  const bool done = !notice && ConfirmFunctionAction();
  const bool asksToPay = (n >= 10 && n <= 13) || isShopItem(n) || isWeaponPack(n);
  if (asksToPay && !done) {
    showRefusal();
    return;
  }
  if (n >= 10 && n <= 12) {
    // The step is applied now: redraw now, whatever becomes of the effect (the back key hides
    // the popup, effect and all, before the effect's end would redraw).
    if (LobbyControllerView* l = lobby()) l->RedrawHero(unit_No);
    show(UpgradeEffectObject, true);
    if (plat::GameObject* effect = UpgradeEffectObject.get())
      if (auto* view = effect->getComponent<UpgradeEffectView>()) {
        view->UpgradeTxtPopInActive();
        view->UpgradeTxtPopActive(unit_No);
      }
    GameManager::getInstance().playSfx2("lvup");
    if (plat::Animator* a = anim.get()) a->play("levelup");
    return;  // the effect's end closes the popup
  }
  if (n == 13) {
    if (LobbyControllerView* l = lobby()) l->UnitEquip_EffectConfirmPop_Close(unit_No);
    hideSelf();
    return;
  }
  if (n == 99 || isWeaponPack(n) || notice || n == 511) {
    hideSelf();
    return;
  }
  // What is left here are the shop items, which redraw the shop side only, and codes without a
  // branch of their own, such as 0, which redraw the other panels too.
  AllUpdate(-1, isShopItem(n) ? 3 : 0);
  hideSelf();
}

// The step reports only success or not, so the reason is worked out afterwards from the levels: a
// unit or skill at its maximum gets that text, otherwise the currency is named. Codes 12 and 13
// keep the item text.
void ConfrimPopScript::showRefusal() {
  const GameData& gd = GameData::getInstance();
  const int32_t n = ConfirmFunctionNo;
  // Only the index into the level tables is clamped here; `unit_No` keeps its value.
  const int32_t hero = unit_No >= 0 && unit_No < 10 ? unit_No : 0;
  std::string_view key = "ConfirmRefusedItem";
  if (n == 10)
    key = gd.UnitLv[size_t(hero)] >= GameData::MaxUnitLv ? "ConfirmRefusedMax" : "ConfirmRefusedCoin";
  else if (n == 11)
    key = gd.Skill_Lv[size_t(hero)] >= GameData::MaxSkill_Lv ? "ConfirmRefusedMax"
                                                             : "ConfirmRefusedBlueStone";
  else if (isShopItem(n) || isWeaponPack(n))
    key = "ConfirmRefusedRuby";
  if (plat::Text* info = ConfirmInfoText.get()) {
    info->text = k(key);
    info->alignment = plat::TextAnchor::MiddleLeft;
  }
  // From here the next OK closes the popup instead of trying the step again.
  showingRefusal_ = true;
  show(ConfirmPanel, true);
}

// Index 3 redraws the shop side and 0 the wider set; another index does nothing. `DataUpdate` runs
// first in both, ahead of the panels redrawn after it.
void ConfrimPopScript::AllUpdate(int32_t tunit_No, int32_t tindex) {
  LobbyControllerView* l = lobby();
  if (!l) return;
  if (tindex == 3) {
    l->DataUpdate();
    l->DisplayDataUpdate();
    l->ShoppanelItemUpdateFunction();
  } else if (tindex == 0) {
    l->DataUpdate();
    l->UnitScrollpanelItemUpdateFunction(-1);
    l->LabpanelItemUpdateFunction(-1);
    l->ShoppanelItemUpdateFunction();
    l->TrophypanelItemUpdateFunction();
    // A unit number of −1, as `okSequence` passes, leaves the upgrade popup alone.
    if (tunit_No >= 0 && tunit_No <= 9)
      if (plat::GameObject* pop = UnitUpgradePop.get())
        if (auto* view = pop->getComponent<UpgradePopView>()) view->AllDataUpdate(unit_No);
  }
}

void ConfrimPopScript::QuitGame() { plat::ctx().device().quit(); }
