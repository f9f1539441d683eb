/*
 * Shared helpers for the progression cards and popups: text lookup and formatting, sprite names
 * from the lobby controller, null-tolerant setters, and the opening of the confirm popup. A card
 * usually fetches a template with text, fills it with format and writes it with setText. The
 * setters ignore a missing target, so a scene may leave out a label or image without the callers
 * checking. No state is kept between calls.
 */
#include "lobby/progression/ProgressionView.hpp"

#include <cstdlib>

#include "core/Localization.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "platform/core/Format.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/PanelAnimation.hpp"

namespace progression {

std::string text(std::string_view key) { return Localization::Get(key); }

std::string text(std::string_view key, int32_t n) {
  return Localization::Get(std::string(key) + std::to_string(n));
}

namespace {
std::string formatArg(const FormatArg& a, std::string_view style) {
  // Only N with a single digit is a known style: "N1" asks for one decimal. Other styles are
  // ignored and the value is written by its type.
  if (style.size() == 2 && (style[0] == 'N' || style[0] == 'n') && style[1] >= '0' && style[1] <= '9')
    return plat::fmt::number(a.value, style[1] - '0');
  if (a.isInt) return std::to_string(static_cast<long long>(a.value));
  return plat::fmt::general(static_cast<float>(a.value));
}
}  // namespace

// Replaces numbered placeholders, so "+{0}%" with 15 becomes "+15%". Anything that isn't a usable
// placeholder is copied as it stands, so a faulty translation shows its braces instead of failing.
std::string format(std::string_view fmt, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  size_t i = 0;
  while (i < fmt.size()) {
    // A brace that is never closed finds no end and is copied like any other character.
    const size_t close = fmt[i] == '{' ? fmt.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += fmt[i++];
      continue;
    }
    const std::string_view inner = fmt.substr(i + 1, close - i - 1);
    const size_t colon = inner.find(':');
    const std::string_view number = inner.substr(0, colon);
    const std::string_view style =
        colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
    size_t n = 0;
    // At most two digits are accepted, which keeps the number small. A non-digit makes n
    // meaningless, but the placeholder is then copied without n being used.
    bool digits = !number.empty() && number.size() < 3;
    for (char c : number) {
      if (c < '0' || c > '9') digits = false;
      n = n * 10 + size_t(c - '0');
    }
    if (!digits || n >= args.size()) {
      out += fmt.substr(i, close - i + 1);
    } else {
      out += formatArg(*(args.begin() + n), style);
    }
    // Moves past the closing brace in both cases. Inserted text is not scanned again, so braces
    // inside an argument would stay as they are.
    i = close + 1;
  }
  return out;
}

std::string colored(bool red, std::string_view v) {
  std::string s = red ? "<color=#ff0000>" : "<color=#ffffff>";
  s += v;
  s += "</color>";
  return s;
}

std::string colored(bool red, int64_t v) { return colored(red, std::to_string(v)); }

// A reference set in the scene wins; the search by name is only the fallback.
plat::GameObject* controller(const plat::Ref<plat::GameObject>& ref) {
  if (plat::GameObject* obj = ref.get()) return obj;
  return plat::find("SceneController");
}

namespace {
std::string entry(const std::vector<std::string>* list, int32_t index) {
  // The list is tested first and the sign before the cast, so a missing list, -1 or an index past
  // the end all give an empty name.
  return list && index >= 0 && size_t(index) < list->size() ? (*list)[size_t(index)]
                                                             : std::string();
}
const LobbyControllerView* lobbyOn(plat::GameObject* obj) {
  return obj ? obj->getComponent<LobbyControllerView>() : nullptr;
}
}  // namespace

std::string skillSprite(plat::GameObject* controller, int32_t hero) {
  const LobbyControllerView* lobby = lobbyOn(controller);
  return lobby ? entry(&lobby->skillSprites(), hero) : std::string();
}

std::string weaponSprite(plat::GameObject* controller, int32_t table, int32_t index) {
  const LobbyControllerView* lobby = lobbyOn(controller);
  return lobby ? entry(lobby->weaponSprites(table), index) : std::string();
}

// Hero tables start at 1, so hero 0 uses table 1.
int32_t weaponSpriteTable(int32_t hero) { return hero + 1; }

void setText(plat::Text* t, std::string_view s) {
  if (t) t->text = std::string(s);
}

void show(plat::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void setInteractable(const plat::Ref<plat::Button>& b, bool on) {
  if (plat::Button* btn = b.get()) btn->interactable = on;
}

bool isInteractable(const plat::Ref<plat::Button>& b) {
  plat::Button* btn = b.get();
  // A missing button counts as off, so LabCardScript takes no step by press or hold without one.
  return btn && btn->interactable;
}

void setSprite(plat::Image* img, std::string_view sprite) {
  if (img) img->sprite = std::string(sprite);
}

void setFill(const plat::Ref<plat::Image>& img, float amount) {
  if (plat::Image* i = img.get()) i->setFillAmount(amount);
}

void drawImage(plat::Image* img, bool on) {
  if (img) img->setEnabled(on);
}

void tint(plat::Image* img, float rgb) {
  if (img) img->color = plat::Color(rgb, rgb, rgb, 1);
}

namespace {
template <class Confirm>
void fillConfirm(Confirm& c, int32_t hero, int32_t line, int32_t item, int32_t number) {
  // The choice is made at compile time. It depends on the template parameter, so the branch not
  // taken needn't compile for the given type: a popup with a matching TxtUpdate gets the call,
  // another has its four fields set.
  if constexpr (requires { c.TxtUpdate(hero, line, item, number); }) {
    c.TxtUpdate(hero, line, item, number);
  } else {
    c.unit_No = hero;
    c.UnitWeapon_No = line;
    c.Weapon_Sel = item;
    c.ConfirmFunctionNo = number;
  }
}
}  // namespace

void openConfirm(plat::GameObject* pop, int32_t hero, int32_t line, int32_t item, int32_t number) {
  if (!pop) return;
  // The popup is made active before its animation starts and its contents are filled in.
  pop->setActive(true);
  if (auto* anim = pop->getComponent<plat::PanelAnimation>()) anim->play();
  if (auto* confirm = pop->getComponent<ConfrimPopScript>())
    fillConfirm(*confirm, hero, line, item, number);
}

void punchLevelText(plat::Text* t, std::function<void()> done) {
  // With no text to animate, the callback runs at once, so a caller waiting for the end is still
  // told.
  if (!t) {
    if (done) done();
    return;
  }
  plat::tween::punchScale(t->transform(), plat::Vec3(1.1f, 1.1f, 1.1f), 0.1f, 5, 0.5f)
      .onComplete(std::move(done));
}

void unpunch(plat::Text* t) {
  if (t) t->transform().setLocalScale(plat::Vec3(1, 1, 1));
}

}  // namespace progression
