/*
 * Runs calls that a scene binds by method name, and converts such bindings from and to JSON.
 * read() builds a binding in a local, checks it against the components the target has at that
 * moment and returns an error text, or an empty string once the result is stored. invoke() looks
 * the method up by name again on each call, so nothing from loading is cached and a target that
 * has since gone yields a warning and false. write() emits the keys that read() accepts, and
 * remap() swaps the object handles for those a HandleMap gives.
 */
#include "platform/ui/UiBinding.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

namespace {

// Widening goes one way: a Float parameter takes the Int 3, but an Int parameter refuses the Float
// 3.5.
bool accepts(ArgKind param, ArgKind given) {
  if (param == given) return true;
  return param == ArgKind::Float && given == ArgKind::Int;
}

}  // namespace

bool UiBinding::invoke(const Arg& value) const {
  GameObject* t = target.get();
  if (!t) {
    log::warn("UI binding " + method + ": its target is gone");
    return false;
  }
  const Arg& a = hasArg ? arg : value;
  bool ran = false;
  for (Component* c : t->components()) {
    const MethodInfo* m = c->type().method(method);
    if (!m) continue;
    // A method without parameter ignores a passed value (a toggle bound to a plain call).
    static const Arg none;
    m->invoke(*c, m->param == ArgKind::None ? none : a);
    ran = true;
  }
  if (!ran) log::warn("UI binding: no " + method + " on " + t->name());
  return ran;
}

void invokeAll(const std::vector<UiBinding>& list, const Arg& value) {
  // A handler may change the list (rebinding from code): walk a copy.
  std::vector<UiBinding> copy = list;
  for (const auto& b : copy) b.invoke(value);
}

std::string FieldTraits<UiBinding>::read(UiBinding& v, const Json& j, RefResolver* r) {
  if (!j.is_object()) return detail::typeError("{\"target\", \"method\", \"arg\"}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
      return "unknown key \"" + it.key() + "\" in a binding";
  if (!j.contains("target")) return "a binding needs a \"target\"";
  if (!j.contains("method") || !j["method"].is_string()) return "a binding needs a \"method\" name";
  UiBinding out;
  Handle h;
  auto e = detail::readRef(j["target"], r, nullptr, h, nullptr);
  if (!e.empty()) return "target: " + e;
  out.target = Ref<GameObject>::fromHandle(h);
  GameObject* t = out.target.get();
  if (!t) return "a binding needs a target object";
  out.method = j["method"].get<std::string>();
  // An explicit null counts as no argument.
  if (j.contains("arg") && !j["arg"].is_null()) {
    const Json& a = j["arg"];
    out.hasArg = true;
    // The integer test has to precede is_number(), which is true for integers too: 3 becomes an
    // Int and 3.0 a Float.
    if (a.is_boolean())
      out.arg = Arg(a.get<bool>());
    else if (a.is_number_integer())
      out.arg = Arg(int(a.get<long long>()));
    else if (a.is_number())
      out.arg = Arg(a.get<float>());
    else if (a.is_string())
      out.arg = Arg(a.get<std::string>());
    else if (a.is_array()) {
      Vec3 p;
      auto ve = FieldTraits<Vec3>::read(p, a, r);
      if (!ve.empty()) return "arg: " + ve;
      out.arg = Arg(p);
    } else {
      Handle oh;
      auto re = detail::readRef(a, r, nullptr, oh, nullptr);
      if (!re.empty()) return "arg: " + re;
      out.arg = Arg(Ref<GameObject>::fromHandle(oh));
    }
  }
  bool found = false;
  std::string why;
  for (Component* c : t->components()) {
    const MethodInfo* m = c->type().method(out.method);
    if (!m) continue;
    found = true;
    // Without an argument of its own the binding forwards the caller's value at run time, so only
    // a Bool parameter or none is let through; an int or string parameter needs an explicit "arg".
    bool fits = out.hasArg ? (m->param == ArgKind::None || accepts(m->param, out.arg.kind()))
                           : (m->param == ArgKind::None || m->param == ArgKind::Bool);
    // One misfit among the declaring components rejects the binding, since invoke() calls them
    // all; the last misfit gives the message.
    if (!fits)
      why = "method " + out.method + " of " + c->type().name + " takes " + argKindName(m->param) +
            ", the binding gives " + (out.hasArg ? argKindName(out.arg.kind()) : "nothing");
  }
  if (!found) return "no method " + out.method + " on " + (r ? r->pathOf(t) : t->name());
  if (!why.empty()) return why;
  // v is first touched here, so a failed read leaves the old binding whole.
  v = std::move(out);
  return {};
}

Json FieldTraits<UiBinding>::write(const UiBinding& v, RefResolver* r) {
  Json j = Json::object();
  j["target"] = detail::writeRef(v.target.handle(), true, r);
  j["method"] = v.method;
  if (v.hasArg) {
    const Arg& a = v.arg;
    if (auto p = a.as<int32_t>())
      j["arg"] = *p;
    else if (auto f = a.as<float>())
      j["arg"] = *f;
    else if (auto b = a.as<bool>())
      j["arg"] = *b;
    else if (auto s = a.as<std::string>())
      j["arg"] = *s;
    else if (auto vv = a.as<Vec3>())
      j["arg"] = Json::array({vv->x, vv->y, vv->z});
    else if (auto o = a.as<Ref<GameObject>>())
      j["arg"] = detail::writeRef(o->handle(), true, r);
  }
  return j;
}

void FieldTraits<UiBinding>::remap(UiBinding& v, const HandleMap& m) {
  v.target = Ref<GameObject>::fromHandle(m(v.target.handle(), true));
  // Of the argument kinds only an object reference carries a handle; the others stay as they are.
  if (auto o = v.arg.as<Ref<GameObject>>())
    v.arg = Arg(Ref<GameObject>::fromHandle(m(o->handle(), true)));
}

}  // namespace plat
