/*
 * Locks the level-select map by setting the shared `isLock` flag when it starts; nothing here
 * clears it.
 */
#include "lobby/templates/PanelStrore.hpp"

#include "core/GameData.hpp"
#include "platform/ui/Button.hpp"

void PanelStrore::describe(plat::Describe<PanelStrore>& d) {
  d.field("Item_Button", &PanelStrore::Item_Button).method("OnClick", &PanelStrore::OnClick);
}

void PanelStrore::start() { GameData::getInstance().isLock = true; }
