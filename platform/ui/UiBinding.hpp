#pragma once
// A by-name call bound in a scene file: { "target": {"ref": "/Canvas/Lobby"}, "method": "OnClick",
// "arg": {"ref": "."} }. The argument is absent, an int, a number, a bool, a string, [x, y(, z)]
// or an object reference ("." is the object the binding sits on, so a button can pass itself).
// Loading checks that some component of the target declares the method and that the argument
// fits its parameter.
#include <string>
#include <vector>

#include "platform/scene/Arg.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

struct UiBinding {
  Ref<GameObject> target;
  std::string method;
  Arg arg;
  bool hasArg = false;

  // Calls the method on every component of the target that declares it. Without an argument of
  // its own the binding passes `value` (a toggle passes its new state). False when nothing ran.
  bool invoke(const Arg& value = {}) const;
};

// Runs every binding of a list.
void invokeAll(const std::vector<UiBinding>& list, const Arg& value = {});

template <>
struct FieldTraits<UiBinding> {
  static constexpr const char* name() { return "binding"; }
  static constexpr bool kHasRefs = true;
  static std::string read(UiBinding& v, const Json& j, RefResolver* r);
  static Json write(const UiBinding& v, RefResolver* r);
  static void remap(UiBinding& v, const HandleMap& m);
};

}  // namespace plat
