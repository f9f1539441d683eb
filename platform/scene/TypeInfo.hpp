#pragma once
// Per-class tables of scene-set fields, by-name methods and by-name routines, filled by each
// component class's static `describe(plat::Describe<T>&)`. No run-time reflection: plain member
// pointers behind small function pointers.
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Arg.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

using Json = nlohmann::ordered_json;

class Component;
class Routine;
class TypeInfo;

// Turns scene paths into objects while a scene or prefab file is read.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // Null with `err` set when the path names nothing.
  virtual GameObject* resolvePath(std::string_view path, std::string& err) = 0;
  // Scene path of an object, for writing references back out.
  virtual std::string pathOf(const GameObject* obj);
};

// Maps handles of an instantiated template's objects and components to their copies.
// The flag tells object handles (true) from component handles (false).
using HandleMap = std::function<Handle(Handle, bool isObject)>;

struct FieldInfo {
  std::string name;
  std::string typeName;
  // Sets the field from JSON; returns an error text, empty on success.
  std::string (*read)(const FieldInfo&, Component&, const Json&, RefResolver*) = nullptr;
  Json (*write)(const FieldInfo&, const Component&, RefResolver*) = nullptr;
  // Remaps references after `instantiate`; null for fields without references.
  void (*remap)(const FieldInfo&, Component&, const HandleMap&) = nullptr;
  alignas(16) unsigned char member[16] = {};
};

struct MethodInfo;
// Calls the member function whose pointer `fn` holds; returns false (after logging, with the
// method's name from `m`) when the argument does not fit the parameter.
using MethodCall = bool (*)(const unsigned char* fn, const MethodInfo& m, Component&, const Arg&);

struct MethodInfo {
  std::string name;
  uint32_t id = 0;
  ArgKind param = ArgKind::None;
  MethodCall call = nullptr;
  alignas(16) unsigned char fn[16] = {};
  // A method without parameter or result, as a member of Component: called straight, without
  // the call above. Null for every other method.
  void (Component::*plain)() = nullptr;
  bool invoke(Component& c, const Arg& a) const { return call(fn, *this, c, a); }
};

struct RoutineInfo {
  std::string name;
  uint32_t id = 0;
  Routine (*make)(const RoutineInfo&, Component&) = nullptr;
  alignas(16) unsigned char fn[16] = {};
};

namespace detail {
// The world's per-component lists: components waiting for `start`, then one per frame pass.
enum PassList : int { kStartList, kFixedList, kUpdateList, kLateList, kGuiList, kPassLists };
constexpr uint8_t passBit(int list) { return uint8_t(1u << list); }
constexpr uint8_t kAllPasses = (1u << kPassLists) - 1;
// A message's bit among the 64 an object keeps of what its components answer (several
// messages share one: a set bit means "maybe", a clear one "surely not").
constexpr uint64_t answerBit(uint32_t id) { return uint64_t(1) << (id & 63u); }
}  // namespace detail

// A by-id entry of a class's methods: the call beside a copy of its member pointer, so a
// message reaches the method in one step.
struct MethodEntry {
  MethodCall call = nullptr;  // null: no such method
  const MethodInfo* info = nullptr;
  alignas(16) unsigned char fn[16] = {};
  void (Component::*plain)() = nullptr;  // as MethodInfo::plain
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  // The class the table was made for, and the passes it answers (detail::passBit). A class
  // without a table of its own (it uses its base's) is called in every pass.
  const std::type_info* cls = nullptr;
  uint8_t hooks = detail::kAllPasses;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  const MethodInfo* method(uint32_t id) const {
    return id < byId_.size() ? byId_[id].info : nullptr;
  }
  const MethodEntry* methodEntry(uint32_t id) const {
    return id < byId_.size() && byId_[id].call ? &byId_[id] : nullptr;
  }
  // The by-id table itself (ids from 0 to methodCount() - 1), for components to keep at hand.
  const MethodEntry* methodTable() const { return byId_.data(); }
  uint32_t methodCount() const { return uint32_t(byId_.size()); }
  // One bit (id % 64) for each message the class answers: an object sums its components'.
  uint64_t answerBits() const { return answerBits_; }
  const RoutineInfo* routine(std::string_view n) const;
  const RoutineInfo* routine(uint32_t id) const {
    return id < routinesById_.size() ? routinesById_[id] : nullptr;
  }
  bool isA(const TypeInfo& other) const;
  void finalize();

 private:
  std::vector<MethodEntry> byId_;
  uint64_t answerBits_ = 0;
  std::vector<const RoutineInfo*> routinesById_;
};

// Every registered component class by name (scene files name their components' types).
namespace types {
void add(const TypeInfo& t);
const TypeInfo* find(std::string_view name);
std::vector<const TypeInfo*> all();
}  // namespace types

}  // namespace plat
