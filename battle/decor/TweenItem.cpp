/*
 * Converts a tween item to and from its scene-file JSON object through one field list, so a field
 * missing from that list is rejected on reading and left out on writing.
 */
#include "battle/decor/TweenItem.hpp"

#include <string_view>

namespace {

// Each field once, by its scene-file name: both the reader and the writer walk this list.
template <class F>
void eachField(TweenItem& t, F&& f) {
  f("enabled", t.enabled);
  f("valueType", t.valueType);
  f("opmMode", t.opmMode);
  f("outMode", t.outMode);
  f("outWeight", t.outWeight);
  f("va", t.va);
  f("vb", t.vb);
  f("speed", t.speed);
  f("vt", t.vt);
  f("_smoothDumpVelocity", t._smoothDumpVelocity);
  f("_smoothDumpMaxSpeed", t._smoothDumpMaxSpeed);
  f("filterMode", t.filterMode);
  f("filterMin", t.filterMin);
  f("filterMax", t.filterMax);
}

}  // namespace

namespace plat {

std::string FieldTraits<TweenItem>::read(TweenItem& v, const Json& j, RefResolver* r) {
  if (!j.is_object()) return detail::typeError("tween item object", j);
  // Fields are read into a copy that replaces v at the end, so one bad field leaves v untouched.
  TweenItem out = v;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Stands unless a name matches; the matching field's own read then replaces it, with an empty
    // string on success.
    std::string err = "unknown tween item field";
    eachField(out, [&](std::string_view name, auto& field) {
      if (name == it.key()) err = FieldTraits<std::decay_t<decltype(field)>>::read(field, *it, r);
    });
    if (!err.empty()) return it.key() + ": " + err;
  }
  v = out;
  return {};
}

Json FieldTraits<TweenItem>::write(const TweenItem& v, RefResolver* r) {
  Json j = Json::object();
  // eachField takes a mutable item, and v is const.
  TweenItem copy = v;
  eachField(copy, [&](std::string_view name, auto& field) {
    j[std::string(name)] = FieldTraits<std::decay_t<decltype(field)>>::write(field, r);
  });
  return j;
}

}  // namespace plat
