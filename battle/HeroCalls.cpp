/*
 * Sends pose and shot calls to a hero figure by one of three paths: a direct call when the
 * component is found, a message when only the image child is, and nothing when neither is. call()
 * holds these paths for the pose functions, while MissleName() spells them out because its
 * fallback needs two messages.
 */
#include "battle/HeroCalls.hpp"

#include <array>
#include <string>

#include "heroes/HeroScript.hpp"

namespace HeroCalls {

namespace {
// The hero component of the figure, or null; `img` is set to the figure's "image".
HeroScript* hero(plat::GameObject* figure, plat::GameObject*& img) {
  // Set even when null is returned, which lets callers tell a figure without a component from one
  // without an image.
  img = image(figure);
  return img ? img->getComponent<HeroScript>() : nullptr;
}
// `method` and `arg` serve only the message path and `direct` only the component path, so both
// must describe the same call.
template <class F>
void call(plat::GameObject* figure, std::string_view method, const plat::Arg& arg, F&& direct) {
  plat::GameObject* img = nullptr;
  if (HeroScript* h = hero(figure, img))
    direct(*h);
  else if (img)
    img->sendMessage(method, arg, plat::Send::DontRequire);
}
}  // namespace

plat::GameObject* image(plat::GameObject* figure) {
  if (!figure) return nullptr;
  plat::Transform* t = figure->transform().find("image");
  return t ? &t->gameObject() : nullptr;
}

void Anim_Init(plat::GameObject* f) {
  call(f, "Anim_Init", {}, [](HeroScript& h) { h.Anim_Init(); });
}
void Anim_Init2(plat::GameObject* f) {
  call(f, "Anim_Init2", {}, [](HeroScript& h) { h.Anim_Init2(); });
}
void Anim_dash(plat::GameObject* f, bool v) {
  call(f, "Anim_dash", v, [v](HeroScript& h) { h.Anim_dash(v); });
}
void Anim_attack(plat::GameObject* f, bool v) {
  call(f, "Anim_attack", v, [v](HeroScript& h) { h.Anim_attack(v); });
}
void Anim_skill(plat::GameObject* f, bool v) {
  call(f, "Anim_skill", v, [v](HeroScript& h) { h.Anim_skill(v); });
}
void Anim_win(plat::GameObject* f, bool v) {
  call(f, "Anim_win", v, [v](HeroScript& h) { h.Anim_win(v); });
}
void Anim_die(plat::GameObject* f, bool v) {
  call(f, "Anim_die", v, [v](HeroScript& h) { h.Anim_die(v); });
}

void MissleName(plat::GameObject* figure, std::string_view missile, plat::Vec3 from, plat::Vec3 to,
                float angle, int slot) {
  plat::GameObject* img = nullptr;
  if (HeroScript* h = hero(figure, img))
    return h->MissleName(std::string(missile), from, to, angle, slot);
  if (!img) return;
  // Indices 0 to 2 hold the launch point, 3 to 5 the target, 6 the angle and 7 the slot. The span
  // views this local array, so a receiver must copy what it keeps.
  std::array<float, 8> shot = {from.x, from.y, from.z, to.x, to.y, to.z, angle, float(slot)};
  img->sendMessage("MissleItem", std::string(missile), plat::Send::DontRequire);
  img->sendMessage("MissleName", std::span<float>(shot), plat::Send::DontRequire);
}

}  // namespace HeroCalls
