#pragma once
// A pooled spell summoned at a point: a summoning effect plays while the summon image drops in
// from above; half a second later the burning effect starts and every enemy or boss inside the
// damage rectangle is struck once a tick (weapon code 11000, a yellow hit on each); after its
// lifetime the image rises away, the effects stop, the spell's sound is cut and the spell goes
// back to the pool. The meteor blast is always set down at (−6, 4) and burns x 0 to 1, y −3 to 3.
#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class SpriteRenderer;
}  // namespace plat

class TarnhollowMagic : public plat::Component {
  PLAT_COMPONENT(TarnhollowMagic)
 public:
  // Only the meteor blast behaves differently.
  enum class WeaponType : int32_t { SideBlastType = 0, MeteoBlastType = 1, CircleType = 2 };
  static void describe(plat::Describe<TarnhollowMagic>& d);

  float life_time = 2;
  float damage_time = 0.5f;
  int32_t damageMaxHit = 1;
  int32_t tdamageMaxHit = 1;
  WeaponType weaponType = WeaponType::SideBlastType;
  float ScaleX = 2;
  float AttackRangeSizeWidth = 0;
  float DamageRangeSizeWidth = 0, DamageRangeSizeHeight = 0;
  // Set on the template to effect templates; at creation each becomes a copy of its own, a
  // child of the spell.
  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::GameObject> SummonParticle;
  plat::Ref<plat::SpriteRenderer> SummonImage;
  std::string poolItemname;
  GameManager::Sound tfiremusic;

  void awake() override;
  void play(plat::Vec3 targetpos, std::string tpoolItemname, std::string tAudioName);
  plat::Routine summonWait();
  plat::Routine burning();
  plat::Routine waitsummonover();
  plat::Routine waitfireover();
  // The damage rectangle's two corners for the spell where it stands.
  std::pair<plat::Vec2, plat::Vec2> damageArea() const;
};
