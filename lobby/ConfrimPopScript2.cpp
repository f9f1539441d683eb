/*
 * Shows a short message and acts on its two buttons. The number stored when the popup is filled is
 * the one link between the message shown and what OK does: the click handler reads it back later,
 * and only 99 leads to an action. Both buttons end with the popup hidden.
 */
#include "lobby/ConfrimPopScript2.hpp"

#include <string_view>

#include "core/Localization.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/ui/Text.hpp"

void ConfrimPopScript2::describe(plat::Describe<ConfrimPopScript2>& d) {
  d.field("ConfirmFunctionNo", &ConfrimPopScript2::ConfirmFunctionNo)
      .field("ConfirmInfoText", &ConfrimPopScript2::ConfirmInfoText)
      .field("ConfirmOkBtn", &ConfrimPopScript2::ConfirmOkBtn)
      .method("TxtUpdate", &ConfrimPopScript2::TxtUpdate)
      .method("OnClick", &ConfrimPopScript2::OnClick)
      .method("QuitGame", &ConfrimPopScript2::QuitGame);
}

// An unlisted number is still stored and the OK caption still set, but the switch then returns, so
// the message and its alignment stay as they were.
void ConfrimPopScript2::TxtUpdate(int32_t n) {
  ConfirmFunctionNo = n;
  if (plat::Text* ok = ConfirmOkBtn.get()) ok->text = Localization::Get("ConfirmOkBtn");
  std::string_view key;
  bool centred = true;
  switch (n) {
    case 99: key = "ConfirmGameExit"; break;
    case 400: key = "PossibleSurvival"; break;
    case 401: key = "PossibleDark"; break;
    case 900: key = "NetworkError"; centred = false; break;
    case 901: key = "AdsDisable"; centred = false; break;
    default: return;
  }
  if (plat::Text* info = ConfirmInfoText.get()) {
    info->text = Localization::Get(key);
    info->alignment = centred ? plat::TextAnchor::MiddleCenter : plat::TextAnchor::MiddleLeft;
  }
}

void ConfrimPopScript2::ShowNotice(const std::string& text) {
  // 0 matches no action, so OK on a plain notice cannot run a 99 left over from an earlier quit
  // question.
  ConfirmFunctionNo = 0;
  if (plat::Text* ok = ConfirmOkBtn.get()) ok->text = Localization::Get("ConfirmOkBtn");
  if (plat::Text* info = ConfirmInfoText.get()) {
    info->text = text;
    info->alignment = plat::TextAnchor::MiddleCenter;
  }
}

void ConfrimPopScript2::OnClick(plat::GameObject* g) {
  if (!g) return;
  if (g->name() == "btnConfirmClose") {
    gameObject().setActive(false);
  } else if (g->name() == "btnConfirmOk") {
    ConfirmFunctionAction();
    gameObject().setActive(false);
  }
}

void ConfrimPopScript2::ConfirmFunctionAction() {
  if (ConfirmFunctionNo == 99) QuitGame();
}

void ConfrimPopScript2::QuitGame() { plat::ctx().device().quit(); }
