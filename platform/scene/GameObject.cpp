#include "platform/scene/GameObject.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

Component& GameObject::attach(std::unique_ptr<Component> c) {
  World& w = world();
  Component* raw = c.release();
  w.registerComponent(*this, raw);
  raw->awake();
  if (activeInHierarchy_ && raw->enabled_ && !raw->enableCalled_ && !raw->destroyPending_) {
    raw->enableCalled_ = true;
    raw->onEnable();
  }
  return *raw;
}

GameObject::~GameObject() = default;

int GameObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent_) t = t->parent_;
  return t->owner_->scene_;
}

void GameObject::setTag(std::string_view t) { world().setTag(*this, t); }

void GameObject::setName(std::string n) {
  if (n == name_) return;
  if (!nameList_) {
    name_ = std::move(n);
    return;
  }
  World& w = world();
  w.removeFromName(*this);
  name_ = std::move(n);
  w.addToName(*this);
}

void GameObject::setActive(bool on) { world().setActive(*this, on); }

void GameObject::parentChanged(bool wasActive) {
  bool now = activeSelf_ &&
             (!transform_.parent_ || transform_.parent_->gameObject().activeInHierarchy_);
  if (wasActive && !now) world().deactivateTree(*this);
  else if (!wasActive && now) world().activateTree(*this);
}

// ---- messages ---------------------------------------------------------------------------------

// Defined before its callers so that they take it in whole (a message by name is mostly this).
inline int GameObject::deliverHere(uint32_t id, const Arg& arg) {
  int n = 0;
  const Handle self = handle_;
  // Until some object is freed during a call, this one is surely still here.
  const uint64_t freed = World::freedObjects_;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (id >= c->methodCount_) continue;
    const MethodEntry& m = c->methods_[id];
    if (!m.call) continue;
    if (m.plain)
      (c->*m.plain)();
    else
      m.call(m.fn, *m.info, *c, arg);
    ++n;
    // A receiver may destroy this object at once: stop before touching it again.
    if (World::freedObjects_ != freed && !world().resolve(self)) [[unlikely]]
      return n;
  }
  return n;
}

int GameObject::deliver(uint32_t id, const Arg& arg, bool children) {
  if (!activeInHierarchy_) return 0;
  if (!children) return deliverHere(id, arg);
  const Handle self = handle_;
  const uint64_t freed = World::freedObjects_;
  int n = deliverHere(id, arg);
  for (size_t i = 0;; ++i) {
    // A receiver may destroy this object at once: stop before touching it again.
    if (World::freedObjects_ != freed && !world().resolve(self)) return n;
    if (i >= transform_.children_.size()) return n;
    n += transform_.children_[i]->owner_->deliver(id, arg, true);
  }
}

namespace {
bool reportMissing(std::string_view name, Send opt, const GameObject& o) {
  if (opt == Send::Require && o.activeInHierarchy())
    log::error("SendMessage " + std::string(name) + " has no receiver! (" + o.name() + ")");
  return false;
}
}  // namespace

bool GameObject::sendNamed(uint32_t id, std::string_view name, const Arg& arg, Send opt) {
  if (id && activeInHierarchy_ && deliverHere(id, arg) > 0) [[likely]]
    return true;
  return reportMissing(name, opt, *this);
}
bool GameObject::sendMessage(const Msg& method, const Arg& arg, Send opt) {
  if (activeInHierarchy_ && deliverHere(method.id(), arg) > 0) [[likely]]
    return true;
  return reportMissing(Msg::name(method.id()), opt, *this);
}
bool GameObject::broadcastNamed(uint32_t id, std::string_view name, const Arg& arg, Send opt) {
  return (id && deliver(id, arg, true) > 0) || reportMissing(name, opt, *this);
}
bool GameObject::broadcastMessage(const Msg& method, const Arg& arg, Send opt) {
  return deliver(method.id(), arg, true) > 0 || reportMissing(Msg::name(method.id()), opt, *this);
}

Component* GameObject::getComponentByTypeName(std::string_view typeName) const {
  for (Component* c : components_)
    for (const TypeInfo* t = &c->type(); t; t = t->base)
      if (t->name == typeName) return c;
  return nullptr;
}

}  // namespace plat
