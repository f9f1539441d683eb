/*
 * Hands out copies of a template and takes them back by switching them off, so the active state
 * alone tells free from used. Fill() runs from awake() or start(), depending on when the template
 * was set, and _filled prevents a second round. Later growth comes from Enter().
 */
#include "tilemap/Pool.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace Delve {

void Pool::awake() {
  _t = &transform();
  if (_prefab) Fill();
}

// A template set by code after the pool woke is copied at the start instead.
void Pool::start() {
  if (_filled) return;
  if (!_prefab)
    plat::log::error("Delve.Pool \"" + gameObject().name() + "\": no template to copy");
  else
    Fill();
}

void Pool::Fill() {
  _filled = true;
  for (int32_t i = 0; i < _count; ++i) Make();
}

plat::GameObject* Pool::Make() {
  const plat::GameObject* prefab = _prefab.get();
  // _t is set in awake(), so no copy can be made before that.
  if (!prefab || !_t) return nullptr;
  plat::GameObject& copy = plat::instantiate(*prefab, _t);
  copy.setName(_name);
  copy.setActive(false);
  _pool.emplace_back(copy);
  return &copy;
}

plat::GameObject* Pool::Enter() {
  for (const auto& ref : _pool)
    if (plat::GameObject* o = ref.get(); o && !o->activeInHierarchy()) {
      o->setActive(true);
      return o;
    }
  plat::GameObject* o = Make();
  if (o) o->setActive(true);
  return o;
}

void Pool::Exit(plat::GameObject* o) {
  if (!o) return;
  o->setName(_name);
  o->setActive(false);
}

}  // namespace Delve
