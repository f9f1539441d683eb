/*
 * Holds the tables that let component classes be reached by name or id, and reads and writes
 * object references and colours as JSON. Names are interned to consecutive ids through a hash
 * table, and finalize() uses those ids as indexes into per-class arrays. It must run once a
 * class's methods and routines are complete, and again if those vectors change, because the arrays
 * point into them.
 */
#include "platform/scene/TypeInfo.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

// ---- interned names ---------------------------------------------------------------------------

namespace {
// Names to ids: the slots live here, detail::nameTable shows them to Msg::lookup.
struct Names {
  std::vector<detail::NameSlot> table;
  // The empty string takes id 0, which leaves 0 free to mean an unused slot or an unknown name.
  std::deque<std::string> names{""};  // by id; a deque, so the bytes the slots point at stay

  // Linear probing from the hash's low bits: with 256 slots a hash ending in 0xff starts at slot
  // 255 and wraps to 0. The size must be a power of two for the mask to work, and a slot must be
  // free or the loop would not end.
  void place(const detail::NameSlot& slot) {
    const size_t mask = table.size() - 1;
    size_t i = size_t(slot.hash) & mask;
    while (table[i].id != 0) i = (i + 1) & mask;
    table[i] = slot;
  }
  // Does not look for duplicates; intern() does that first, so a name keeps a single id.
  uint32_t add(std::string_view name, uint64_t h) {
    const uint32_t id = uint32_t(names.size());
    const std::string& kept = names.emplace_back(name);
    // Keeps the table at most half full. The first name makes 256 slots; when names reaches 129
    // entries, the empty one included, it doubles to 512.
    if (names.size() * 2 > table.size()) {
      std::vector<detail::NameSlot> old(std::max<size_t>(256, table.size() * 2));
      old.swap(table);
      // A slot's position depends on the mask, so after growth each used one is placed anew.
      for (const detail::NameSlot& e : old)
        if (e.id != 0) place(e);
    }
    place({h, id, uint32_t(kept.size()), kept.data()});
    // Growth moves the slots to new memory, so the view that lookups use must be renewed before
    // returning.
    detail::nameTable = {table.data(), table.size() - 1};
    return id;
  }
};
// Never freed: the table must outlast every static that might still send a message at exit.
Names& names() {
  static Names& n = *new Names;
  return n;
}
}  // namespace

Msg::Msg(std::string_view name) : id_(intern(name)) {}

uint32_t Msg::intern(std::string_view name) {
  if (uint32_t id = lookup(name)) return id;
  return names().add(name, detail::nameHash(name));
}

// Id 0 and ids never given out both yield an empty string, so the result can be used without a
// check.
const std::string& Msg::name(uint32_t id) {
  Names& n = names();
  static const std::string none;
  return id < n.names.size() ? n.names[id] : none;
}

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Vector: return "vector";
    case ArgKind::FloatArray: return "float array";
    case ArgKind::Object: return "object";
  }
  return "?";
}

void detail::argMismatch(const MethodInfo& m, const Arg& a) {
  log::error("message " + m.name + " expects " + argKindName(m.param) + " but got " +
             argKindName(a.kind()));
}

// ---- type tables ------------------------------------------------------------------------------

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::routine(std::string_view n) const {
  // Every routine's name is interned: a name never interned names none.
  const uint32_t id = Msg::lookup(n);
  return id ? routine(id) : nullptr;
}

// Compares addresses, not names, and a class counts as being its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::finalize() {
  uint32_t maxId = 0;
  for (const auto& m : methods) maxId = std::max(maxId, m.id);
  // Indexed by id up to the highest one used: methods with ids 3 and 7 make eight entries, six of
  // them empty. A class without methods gets an empty array, so every id fails the bounds check.
  byId_.assign(methods.empty() ? 0 : maxId + 1, MethodEntry{});
  answerBits_ = 0;
  for (const auto& m : methods) {
    // Ids 5 and 69 share bit 5, so a set bit still needs a look in the table.
    answerBits_ |= detail::answerBit(m.id);
    // If two methods have the same id, the later one in the list wins here.
    MethodEntry& e = byId_[m.id];
    e.call = m.call;
    e.info = &m;
    std::memcpy(e.fn, m.fn, sizeof(e.fn));
    e.plain = m.plain;
  }
  maxId = 0;
  for (const auto& r : routines) maxId = std::max(maxId, r.id);
  routinesById_.assign(routines.empty() ? 0 : maxId + 1, nullptr);
  for (const auto& r : routines) routinesById_[r.id] = &r;
}

namespace types {
namespace {
// Built on first use, so classes can register during static initialization in whatever order it
// runs. The transparent comparison lets find() search by string_view without making a string.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> r;
  return r;
}
}  // namespace
// Keeps only the address, so the table must outlive its use here. Adding a name again replaces the
// earlier entry.
void add(const TypeInfo& t) { registry()[t.name] = &t; }
const TypeInfo* find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> all() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : registry()) out.push_back(t);
  return out;
}
}  // namespace types

const TypeInfo& Component::staticType() {
  static TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    t.cls = &typeid(Component);
    return t;
  }();
  return info;
}

// ---- field kinds ------------------------------------------------------------------------------

std::string RefResolver::pathOf(const GameObject* obj) {
  if (!obj) return {};
  std::string path;
  // Climbs from the object to its root, putting each name in front: "/gun", then "/arm/gun", then
  // "/player/arm/gun".
  for (const Transform* t = &obj->transform(); t; t = t->parent())
    path = "/" + t->gameObject().name() + path;
  return path;
}

std::string detail::typeError(const char* want, const Json& got) {
  return std::string("expected ") + want + ", got " + (got.is_null() ? "null" : jsonExcerpt(got));
}

// Clears the result first, so every error leaves a null handle, while JSON null is a valid empty
// reference. A null wantType asks for an object instead of a component.
std::string detail::readRef(const Json& j, RefResolver* r, const TypeInfo* wantType, Handle& out,
                            bool (*check)(Component*)) {
  out = {};
  if (j.is_null()) return {};
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    return typeError("{\"ref\": \"/path\"} or null", j);
  if (!r) return "references can't be resolved here";
  std::string path = j["ref"].get<std::string>();
  std::string typeName;
  // "/player/gun#Sprite" splits into the path "/player/gun" and the type "Sprite". The cut is at
  // the first '#'.
  if (auto hash = path.find('#'); hash != std::string::npos) {
    typeName = path.substr(hash + 1);
    path = path.substr(0, hash);
  }
  std::string err;
  GameObject* obj = r->resolvePath(path, err);
  if (!obj) return err.empty() ? "no object at " + path : err;
  if (!wantType) {
    if (!typeName.empty()) return "an object reference takes no #Component: " + path;
    out = obj->handle();
    return {};
  }
  // Without a '#' part, the field's own type is looked for.
  if (typeName.empty()) typeName = wantType->name;
  Component* c = obj->getComponentByTypeName(typeName);
  if (!c) return "no component " + typeName + " on " + path;
  // The text may name another class than the field's, so the component found is tested before its
  // handle is stored.
  if (check && !check(c)) return "component " + typeName + " on " + path + " is not a " + wantType->name;
  out = c->handle();
  return {};
}

// A null handle and one whose target is gone both write JSON null, which readRef() takes back as
// empty. Without a resolver only the object's own name is written, not its path.
Json detail::writeRef(Handle h, bool isObject, RefResolver* r) {
  if (!h) return nullptr;
  if (isObject) {
    GameObject* o = resolveObject(h);
    if (!o) return nullptr;
    return Json{{"ref", r ? r->pathOf(o) : o->name()}};
  }
  Component* c = resolveComponent(h);
  if (!c) return nullptr;
  std::string p = r ? r->pathOf(&c->gameObject()) : c->gameObject().name();
  return Json{{"ref", p + "#" + c->type().name}};
}

std::string FieldTraits<Color>::read(Color& v, const Json& j, RefResolver*) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!Color::parseHex(s.c_str(), v))
      return "expected a colour \"#rrggbb[aa]\", got " + jsonExcerpt(j);
    return {};
  }
  // Alpha starts at 1, so a colour of three numbers comes out opaque. The target is assigned only
  // when reading succeeded.
  float f[4] = {1, 1, 1, 1};
  auto e = detail::readFloats<4>(f, j, "[r, g, b] or [r, g, b, a] or \"#rrggbb\"", 3);
  if (e.empty()) v = {f[0], f[1], f[2], f[3]};
  return e;
}

}  // namespace plat
