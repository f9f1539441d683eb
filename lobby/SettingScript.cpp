/*
 * Keeps the settings toggles, GameData and the saved preferences in step. DataUpdate carries the
 * player data into the toggles, and OnToggle carries a changed toggle back into GameData and the
 * store, picking the setting by the object's name. A new language also reloads the texts and
 * redraws the lobby through refreshLobby. Old_LanguageNo holds the language the lobby was last
 * drawn in, which lets OnClick redraw on closing only when the two differ.
 */
#include "lobby/SettingScript.hpp"

#include <string>
#include <string_view>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace {

void turnOn(const std::vector<plat::Ref<plat::Toggle>>& toggles, int32_t index) {
  // A saved number outside the list falls back to the first toggle. The second test then covers an
  // empty list, where even 0 is out of range.
  if (index < 0 || size_t(index) >= toggles.size()) index = 0;
  if (size_t(index) < toggles.size())
    if (plat::Toggle* t = toggles[size_t(index)].get()) t->setIsOn(true);
}

// The number after a fixed prefix ("ToggleLang_3" -> 3), or -1.
int32_t numberAfter(std::string_view name, std::string_view prefix, int32_t count) {
  // Exactly one character may follow the prefix, so "ToggleLang_12" gives -1. So does
  // "ToggleLang_5" with a count of 5, because the digit must lie below the count.
  if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
  const int32_t n = name.back() - '0';
  return n >= 0 && n < count ? n : -1;
}

}  // namespace

void SettingScript::describe(plat::Describe<SettingScript>& d) {
  d.field("toggleMusic", &SettingScript::toggleMusic)
      .field("toggleSFX", &SettingScript::toggleSFX)
      .field("toggleEffect", &SettingScript::toggleEffect)
      .field("toggleLangGroup", &SettingScript::toggleLangGroup)
      .field("toggleLang", &SettingScript::toggleLang)
      .field("toggleSpeedGroup", &SettingScript::toggleSpeedGroup)
      .field("toggleSpeed", &SettingScript::toggleSpeed)
      .field("VerTxt", &SettingScript::VerTxt)
      .field("ThanksTxt", &SettingScript::ThanksTxt)
      .field("SceneController", &SettingScript::SceneController)
      .method("DataUpdate", &SettingScript::DataUpdate)
      .method("OnToggle", &SettingScript::OnToggle)
      .method("OnClick", &SettingScript::OnClick);
}

void SettingScript::awake() {
  if (!toggleLangGroup) toggleLangGroup = gameObject().getComponent<plat::ToggleGroup>();
  if (!toggleSpeedGroup) toggleSpeedGroup = gameObject().getComponent<plat::ToggleGroup>();
}

void SettingScript::DataUpdate() {
  const GameData& gd = GameData::getInstance();
  // The sound flags are stored inverted: 0 means on and 1 means off. OnToggle writes them the same
  // way round.
  if (plat::Toggle* t = toggleMusic.get()) t->setIsOn(gd.isSoundOn == 0);
  if (plat::Toggle* t = toggleSFX.get()) t->setIsOn(gd.isSfxOn == 0);
  turnOn(toggleLang, gd.LanguageNo);
  turnOn(toggleSpeed, gd.BattelSpeedNo);
  if (size_t(3) < toggleSpeed.size())
    if (plat::Toggle* t = toggleSpeed[3].get()) t->interactable = true;
  if (plat::Toggle* t = toggleEffect.get()) t->interactable = true;
  if (plat::Text* t = VerTxt.get()) t->text = "Ver." + gd.App_Version;
  // The credits line; each language words it in its own table.
  if (plat::Text* t = ThanksTxt.get()) t->text = Localization::Get("ThanksTxt");
}

void SettingScript::OnToggle(plat::GameObject* obj) {
  plat::Toggle* toggle = obj ? obj->getComponent<plat::Toggle>() : nullptr;
  plat::Prefs& store = plat::prefs();
  if (toggle) {
    GameData& gd = GameData::getInstance();
    GameManager& game = GameManager::getInstance();
    const std::string& name = obj->name();
    const bool on = toggle->isOn();
    if (name == "ToggleMusic") {
      gd.isSoundOn = on ? 0 : 1;
      if (on)
        game.playMusic(1);
      else
        game.stopPauseAllMusic();
      store.setInt(SaveKeys::isSoundOn, gd.isSoundOn);
    } else if (name == "ToggleSfx") {
      gd.isSfxOn = on ? 0 : 1;
      if (on) game.stopAllSFX();
      store.setInt(SaveKeys::isSfxOn, gd.isSfxOn);
    } else if (const int32_t lang = numberAfter(name, "ToggleLang_", 5); lang >= 0) {
      // Only the toggle that came on is acted on. The one going off reports too, and its number
      // would otherwise overwrite the new choice.
      if (on) {
        // Compared before LanguageNo is overwritten, as afterwards the two would always match.
        // When DataUpdate merely shows the saved language, this is false and the lobby is not
        // redrawn.
        const bool changed = lang != gd.LanguageNo;
        gd.LanguageNo = lang;
        store.setInt(SaveKeys::LanguageNo, lang);
        // Everything shown follows at once: the panel's labels, its credit line and the lobby
        // behind it (opening the panel, which shows the language as it is, redraws nothing).
        game.initLocalize();
        if (plat::Text* t = ThanksTxt.get()) t->text = Localization::Get("ThanksTxt");
        if (changed) refreshLobby();
        // Marks the lobby as drawn in this language. After a change from 0 to 3 both numbers are
        // 3, so closing the panel doesn't redraw it again.
        Old_LanguageNo = lang;
      }
    } else if (const int32_t speed = numberAfter(name, "toggleSpeed_", 4); speed >= 0) {
      if (on) {
        gd.BattelSpeedNo = speed;
        store.setInt(SaveKeys::BattelSpeedNo, speed);
        if (speed >= 2) plat::log::debug("BattelSpeedNo " + std::to_string(speed));
      }
    }
  }
  // Reached for unknown names and a null object too; they only cost a flush.
  store.flush();
}

void SettingScript::OnClick(plat::GameObject* g) {
  if (!g || g->name() != "btnClose") return;
  if (Old_LanguageNo != GameData::getInstance().LanguageNo) refreshLobby();
  gameObject().setActive(false);
}

void SettingScript::refreshLobby() {
  LobbyControllerView* lobby = LobbyControllerView::find(SceneController);
  if (!lobby) return;
  // The player's values are recomputed before the card lists are drawn from them. In the lab call
  // -1 stands for all cards.
  lobby->DataUpdate();
  lobby->UnitScrollpanelItemUpdateFunction(-1);
  lobby->LabpanelItemUpdateFunction(-1);
  lobby->ShoppanelItemUpdateFunction();
  lobby->TrophypanelItemUpdateFunction();
}
