#pragma once
// A scene object: name, one tag, active flag, transform, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ObjectHeap.hpp"
#include "platform/scene/Arg.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

namespace plat {

// An object's layer, set and read as a plain number. Every change of any object's layer counts
// on one counter, so what keeps results by layer (the render list's visibility) sees a change
// without looking at every object.
class ObjectLayer {
 public:
  ObjectLayer& operator=(int v) {
    if (v != value_) {
      value_ = v;
      ++changes_;
    }
    return *this;
  }
  ObjectLayer& operator=(const ObjectLayer& o) { return *this = o.value_; }
  operator int() const { return value_; }
  static uint32_t changes() { return changes_; }

 private:
  int value_ = 0;
  static inline uint32_t changes_ = 0;
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();
  PLAT_ON_OBJECT_HEAP

  const std::string& name() const { return name_; }
  void setName(std::string n);
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  ObjectLayer layer;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Handle handle() const { return handle_; }
  int scene() const;
  bool destroyPending() const { return destroyPending_; }
  // Order in which objects became active (for tag searches: oldest first).
  uint64_t activationOrder() const { return activationSeq_; }

  template <class T, class... A>
  T& addComponent(A&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<A>(args)...)));
  }
  Component& attach(std::unique_ptr<Component> c);

  // @warning A component lives as long as its object, or until it is destroyed on its own:
  // use the pointer within the frame, or keep a Ref<T> (absent once it is gone).
  template <class T>
  [[nodiscard]] T* getComponent() const {
    for (Component* c : components_)
      if (auto* t = detail::componentCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = detail::componentCast<T>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o;
         o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  Component* getComponentByTypeName(std::string_view typeName) const;
  const std::vector<Component*>& components() const { return components_; }

  // Calls the method on every component of this object that declares it. Nothing reaches an
  // inactive object. Returns whether any component received it; with Send::Require a missing
  // receiver is logged as an error.
  // By name the look-up is inline, so a literal name's hash is worked out while compiling.
  bool sendMessage(std::string_view method, const Arg& arg = {}, Send opt = Send::Require) {
    return sendNamed(Msg::lookup(method), method, arg, opt);
  }
  bool sendMessage(const Msg& method, Send opt = Send::Require);  // without an argument
  bool sendMessage(const Msg& method, const Arg& arg, Send opt = Send::Require);
  // As sendMessage, and also to every active child below.
  bool broadcastMessage(std::string_view method, const Arg& arg = {}, Send opt = Send::Require) {
    return broadcastNamed(Msg::lookup(method), method, arg, opt);
  }
  bool broadcastMessage(const Msg& method, const Arg& arg = {}, Send opt = Send::Require);

 private:
  friend class World;
  friend class Component;
  GameObject() { transform_.owner_ = this; }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : components_)
      if (auto* t = detail::componentCast<T>(c)) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().collectInChildren<T>(out, includeInactive);
  }
  // `id` 0: the name was never interned, so nothing receives it.
  bool sendNamed(uint32_t id, std::string_view name, const Arg& arg, Send opt);
  bool broadcastNamed(uint32_t id, std::string_view name, const Arg& arg, Send opt);
  int deliver(uint32_t id, const Arg& arg, bool children);
  int deliverHere(uint32_t id, const Arg& arg);  // this object's components (it is active)
  // The one component here that declares the method; null when none or several do.
  Component* soleReceiver(uint32_t id) const;
  // Every receiver here in turn, or the report of none (kept out of the one-receiver way). A
  // null `name`: the interned one, looked up for the report.
  [[gnu::noinline]] bool sendToAll(uint32_t id, std::string_view name, const Arg& arg, Send opt);
  friend class Transform;
  void parentChanged(bool wasActive);
  // Adds message bits to this object's sum for its subtree and to its parents' sums.
  void addTreeAnswers(uint64_t bits);

  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<Component*> components_;
  Handle handle_;
  int scene_ = 0;
  // The messages its components answer (detail::answerBit), and those of it and every object
  // below it. The second may keep bits of objects that left or components that went: a
  // message whose bit is clear in it reaches nobody in the subtree.
  uint64_t answers_ = 0, treeAnswers_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  uint64_t activationSeq_ = 0;
  // Places in the world's lists (creation order, the tag's list); -1: not in it.
  int32_t created_ = -1;
  int32_t tagSlot_ = -1;
  std::vector<GameObject*>* tagList_ = nullptr;  // the tag's list while in it
  int32_t nameSlot_ = -1;
  std::vector<GameObject*>* nameList_ = nullptr;  // the list of its name while in it
};

template <class T>
T* Component::getComponent() const {
  return go_ ? go_->getComponent<T>() : nullptr;
}

inline bool Component::sendMessage(std::string_view method, const Arg& arg, Send opt) const {
  return go_->sendMessage(method, arg, opt);
}
inline bool Component::broadcastMessage(std::string_view method, const Arg& arg, Send opt) const {
  return go_->broadcastMessage(method, arg, opt);
}

}  // namespace plat
