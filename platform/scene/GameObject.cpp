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

void GameObject::addTreeAnswers(uint64_t bits) {
  // A parent's sum holds its children's: the walk ends at the first one that has them all.
  for (GameObject* o = this; o && (o->treeAnswers_ & bits) != bits;
       o = o->transform_.parent_ ? o->transform_.parent_->owner_ : nullptr)
    o->treeAnswers_ |= bits;
}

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
  // Neither this object nor any below it answers: most of an enemy's parts never hear of a
  // broadcast to it, and their components are not read.
  const uint64_t bit = detail::answerBit(id);
  if (!children) return answers_ & bit ? deliverHere(id, arg) : 0;
  if (!(treeAnswers_ & bit)) return 0;
  const Handle self = handle_;
  const uint64_t freed = World::freedObjects_;
  int n = answers_ & bit ? deliverHere(id, arg) : 0;
  for (size_t i = 0;; ++i) {
    // A receiver may destroy this object at once: stop before touching it again.
    if (World::freedObjects_ != freed && !world().resolve(self)) return n;
    if (i >= transform_.children_.size()) return n;
    n += transform_.children_[i]->owner_->deliver(id, arg, true);
  }
}

namespace {
constinit const Arg kNoArg{};

bool reportMissing(std::string_view name, Send opt, const GameObject& o) {
  if (opt == Send::Require && o.activeInHierarchy())
    log::error("SendMessage " + std::string(name) + " has no receiver! (" + o.name() + ")");
  return false;
}
}  // namespace

// Most messages have one receiver on the object. The look for it calls nothing, so that one
// is called last, with nothing kept over the call; the rest take the general way, apart.
inline Component* GameObject::soleReceiver(uint32_t id) const {
  Component* one = nullptr;
  if (!(answers_ & detail::answerBit(id))) return nullptr;
  for (Component* c : components_)
    if (id < c->methodCount_ && c->methods_[id].call) {
      if (one) return nullptr;
      one = c;
    }
  return one;
}

namespace {
inline void callEntry(Component& c, const MethodEntry& m, const Arg& arg) {
  if (m.plain)
    (c.*m.plain)();
  else
    m.call(m.fn, *m.info, c, arg);
}
}  // namespace

bool GameObject::sendToAll(uint32_t id, std::string_view name, const Arg& arg, Send opt) {
  if (id && activeInHierarchy_ && (answers_ & detail::answerBit(id)) && deliverHere(id, arg) > 0)
    return true;
  return reportMissing(name.data() ? name : std::string_view(Msg::name(id)), opt, *this);
}

bool GameObject::sendNamed(uint32_t id, std::string_view name, const Arg& arg, Send opt) {
  Component* one = id && activeInHierarchy_ ? soleReceiver(id) : nullptr;
  if (one) [[likely]] {
    callEntry(*one, one->methods_[id], arg);
    return true;
  }
  return sendToAll(id, name, arg, opt);
}
bool GameObject::sendMessage(const Msg& method, const Arg& arg, Send opt) {
  const uint32_t id = method.id();
  Component* one = activeInHierarchy_ ? soleReceiver(id) : nullptr;
  if (one) [[likely]] {
    callEntry(*one, one->methods_[id], arg);
    return true;
  }
  return sendToAll(id, {}, arg, opt);  // the name looked up only for the report
}
bool GameObject::sendMessage(const Msg& method, Send opt) { return sendMessage(method, kNoArg, opt); }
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
