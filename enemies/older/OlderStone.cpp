/*
 * Turns the first contact with the castle into one hit; derived stones supply damage, sound,
 * splash and removal through virtual methods.
 */
#include "enemies/older/OlderStone.hpp"

#include <span>

#include "core/GameManager.hpp"
#include "enemies/older/OlderScene.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

plat::Ref<plat::GameObject> OlderStone::lookUp(std::string_view name, std::string_view who) {
  return older::findNamed(name, who);
}

// Without this a reused stone would keep the mark of its last hit and ignore the wall.
void OlderStone::onEnable() { hit_ = false; }

void OlderStone::removeStone() { plat::destroy(gameObject()); }

void OlderStone::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& target = other.gameObject();
  // A stone on its way out (destroyed at the end of this frame) hits nothing more.
  if (!target.compareTag("Player") || hit_) return;
  const plat::Vec3 at = transform().position();
  float info[3] = {hitDamage(), at.x, at.y};
  target.sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  if (plat::GameObject* s = splash()) older::cloneFor(*s, at + plat::Vec3{0, 0.2f, 0}, 0.4f);
  // Set before removal, because contacts can still arrive until the object is really gone.
  hit_ = true;
  removeStone();
  if (!hitSound().empty()) GameManager::getInstance().playSfx(hitSound());
}
