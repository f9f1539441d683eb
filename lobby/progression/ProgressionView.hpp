#pragma once
// Small drawing helpers shared by the lobby's progression screens (hero cards, the hero upgrade
// popup, lab, trophy and shop cards, the weapon pack panel, the formation editor).
//
// Every scene reference may be missing (a card laid out without one of its texts): the helpers
// then do nothing, so a screen draws what it has. Texts come from the language tables
// (`Localization::Get`: the key itself when no table has it).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace progression {

// The text of a key, and of a key with a number appended ("Hero" 3 -> text of "Hero3").
std::string text(std::string_view key);
std::string text(std::string_view key, int32_t n);

// One argument of a format text: an integer or a real (written in the general number format).
struct FormatArg {
  FormatArg(int32_t v) : value(v), isInt(true) {}
  FormatArg(float v) : value(v), isInt(false) {}
  double value;
  bool isInt;
};
// Fills the placeholders "{0}", "{1}", ... of a format text; "{n:N1}" / "{n:N2}" write the
// argument with one or two decimals and group separators. A placeholder without an argument
// and any other brace text stay as they are.
std::string format(std::string_view fmt, std::initializer_list<FormatArg> args);

// "<color=#ff0000>v</color>" when `red`, else "<color=#ffffff>v</color>".
std::string colored(bool red, std::string_view v);
std::string colored(bool red, int64_t v);

// The lobby controller's object: `ref` when set, else the active object named
// "SceneController" (null when there is none). @warning Use it within the call: it lives until
// that object is destroyed (at the latest the next scene load).
[[nodiscard]] plat::GameObject* controller(const plat::Ref<plat::GameObject>& ref);

// The sprite tables of the lobby controller on `controller` (LobbyControllerView): hero h's
// skill icon, and entry `index` of weapon table `table` (0 the rings by tier, h + 1 hero h's
// weapons by tier); empty when the controller, the table or the entry is missing.
std::string skillSprite(plat::GameObject* controller, int32_t hero);
std::string weaponSprite(plat::GameObject* controller, int32_t table, int32_t index);
// Hero h's weapon table: 1 for hero 0 up to 10 for hero 9.
int32_t weaponSpriteTable(int32_t hero);

// Reference helpers; each does nothing when the reference is missing.
template <class T>
T* at(const std::vector<plat::Ref<T>>& list, int32_t i) {
  return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
}
void setText(plat::Text* t, std::string_view s);
inline void setText(const plat::Ref<plat::Text>& t, std::string_view s) { setText(t.get(), s); }
void show(plat::GameObject* o, bool on);
inline void show(const plat::Ref<plat::GameObject>& o, bool on) { show(o.get(), on); }
void setInteractable(const plat::Ref<plat::Button>& b, bool on);
bool isInteractable(const plat::Ref<plat::Button>& b);
void setSprite(plat::Image* img, std::string_view sprite);
inline void setSprite(const plat::Ref<plat::Image>& i, std::string_view s) {
  setSprite(i.get(), s);
}
void setFill(const plat::Ref<plat::Image>& img, float amount);
// Switches the image component itself on or off (its object stays as it is).
void drawImage(plat::Image* img, bool on);
inline void drawImage(const plat::Ref<plat::Image>& i, bool on) { drawImage(i.get(), on); }
void tint(plat::Image* img, float rgb);

// The hold rule of the lobby's upgrade buttons. A press makes one step at once; held on, the
// count of held frames rises to 20 and from that frame on a step is tried every frame; every
// step blocks presses, and the block ends on the second frame after it, so a held button steps
// every second frame. The component keeps the four values as its own fields.
struct HoldState {
  int32_t& touchCount;
  bool& touchDisable;
  int32_t& updateTimer;
  // One frame: `held` whether the button is held; `step` tries one step.
  template <class Step>
  void frame(bool held, Step&& step) {
    if (held) {
      if (++touchCount >= 20) {
        touchCount = 20;
        step();
      }
    } else {
      touchCount = 0;
    }
    if (touchDisable && ++updateTimer > 1) {
      updateTimer = 0;
      touchDisable = false;
    }
  }
  // What every step does first.
  void block() {
    touchDisable = true;
    updateTimer = 0;
  }
};

// Shows the confirm popup `pop`, plays its in-animation and fills it with the action it asks
// about: hero, weapon line, item and confirm number (its question and buttons are its own).
void openConfirm(plat::GameObject* pop, int32_t hero, int32_t line, int32_t item, int32_t number);

// The level text punch of a direct upgrade step: 1.1 times its size over 0.1 s, swinging five
// times, elasticity 0.5; `done` runs at its end.
void punchLevelText(plat::Text* t, std::function<void()> done);
// Back to its own size.
void unpunch(plat::Text* t);

}  // namespace progression
