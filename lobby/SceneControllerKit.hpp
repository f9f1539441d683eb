#pragma once
// What the lobby controller's files share (SceneController.cpp and its sections in
// SceneController*.cpp): small text and image setters, the view lookup, the click sound and the
// rules over this process's player data. Only those files include it.
#include <algorithm>
#include <string>
#include <tuple>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/ProgressionRules.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Assert.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace lobbykit {
inline constexpr int32_t kHeroCount = 10;
inline constexpr int32_t kLabCount = 7;
inline constexpr size_t kFirstShopCard = 12;
inline constexpr size_t kLastShopCard = 34;
inline constexpr int32_t kShopTabs = 6;
inline constexpr int32_t kMenuLabels = 14;  // labels 0-13 are written; 14 is the scene's own
static_assert(std::tuple_size_v<decltype(GameData::equip_Hero)> >= size_t(kHeroCount) &&
                  std::tuple_size_v<decltype(GameData::UnitOpen)> >= size_t(kHeroCount),
              "the player data holds a formation slot and an unlock per hero");

inline void setText(const plat::Ref<plat::Text>& t, std::string value) {
  if (plat::Text* text = t.get()) text->text = std::move(value);
}

inline void drawImage(const plat::Ref<plat::Image>& image, bool on) {
  if (plat::Image* i = image.get()) i->setEnabled(on);
}

inline std::string amount(int32_t v) { return std::to_string(v); }


// The view on a scene-set object, or null. @warning It lives as long as that object: call it at
// once, never keep it.
template <class View>
[[nodiscard]] View* viewOn(const plat::Ref<plat::GameObject>& obj) {
  plat::GameObject* o = obj.get();
  return o ? o->getComponent<View>() : nullptr;
}

inline void clickSound() { GameManager::getInstance().playSfx("click"); }

// Closing the hero list or the lab after upgrades recomputes the lobby once: true (and the flag
// cleared) when an upgrade asked for it.
inline bool consumeUpdateFlag() {
  GameData& gd = GameData::getInstance();
  if (!gd.DataUpdateFlag) return false;
  gd.DataUpdateFlag = false;
  return true;
}

// Opens a tutorial panel on the pages of tutorial set `set`; false when the scene has none.
inline bool showTutorial(plat::GameObject* pop, int32_t set) {
  if (!pop) return false;
  SceneController::show(pop, true);
  SceneController::playIn(pop, false);
  if (auto* tutorial = pop->getComponent<::PanelTutorial>()) tutorial->DataUpdate(set);
  return true;
}

}  // namespace lobbykit

template <class F>
inline auto SceneController::withRules(F&& use) {
  RuleCalls calls(this);
  ProgressionRules rules(GameData::getInstance(), plat::prefs(), calls);
  return use(rules);
}
