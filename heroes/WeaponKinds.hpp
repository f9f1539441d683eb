#pragma once
// The kinds a hero missile or skill projectile template is set up with: how it turns, how it
// looks, which impact it shows, whether it flashes at launch. The stored values are the numbers
// the templates carry.
#include <cstdint>
#include <string_view>

enum class Weapon_Type : int32_t { Normal = 0, Spin = 1 };
enum class Image_Type : int32_t { Sprite = 0, Particle = 1, Anim = 2 };
enum class Explosion_Type : int32_t {
  Normal = 0,
  NovaFire = 1,
  NovaBlue = 2,
  LightningYellow = 3,
  NovaGreen = 4,
  NovaPink = 5
};
enum class Muzzle_Type : int32_t { Normal = 0, None = 1 };

// The pool item of a particle impact; "" for Normal (no effect of its own).
inline std::string_view explosionItem(Explosion_Type t) {
  switch (t) {
    case Explosion_Type::NovaFire: return "ExplosionNovaFire";
    case Explosion_Type::NovaBlue: return "ExplosionNovaBlue";
    case Explosion_Type::LightningYellow: return "LightningExplosionYellow";
    case Explosion_Type::NovaGreen: return "ExplosionNovaGreen";
    case Explosion_Type::NovaPink: return "ExplosionNovaPink";
    case Explosion_Type::Normal: break;
  }
  return "";
}
