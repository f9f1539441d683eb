#pragma once
// The base of every component. Lifecycle hooks are optional virtuals; see World for the order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/ObjectHeap.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Arg.hpp"
#include "platform/scene/Describe.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class GameObject;
class Transform;
class Collider2D;

class Component {
 public:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) { return *this; }
  virtual ~Component() = default;
  PLAT_ON_OBJECT_HEAP

  static const TypeInfo& staticType();
  virtual const TypeInfo& type() const { return staticType(); }
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  Handle handle() const { return handle_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onGui() {}
  virtual void onApplicationFocus(bool) {}

  // Timed routines hosted here: they end when this object is switched off or destroyed.
  // Starting one on an inactive host is refused with a warning (the id is then empty).
  RoutineId startRoutine(std::string_view name, Routine r);
  RoutineId startRoutine(Routine r);
  // Starts a routine declared in the class's table.
  RoutineId startRoutine(std::string_view name);
  // Stops every running instance of that name on this component.
  void stopRoutine(std::string_view name);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Delayed calls of a by-name method without argument, in game time.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking(std::string_view method) const;

  // Shorthands for messages to this component's object (defined with GameObject).
  inline bool sendMessage(std::string_view method, const Arg& arg = {}, Send opt = Send::Require) const;
  inline bool broadcastMessage(std::string_view method, const Arg& arg = {},
                               Send opt = Send::Require) const;

  template <class T>
  T* getComponent() const;

 private:
  // The world calls this whenever isActiveAndEnabled() turns (and with false when a live
  // component is destroyed): engine services keep their lists of live members by it.
  virtual void activeAndEnabledChanged(bool) {}

  friend class World;
  friend class GameObject;
  friend class Scheduler;
  GameObject* go_ = nullptr;
  const TypeInfo* type_ = nullptr;  // cached at attachment
  // The class's by-id method table, cached at attachment: a message reaches its method without
  // a look at the class.
  const MethodEntry* methods_ = nullptr;
  uint32_t methodCount_ = 0;
  Handle handle_;
  bool enabled_ = true;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not since
  bool destroyPending_ = false;
  bool live_ = false;  // isActiveAndEnabled() as last told to activeAndEnabledChanged
  std::vector<uint32_t> routineSlots_;  // the scheduler's records of routines hosted here
  uint32_t invokes_ = 0;                // pending delayed calls hosted here
  // The world's lists this component sits in, with its place in each (-1: not in it): its
  // creation-order slot, the start list and the four per-frame passes.
  int32_t created_ = -1;
  int32_t passSlot_[detail::kPassLists] = {-1, -1, -1, -1, -1};
  uint8_t hooks_ = 0;  // the passes its class answers (detail::passBit)
};

namespace detail {

// dynamic_cast<T*> of a component, remembered by the component's class: the answer is the same
// for every object of one class, and the game asks for the same few classes over and over.
// A small table per T by class; a class that finds its row taken is asked of dynamic_cast.
template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    struct Seen {
      const std::type_info* cls = nullptr;
      std::ptrdiff_t delta = 0;  // from the component to its T, or kNot
    };
    static constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
    static Seen seen[16];
    const std::type_info* cls = &typeid(*c);
    Seen& row = seen[(reinterpret_cast<std::uintptr_t>(cls) >> 4) & 15];
    if (row.cls == cls)
      return row.delta == kNot
                 ? nullptr
                 : static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(c) + row.delta));
    T* t = dynamic_cast<T*>(c);
    if (!row.cls)
      row = {cls, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNot};
    return t;
  }
}

// Whether T (or a class between it and Component) overrides the hook. A hook that cannot be
// named from here (declared private in T) counts as overridden.
#define PLAT_OVERRIDES(T, hook) \
  (!requires { requires std::is_same_v<decltype(&T::hook), void (Component::*)()>; })

template <class T>
constexpr uint8_t hookMask() {
  uint8_t m = passBit(kStartList);
  if constexpr (PLAT_OVERRIDES(T, fixedUpdate)) m |= passBit(kFixedList);
  if constexpr (PLAT_OVERRIDES(T, update)) m |= passBit(kUpdateList);
  if constexpr (PLAT_OVERRIDES(T, lateUpdate)) m |= passBit(kLateList);
  if constexpr (PLAT_OVERRIDES(T, onGui)) m |= passBit(kGuiList);
  return m;
}
#undef PLAT_OVERRIDES

template <class T>
const TypeInfo& buildType(const char* name) {
  auto* info = new TypeInfo();
  info->name = name;
  info->cls = &typeid(T);
  info->hooks = hookMask<T>();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info->create = [] { return std::unique_ptr<Component>(new T()); };
  Describe<T> d(*info);
  if constexpr (requires { T::describe(d); }) T::describe(d);
  info->finalize();
  return *info;
}
}  // namespace detail

// Makes a component class known to scene files under its type name. Registering a class again
// is harmless. Call it from the library's registration function, before any scene is read.
template <class T>
void registerType() {
  types::add(T::staticType());
}

}  // namespace plat

// Inside a component class: its type table (built on first use) and its copy for instantiate.
// Scene files know the class only once it is registered: `plat::registerType<T>()` in the
// library's registration function (see platform/sceneio/EngineTypes.hpp).
#define PLAT_COMPONENT(T) PLAT_COMPONENT_NAMED(T, #T)

// The same, with a type name other than the class's own (a namespaced name in scene files).
#define PLAT_COMPONENT_NAMED(T, Name)                                        \
 public:                                                                     \
  static const ::plat::TypeInfo& staticType() {                              \
    static const ::plat::TypeInfo& info = ::plat::detail::buildType<T>(Name); \
    return info;                                                             \
  }                                                                          \
  const ::plat::TypeInfo& type() const override { return staticType(); }     \
  std::unique_ptr<::plat::Component> clone() const override {               \
    if constexpr (std::is_abstract_v<T>) {                                   \
      return nullptr;                                                        \
    } else {                                                                 \
      return std::make_unique<T>(*this);                                     \
    }                                                                        \
  }                                                                          \
                                                                             \
 private:

// Registration by static objects depended on how a program was linked and could drop a class
// silently; a leftover use now stops the build with the way to do it.
#define PLAT_REGISTER(T) \
  static_assert(false, "register " #T " with plat::registerType<" #T ">() in its folder's *Types.cpp")
#define PLAT_REGISTER_NAMED(T, Name) PLAT_REGISTER(T)
