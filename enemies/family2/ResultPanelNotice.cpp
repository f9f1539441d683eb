/*
 * The mark lives in one context-wide instance that all family enemies share; each send first lets
 * battleSeen clear it, then either delivers the message or drops it.
 */
#include "enemies/family2/ResultPanelNotice.hpp"

#include "core/GameData.hpp"
#include "platform/context/Context.hpp"

ResultPanelNotice& ResultPanelNotice::state() { return plat::ctx().single<ResultPanelNotice>(); }

void ResultPanelNotice::battleSeen() {
  if (!GameData::getInstance().isWin) state().sentSinceWin_ = false;
}

void ResultPanelNotice::send(plat::GameObject* panel) {
  battleSeen();
  if (!panel) return;
  ResultPanelNotice& s = state();
  if (GameData::getInstance().isWin) {
    if (s.sentSinceWin_) return;
    s.sentSinceWin_ = true;
  }
  panel->sendMessage("refreshView", {}, plat::Send::DontRequire);
}
