#include "battle/HeroCalls.hpp"

#include <array>

namespace HeroCalls {

namespace {
void send(plat::GameObject* figure, std::string_view method, const plat::Arg& arg) {
  if (plat::GameObject* img = image(figure))
    img->sendMessage(method, arg, plat::Send::DontRequire);
}
}  // namespace

plat::GameObject* image(plat::GameObject* figure) {
  if (!figure) return nullptr;
  plat::Transform* t = figure->transform().find("image");
  return t ? &t->gameObject() : nullptr;
}

void Anim_Init(plat::GameObject* figure) { send(figure, "Anim_Init", {}); }
void Anim_Init2(plat::GameObject* figure) { send(figure, "Anim_Init2", {}); }
void Anim_dash(plat::GameObject* figure, int tfalg) { send(figure, "Anim_dash", tfalg); }
void Anim_attack(plat::GameObject* figure, int tfalg) { send(figure, "Anim_attack", tfalg); }
void Anim_skill(plat::GameObject* figure, int tfalg) { send(figure, "Anim_skill", tfalg); }
void Anim_win(plat::GameObject* figure, int tfalg) { send(figure, "Anim_win", tfalg); }
void Anim_die(plat::GameObject* figure, int tfalg) { send(figure, "Anim_die", tfalg); }

void MissleName(plat::GameObject* figure, std::string_view missile, plat::Vec3 from,
                plat::Vec3 to, float angle, int slot) {
  std::array<float, 8> shot = {from.x, from.y, from.z, to.x, to.y, to.z, angle, float(slot)};
  send(figure, "MissleItem", std::string(missile));
  send(figure, "MissleName", std::span<float>(shot));
}

}  // namespace HeroCalls
